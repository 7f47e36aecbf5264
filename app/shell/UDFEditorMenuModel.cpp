// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFEditorMenuModel.h"

#include "app/shell/VelkUDFAppDelegate.h"
#include "app/studio/UDFStudioCommandTable.h"
#include "app/studio/UDFStudioDesktop.h"
#include "app/studio/UDFStudioViewModel.h"
#include "core/convert/UDFFormatTable.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/feedback/VelkFeedbackService.h"

namespace UDFEditorMenuModel {

namespace {

using ID = UDFStudioCommand::ID;

VelkMenuTitle title(VelkUDFAppDelegate &delegate, const char16_t *en, const char16_t *tr) {
  const QString english = QString::fromUtf16(en);
  const QString turkish = QString::fromUtf16(tr);
  return [&delegate, english, turkish] { return velkText(english, turkish, delegate.viewModel().language()); };
}

// Runs a command the way every menu item does: the window first when the command asks
// something of the user or opens a sheet.
VelkMenuCallback runner(VelkUDFAppDelegate &delegate, const UDFStudioCommand &command) {
  return [&delegate, &command] {
    if (command.showsWindow) {
      delegate.openStudioWindow();
    }
    command.run(delegate.viewModel());
  };
}

VelkMenuElement item(VelkUDFAppDelegate &delegate, ID id) {
  const UDFStudioCommand &command = UDFStudioCommandTable::command(id);
  VelkMenuElement::Item element;
  element.title = [&delegate, &command] { return command.title(delegate.viewModel().language()); };
  element.shortcut = command.shortcut;
  if (command.enabled) {
    element.isEnabled = [&delegate, &command] { return command.isEnabled(delegate.viewModel()); };
  }
  if (command.checked) {
    element.isChecked = [&delegate, &command] { return command.isChecked(delegate.viewModel()); };
  }
  element.action = runner(delegate, command);
  return VelkMenuElement::item(std::move(element));
}

// `ids` in order; nothing stands for a divider.
VelkMenuElements items(VelkUDFAppDelegate &delegate, std::initializer_list<std::optional<ID>> ids) {
  VelkMenuElements elements;
  for (const std::optional<ID> &id : ids) {
    elements << (id ? item(delegate, *id) : VelkMenuElement::divider());
  }
  return elements;
}

// One item per row of the format table, in its order; UDF is what Save As writes.
VelkMenuElements exportItems(VelkUDFAppDelegate &delegate) {
  VelkMenuElements elements;
  for (const UDFFormatRow &row : UDFFormatTable::rows()) {
    if (const UDFStudioCommand *command = UDFStudioCommandTable::exportCommand(row.id)) {
      elements << item(delegate, command->id);
    }
  }
  return elements;
}

const std::nullopt_t divider = std::nullopt;

}

VelkMenuElements fileMenuItems(VelkUDFAppDelegate &delegate) {
  VelkMenuElements elements = items(delegate, {ID::newBlankDocument, ID::openDocument, ID::importScanAsText, ID::embedScanPages,
                                               divider, ID::save, ID::saveAs, divider});
  elements << VelkMenuElement::submenu(title(delegate, u"Export As", u"Dışa Aktar"),
                                       [&delegate] { return exportItems(delegate); });
  elements << items(delegate, {divider, ID::print, divider, ID::closeTab});
  return elements;
}

QList<VelkCustomMenu> customMenus(VelkUDFAppDelegate &delegate) {
  VelkCustomMenu format(title(delegate, u"Format", u"Biçim"),
                        items(delegate, {ID::bold, ID::italic, ID::underline, divider, ID::findAndReplace, divider,
                                         ID::insertTable, ID::insertImage, ID::insertPageBreak}));
  VelkCustomMenu legal(title(delegate, u"Legal Tools", u"Hukuk Araçları"),
                       items(delegate, {ID::sign, ID::maskPersonalData, ID::compareDocuments, ID::fillPlaceholders,
                                        ID::caseFolder, divider, ID::scanToEditableText, ID::scanToEmbeddedPages}));
  VelkCustomMenu view(title(delegate, u"View", u"Görünüm"),
                      items(delegate, {ID::zoomIn, ID::zoomOut, ID::actualSize, divider, ID::toggleInspector,
                                       ID::toggleNightPaper, divider, ID::nextTab}));
  return {format, legal, view};
}

VelkAppMenuConfiguration configuration(VelkUDFAppDelegate &delegate) {
  VelkAppMenuConfiguration result;
  result.appName = QStringLiteral("VelkUDF");
  result.language = [&delegate] { return delegate.viewModel().language(); };
  const UDFStudioCommand &settings = UDFStudioCommandTable::command(ID::settings);
  result.settingsTitle = [&delegate, &settings] { return settings.title(delegate.viewModel().language()); };
  result.onOpenSettings = runner(delegate, settings);
  result.fileMenuItems = fileMenuItems(delegate);
  result.customMenus = customMenus(delegate);
  result.closeWindowKeyEquivalent = QStringLiteral("w");
  result.closeWindowModifiers = VelkKeyModifier::command | VelkKeyModifier::shift;
  // The menu's feedback entry is the one for ideas: bugs have their own button in the
  // version-and-logs view.
  result.openFeedbackPage = [&delegate](const QString &appName, const VelkAppVersion &version, VelkLanguage language) {
    if (const auto url = VelkFeedbackService::webFeedbackURL(appName, version, VelkFeedbackKind::feature, language,
                                                             std::nullopt)) {
      delegate.viewModel().desktop().openInBrowser(*url);
    }
  };
  result.observeState = [&delegate](VelkMenuCallback refresh) {
    UDFStudioCommandTable::observe(delegate.viewModel(), &delegate, refresh);
  };
  return result;
}

}
