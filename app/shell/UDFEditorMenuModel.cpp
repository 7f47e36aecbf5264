// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFEditorMenuModel.h"

#include "app/shell/VelkUDFAppDelegate.h"
#include "app/studio/UDFStudioViewModel.h"
#include "core/convert/UDFFormatTable.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/feedback/VelkFeedbackService.h"

namespace UDFEditorMenuModel {

namespace {

using Action = std::function<void(UDFStudioViewModel &)>;

struct MenuItemRow {
  const char16_t *en;
  const char16_t *tr;
  const char *key;
  VelkKeyModifiers modifiers;
  bool needsDocument;
  bool showsWindow;
  Action action;
};

const VelkKeyModifiers command = VelkKeyModifier::command;
const VelkKeyModifiers shiftCommand = VelkKeyModifier::command | VelkKeyModifier::shift;
const VelkKeyModifiers optionCommand = VelkKeyModifier::command | VelkKeyModifier::option;

VelkMenuTitle title(VelkUDFAppDelegate &delegate, const char16_t *en, const char16_t *tr) {
  const QString english = QString::fromUtf16(en);
  const QString turkish = QString::fromUtf16(tr);
  return [&delegate, english, turkish] { return velkText(english, turkish, delegate.viewModel().language()); };
}

VelkMenuElement item(VelkUDFAppDelegate &delegate, const MenuItemRow &row) {
  VelkMenuElement::Item element;
  element.title = title(delegate, row.en, row.tr);
  element.keyEquivalent = QString::fromLatin1(row.key);
  element.modifiers = row.modifiers;
  if (row.needsDocument) {
    element.isEnabled = [&delegate] { return delegate.viewModel().activeTab() != nullptr; };
  }
  element.action = [&delegate, row] {
    if (row.showsWindow) {
      delegate.openStudioWindow();
    }
    row.action(delegate.viewModel());
  };
  return VelkMenuElement::item(std::move(element));
}

VelkMenuElements items(VelkUDFAppDelegate &delegate, const std::vector<MenuItemRow> &rows) {
  VelkMenuElements elements;
  for (const MenuItemRow &row : rows) {
    elements << (row.en == nullptr ? VelkMenuElement::divider() : item(delegate, row));
  }
  return elements;
}

const MenuItemRow divider{nullptr, nullptr, "", {}, false, false, {}};

// One item per format of the format table, in its order; UDF is what Save As writes.
VelkMenuElements exportItems(VelkUDFAppDelegate &delegate) {
  VelkMenuElements elements;
  for (const UDFFormatRow &row : UDFFormatTable::rows()) {
    if (row.id == UDFExportFormat::udf) {
      continue;
    }
    const UDFExportFormat format = row.id;
    const QString suffix = QStringLiteral(" (.") + format.fileExtension() + QStringLiteral(")…");
    const QString english = QString::fromUtf8(row.englishTitle) + suffix;
    const QString turkish = QString::fromUtf8(row.turkishTitle) + suffix;
    VelkMenuElement::Item element;
    element.title = [&delegate, english, turkish] { return velkText(english, turkish, delegate.viewModel().language()); };
    if (format == UDFExportFormat::pdf) {
      element.keyEquivalent = QStringLiteral("e");
      element.modifiers = shiftCommand;
    }
    element.isEnabled = [&delegate] { return delegate.viewModel().activeTab() != nullptr; };
    element.action = [&delegate, format] { delegate.viewModel().exportActiveDocument(format); };
    elements << VelkMenuElement::item(std::move(element));
  }
  return elements;
}

void runCommand(UDFStudioViewModel &model, UDFEditorCommand::Kind kind) {
  model.executeEditorCommand(UDFEditorCommand::plain(kind));
}

}

VelkMenuElements fileMenuItems(VelkUDFAppDelegate &delegate) {
  VelkMenuElements elements = items(
      delegate,
      {
          {u"New Blank UDF Document", u"Yeni Boş UDF Belgesi", "n", command, false, true,
           [](UDFStudioViewModel &m) { m.createNewBlankDocument(); }},
          {u"Open UDF / DOCX / RTF…", u"UDF / DOCX / RTF Aç…", "o", command, false, true,
           [](UDFStudioViewModel &m) { m.presentOpenPanel(); }},
          {u"Import Scanned TIF/PDF via OCR → UDF…", u"Taranmış TIF/PDF'i OCR ile UDF'e Aktar…", "", {}, false, true,
           [](UDFStudioViewModel &m) { m.presentImportScanPanel(UDFScanImportMode::ocrEditableText); }},
          {u"Embed Scanned TIF/PDF Pages → UDF…", u"Taranmış TIF/PDF Sayfalarını UDF'e Göm…", "", {}, false, true,
           [](UDFStudioViewModel &m) { m.presentImportScanPanel(UDFScanImportMode::embeddedScannedPages); }},
          divider,
          {u"Save", u"Kaydet", "s", command, true, false, [](UDFStudioViewModel &m) { m.saveActiveDocument(false); }},
          {u"Save As…", u"Farklı Kaydet…", "s", shiftCommand, true, false,
           [](UDFStudioViewModel &m) { m.saveActiveDocument(true); }},
          divider,
      });
  elements << VelkMenuElement::submenu(title(delegate, u"Export As", u"Dışa Aktar"),
                                       [&delegate] { return exportItems(delegate); });
  elements << items(delegate, {
                                  divider,
                                  {u"Print…", u"Yazdır…", "p", command, true, false,
                                   [](UDFStudioViewModel &m) { m.printActiveDocument(); }},
                                  divider,
                                  {u"Close Current Tab", u"Etkin Sekmeyi Kapat", "w", command, true, false,
                                   [](UDFStudioViewModel &m) { m.requestCloseActiveTab(); }},
                              });
  return elements;
}

QList<VelkCustomMenu> customMenus(VelkUDFAppDelegate &delegate) {
  using Kind = UDFEditorCommand::Kind;
  VelkCustomMenu format(
      title(delegate, u"Format", u"Biçim"),
      items(delegate,
            {
                {u"Bold", u"Kalın", "b", command, true, false, [](UDFStudioViewModel &m) { runCommand(m, Kind::bold); }},
                {u"Italic", u"İtalik", "i", command, true, false, [](UDFStudioViewModel &m) { runCommand(m, Kind::italic); }},
                {u"Underline", u"Altı Çizili", "u", command, true, false,
                 [](UDFStudioViewModel &m) { runCommand(m, Kind::underline); }},
                divider,
                {u"Find & Replace…", u"Bul ve Değiştir…", "f", command, true, false,
                 [](UDFStudioViewModel &m) { m.toggleFindBar(); }},
                divider,
                {u"Insert Table (3×3)", u"Tablo Ekle (3×3)", "", {}, true, false,
                 [](UDFStudioViewModel &m) { m.executeEditorCommand(UDFEditorCommand::insertTable(3, 3, true)); }},
                {u"Insert Image…", u"Görsel Ekle…", "", {}, true, false, [](UDFStudioViewModel &m) { m.presentInsertImagePanel(); }},
                {u"Insert Page Break", u"Sayfa Sonu Ekle", "", {}, true, false,
                 [](UDFStudioViewModel &m) { runCommand(m, Kind::insertPageBreak); }},
            }));
  VelkCustomMenu legal(
      title(delegate, u"Legal Tools", u"Hukuk Araçları"),
      items(delegate,
            {
                {u"Electronically Sign (.p12 / Smart Card)…", u"Elektronik İmzala (.p12 / Akıllı Kart)…", "i", shiftCommand, true,
                 true, [](UDFStudioViewModel &m) { m.setShowSignSheet(true); }},
                {u"KVKK Privacy Shield (Mask PII)…", u"KVKK Gizlilik Kalkanı (TCKN / IBAN Maskele)…", "k", shiftCommand, true, true,
                 [](UDFStudioViewModel &m) { m.setShowKVKKSheet(true); }},
                {u"Compare Two .udf Documents (Redline)…", u"İki .udf Belgesini Karşılaştır (Redline)…", "d", shiftCommand, true,
                 true, [](UDFStudioViewModel &m) { m.setShowDiffSheet(true); }},
                {u"Fill Template Placeholders…", u"Şablon Alanlarını Doldur (Form Sihirbazı)…", "p", shiftCommand, true, true,
                 [](UDFStudioViewModel &m) { m.setShowPlaceholderWizardSheet(true); }},
                {u"Case Folder Search & Batch Tools…", u"Dava Klasörü Ara, Denetle & Toplu Dönüştür…", "f", shiftCommand, false,
                 true, [](UDFStudioViewModel &m) { m.setShowCaseFolderHubSheet(true); }},
                divider,
                {u"Scanned TIF/PDF → Editable UDF (Offline OCR)…", u"Taranmış TIF/PDF → Düzenlenebilir UDF (OCR)…", "", {}, false,
                 true, [](UDFStudioViewModel &m) { m.presentImportScanPanel(UDFScanImportMode::ocrEditableText); }},
                {u"Scanned TIF/PDF → Embedded Pages UDF…", u"Taranmış TIF/PDF → Gömülü Sayfa UDF…", "", {}, false, true,
                 [](UDFStudioViewModel &m) { m.presentImportScanPanel(UDFScanImportMode::embeddedScannedPages); }},
            }));
  VelkCustomMenu view(
      title(delegate, u"View", u"Görünüm"),
      items(delegate,
            {
                {u"Zoom In", u"Yakınlaştır", "+", command, true, false, [](UDFStudioViewModel &m) { m.adjustZoom(10); }},
                {u"Zoom Out", u"Uzaklaştır", "-", command, true, false, [](UDFStudioViewModel &m) { m.adjustZoom(-10); }},
                {u"Actual Size (100%)", u"Gerçek Boyut (%100)", "0", command, true, false, [](UDFStudioViewModel &m) { m.setZoom(100); }},
                divider,
                {u"Toggle Inspector Sidebar", u"Denetçi Panelini Aç/Kapat", "i", optionCommand, false, false,
                 [](UDFStudioViewModel &m) { m.setShowInspector(!m.showInspector()); }},
                {u"Toggle Night Paper Mode", u"Gece Okuma Kağıdı", "d", optionCommand, false, false,
                 [](UDFStudioViewModel &m) { m.toggleDarkPaperMode(); }},
            }));
  return {format, legal, view};
}

VelkAppMenuConfiguration configuration(VelkUDFAppDelegate &delegate) {
  VelkAppMenuConfiguration result;
  result.appName = QStringLiteral("VelkUDF");
  result.language = [&delegate] { return delegate.viewModel().language(); };
  result.settingsTitle = title(delegate, u"Settings…", u"Ayarlar…");
  result.onOpenSettings = [&delegate] {
    delegate.openStudioWindow();
    delegate.viewModel().setShowSettingsSheet(true);
  };
  result.fileMenuItems = fileMenuItems(delegate);
  result.customMenus = customMenus(delegate);
  result.closeWindowKeyEquivalent = QStringLiteral("w");
  result.closeWindowModifiers = shiftCommand;
  result.openFeedbackPage = [](const QString &appName, const VelkAppVersion &version, VelkLanguage language) {
    VelkFeedbackService::openInBrowser(appName, version, VelkFeedbackKind::general, language, std::nullopt);
  };
  return result;
}

}
