// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioCommandTable.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioExports.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"
#include "core/convert/UDFFormatTable.h"

#include <algorithm>
#include <iterator>

namespace UDFStudioCommandTable {

namespace {

using ID = UDFStudioCommand::ID;
using Kind = UDFEditorCommand::Kind;

// Builds the studio's list of commands once and serves it to whatever shows or runs them. Each row
// joins its two titles, shortcut and symbol to an action on the view model, and where needed to
// predicates that read the view model's state. The small helpers take a command by value, set some
// fields and hand it back, so buildTable() can nest them around row() and append the results in
// order. all() keeps the finished table for the life of the program, and command() and
// exportCommand() return references and pointers into it. The rows hold no state of their own, so
// observe() tells callers when to evaluate the predicates again.
bool hasDocument(const UDFStudioViewModel &model) { return model.activeTab() != nullptr; }

// PortableText makes "Ctrl+S" parse the same way whatever the interface language. An empty string
// gives an empty sequence, which is how rows without a shortcut pass through here.
QKeySequence keys(const char *portable) { return QKeySequence(QString::fromLatin1(portable), QKeySequence::PortableText); }

// Fills the fields that the rows share; window flag, help texts and checked predicate keep their
// defaults until showingWindow(), withHelp() or checkedWhen() sets them. The titles carry no
// length, so they must be null-terminated UTF-16, as u"" literals are, and the symbol must stay
// within Latin-1.
UDFStudioCommand row(ID id, const char16_t *en, const char16_t *tr, const char *shortcut, const char *symbol,
                     UDFStudioCommand::StatePredicate enabled, UDFStudioCommand::Run run) {
  UDFStudioCommand command;
  command.id = id;
  command.titleEN = QString::fromUtf16(en);
  command.titleTR = QString::fromUtf16(tr);
  command.shortcut = keys(shortcut);
  command.symbol = QString::fromLatin1(symbol);
  command.enabled = std::move(enabled);
  command.run = std::move(run);
  return command;
}

// The tab after the one shown, the first after the last.
void showNextTab(UDFStudioViewModel &model) {
  const std::vector<UDFDocumentTab *> &tabs = model.tabs();
  const auto shown = std::find_if(tabs.begin(), tabs.end(),
                                  [&model](const UDFDocumentTab *tab) { return tab == model.activeTab(); });
  // Covers a missing active tab and an empty list alike. Past this point the list holds at least
  // one tab, so the first one can be dereferenced when the search wraps.
  if (shown == tabs.end()) {
    return;
  }
  // With three tabs and the last one shown, std::next(shown) is the end, so the first tab is
  // taken. With a single tab the same step leads back to that tab.
  const auto next = std::next(shown) == tabs.end() ? tabs.begin() : std::next(shown);
  model.activateTab((*next)->id());
}

// The kind is captured by value because the closure outlives this call: it stays in the static
// table and builds a new plain command on each run.
UDFStudioCommand::Run editorCommand(Kind kind) {
  return [kind](UDFStudioViewModel &m) { m.executeEditorCommand(UDFEditorCommand::plain(kind)); };
}

// An export's titles are the format table's, so the menu names each format as the file panels do.
UDFStudioCommand exportRow(ID id, UDFExportFormat format, const char *shortcut, const char *symbol,
                           UDFStudioCommand::StatePredicate enabled) {
  // The titles start empty and are set below from the format table. The action drops the task it
  // gets back: a QCoro task starts running when it is called and carries on without being held.
  UDFStudioCommand command = row(id, u"", u"", shortcut, symbol, std::move(enabled),
                                 [format](UDFStudioViewModel &m) { m.exports().exportActiveDocument(format); });
  const UDFFormatRow &formatRow = UDFFormatTable::row(format);
  // Both languages share this ending: an extension of "pdf" gives " (.pdf)…" after the title. The
  // format table's titles are read as UTF-8, unlike the UTF-16 literals used for the other rows.
  const QString suffix = QStringLiteral(" (.") + format.fileExtension() + QStringLiteral(")…");
  command.titleEN = QString::fromUtf8(formatRow.englishTitle) + suffix;
  command.titleTR = QString::fromUtf8(formatRow.turkishTitle) + suffix;
  return command;
}

UDFStudioCommand showingWindow(UDFStudioCommand command) {
  command.showsWindow = true;
  return command;
}

UDFStudioCommand withHelp(UDFStudioCommand command, const char16_t *en, const char16_t *tr) {
  command.helpEN = QString::fromUtf16(en);
  command.helpTR = QString::fromUtf16(tr);
  return command;
}

// The predicate is kept, not evaluated, so the mark follows the view model's state at the time
// somebody asks. A new predicate needs its change signal connected in observe(), or the mark shown
// goes stale.
UDFStudioCommand checkedWhen(UDFStudioCommand command, UDFStudioCommand::StatePredicate checked) {
  command.checked = std::move(checked);
  return command;
}

std::vector<UDFStudioCommand> buildTable() {
  // Left empty on purpose: it stands for a command without a condition. Calling an empty
  // std::function throws std::bad_function_call, so whoever reads `enabled` has to test it first.
  const UDFStudioCommand::StatePredicate always;
  // Shared by the rows that act on the shown document. The action itself does not repeat the
  // check, so the predicate is what ties such a row to an open tab.
  const UDFStudioCommand::StatePredicate document = hasDocument;
  std::vector<UDFStudioCommand> table;
  // File.
  table.push_back(
      withHelp(showingWindow(row(ID::newBlankDocument, u"New Blank UDF Document", u"Yeni Boş UDF Belgesi", "Ctrl+N",
                                 "doc.badge.plus", always, [](UDFStudioViewModel &m) { m.createNewBlankDocument(); })),
               u"Create new blank A4 UDF document", u"Yeni boş A4 UDF belgesi oluştur"));
  table.push_back(withHelp(showingWindow(row(ID::openDocument, u"Open UDF / DOCX / RTF…", u"UDF / DOCX / RTF Aç…", "Ctrl+O",
                                             "folder.fill", always, [](UDFStudioViewModel &m) { m.presentOpenPanel(); })),
                           u"Open .udf, .docx, .rtf, .txt", u".udf, .docx, .rtf, .txt dosyası aç"));
  // Runs the same action as the scanToEditableText row further down, under another id and title. A
  // change to how the scan is started has to be made in both rows; embedScanPages and
  // scanToEmbeddedPages form the same kind of pair.
  table.push_back(showingWindow(row(
      ID::importScanAsText, u"Import Scanned TIF/PDF via OCR → UDF…", u"Taranmış TIF/PDF'i OCR ile UDF'e Aktar…", "", "", always,
      [](UDFStudioViewModel &m) { m.documentOperations().presentImportScanPanel(UDFScanImportMode::ocrEditableText); })));
  table.push_back(showingWindow(row(
      ID::embedScanPages, u"Embed Scanned TIF/PDF Pages → UDF…", u"Taranmış TIF/PDF Sayfalarını UDF'e Göm…", "", "", always,
      [](UDFStudioViewModel &m) { m.documentOperations().presentImportScanPanel(UDFScanImportMode::embeddedScannedPages); })));
  table.push_back(withHelp(row(ID::save, u"Save", u"Kaydet", "Ctrl+S", "square.and.arrow.down.fill", document,
                               [](UDFStudioViewModel &m) { m.saveActiveDocument(false); }),
                           u"Save UYAP .udf document", u"UYAP .udf belgesini kaydet"));
  // Differs from Save only in the flag handed to saveActiveDocument(), so both commands share one
  // path through the view model.
  table.push_back(row(ID::saveAs, u"Save As…", u"Farklı Kaydet…", "Ctrl+Shift+S", "", document,
                      [](UDFStudioViewModel &m) { m.saveActiveDocument(true); }));
  // The six export rows differ in format, symbol and shortcut only. exportCommand() maps formats
  // to these ids, so a row added or removed here needs its case there changed too.
  table.push_back(exportRow(ID::exportPDF, UDFExportFormat::pdf, "Ctrl+Shift+E", "doc.richtext", document));
  table.push_back(exportRow(ID::exportDOCX, UDFExportFormat::docx, "", "doc.text", document));
  table.push_back(exportRow(ID::exportRTF, UDFExportFormat::rtf, "", "doc.plaintext", document));
  table.push_back(exportRow(ID::exportHTML, UDFExportFormat::html, "", "globe", document));
  table.push_back(exportRow(ID::exportMarkdown, UDFExportFormat::markdown, "", "number", document));
  table.push_back(exportRow(ID::exportText, UDFExportFormat::txt, "", "text.alignleft", document));
  table.push_back(withHelp(row(ID::print, u"Print…", u"Yazdır…", "Ctrl+P", "printer.fill", document,
                               [](UDFStudioViewModel &m) { m.exports().printActiveDocument(); }),
                           u"Print document", u"Belgeyi yazdır"));
  table.push_back(row(ID::closeTab, u"Close Current Tab", u"Etkin Sekmeyi Kapat", "Ctrl+W", "xmark", document,
                      [](UDFStudioViewModel &m) { m.requestCloseActiveTab(); }));
  // Format. Undo and redo are no menu's: the Edit menu undoes through the focused page's own
  // actions; the toolbar's buttons send them to the page.
  table.push_back(row(ID::undo, u"Undo", u"Geri Al", "Ctrl+Z", "arrow.uturn.backward", document, editorCommand(Kind::undo)));
  table.push_back(row(ID::redo, u"Redo", u"Yinele", "Ctrl+Shift+Z", "arrow.uturn.forward", document, editorCommand(Kind::redo)));
  // The action goes to the editor, while the mark is read back from the selection state. The row
  // therefore never flips its own mark; it follows what the view model reports for the caret, and
  // selectionStateChanged prompts the new reading.
  table.push_back(checkedWhen(row(ID::bold, u"Bold", u"Kalın", "Ctrl+B", "bold", document, editorCommand(Kind::bold)),
                              [](const UDFStudioViewModel &m) { return m.selectionState().bold; }));
  table.push_back(checkedWhen(row(ID::italic, u"Italic", u"İtalik", "Ctrl+I", "italic", document, editorCommand(Kind::italic)),
                              [](const UDFStudioViewModel &m) { return m.selectionState().italic; }));
  table.push_back(checkedWhen(
      row(ID::underline, u"Underline", u"Altı Çizili", "Ctrl+U", "underline", document, editorCommand(Kind::underline)),
      [](const UDFStudioViewModel &m) { return m.selectionState().underline; }));
  // The mark follows the find bar's visibility, but the action asks for focus and does not toggle.
  // Running the command while it is checked therefore asks for the field again instead of closing
  // the bar.
  table.push_back(
      withHelp(checkedWhen(row(ID::findAndReplace, u"Find & Replace…", u"Bul ve Değiştir…", "Ctrl+F", "magnifyingglass", document,
                               [](UDFStudioViewModel &m) { m.viewState().focusFindField(); }),
                           [](const UDFStudioViewModel &m) { return m.viewState().showFindBar(); }),
               u"Find & Replace", u"Bul ve Değiştir"));
  // The title names the size in words, so the 3 and 3 handed to insertTable() and both titles have
  // to change together.
  table.push_back(row(ID::insertTable, u"Insert Table (3×3)", u"Tablo Ekle (3×3)", "", "tablecells", document,
                      [](UDFStudioViewModel &m) { m.executeEditorCommand(UDFEditorCommand::insertTable(3, 3, true)); }));
  table.push_back(row(ID::insertImage, u"Insert Image…", u"Görsel Ekle…", "", "photo", document,
                      [](UDFStudioViewModel &m) { m.presentInsertImagePanel(); }));
  table.push_back(row(ID::insertPageBreak, u"Insert Page Break", u"Sayfa Sonu Ekle", "", "document.badge.arrow.up", document,
                      editorCommand(Kind::insertPageBreak)));
  // Legal tools.
  table.push_back(showingWindow(row(ID::sign, u"Electronically Sign (.p12 / Smart Card)…",
                                    u"Elektronik İmzala (.p12 / Akıllı Kart)…", "Ctrl+Shift+I", "signature", document,
                                    [](UDFStudioViewModel &m) { m.presenter().present(UDFStudioPresentation::Sheet::sign); })));
  // This row and its neighbours that present a sheet only name the sheet to show; the work itself
  // starts from there, not from the command.
  table.push_back(showingWindow(row(ID::maskPersonalData, u"KVKK Privacy Shield (Mask PII)…",
                                    u"KVKK Gizlilik Kalkanı (TCKN / IBAN Maskele)…", "Ctrl+Shift+K", "lock.shield", document,
                                    [](UDFStudioViewModel &m) { m.presenter().present(UDFStudioPresentation::Sheet::kvkk); })));
  table.push_back(showingWindow(row(ID::compareDocuments, u"Compare Two .udf Documents (Redline)…",
                                    u"İki .udf Belgesini Karşılaştır (Redline)…", "Ctrl+Shift+D", "doc.on.doc", document,
                                    [](UDFStudioViewModel &m) { m.presenter().present(UDFStudioPresentation::Sheet::diff); })));
  table.push_back(
      showingWindow(row(ID::fillPlaceholders, u"Fill Template Placeholders…", u"Şablon Alanlarını Doldur (Form Sihirbazı)…",
                        "Ctrl+Shift+P", "curlybraces", document,
                        [](UDFStudioViewModel &m) { m.presenter().present(UDFStudioPresentation::Sheet::placeholderWizard); })));
  // Enabled without a document, unlike the sheets above it, because it works on a folder and not
  // on the shown tab.
  table.push_back(withHelp(
      showingWindow(row(ID::caseFolder, u"Case Folder Search & Batch Tools…", u"Dava Klasörü Ara, Denetle & Toplu Dönüştür…",
                        "Ctrl+Shift+F", "folder.badge.magnifyingglass", always,
                        [](UDFStudioViewModel &m) { m.presenter().present(UDFStudioPresentation::Sheet::caseFolderHub); })),
      u"Search, batch verify e-signatures, and batch convert .udf folders",
      u"Dava klasöründe .udf ara, toplu e-imza doğrula ve toplu dönüştür"));
  table.push_back(showingWindow(
      row(ID::scanToEditableText, u"Scanned TIF/PDF → Editable UDF (Offline OCR)…",
          u"Taranmış TIF/PDF → Düzenlenebilir UDF (OCR)…", "", "doc.text.viewfinder", always,
          [](UDFStudioViewModel &m) { m.documentOperations().presentImportScanPanel(UDFScanImportMode::ocrEditableText); })));
  table.push_back(
      showingWindow(row(ID::scanToEmbeddedPages, u"Scanned TIF/PDF → Embedded Pages UDF…",
                        u"Taranmış TIF/PDF → Gömülü Sayfa UDF…", "", "doc.viewfinder", always, [](UDFStudioViewModel &m) {
                          m.documentOperations().presentImportScanPanel(UDFScanImportMode::embeddedScannedPages);
                        })));
  // View.
  table.push_back(row(ID::zoomIn, u"Zoom In", u"Yakınlaştır", "Ctrl++", "plus.magnifyingglass", document,
                      [](UDFStudioViewModel &m) { m.viewState().adjustZoom(10); }));
  // The mirror of Zoom In: the steps are +10 and -10, so one of each asks for changes that cancel
  // out.
  table.push_back(row(ID::zoomOut, u"Zoom Out", u"Uzaklaştır", "Ctrl+-", "minus.magnifyingglass", document,
                      [](UDFStudioViewModel &m) { m.viewState().adjustZoom(-10); }));
  // Sets the zoom outright instead of stepping, so it gives 100 whatever steps came before.
  table.push_back(row(ID::actualSize, u"Actual Size (100%)", u"Gerçek Boyut (%100)", "Ctrl+0", "", document,
                      [](UDFStudioViewModel &m) { m.viewState().setZoom(100); }));
  // The new state is worked out from the current one when the command runs, and the mark reads the
  // same flag, so the two agree even if the panel was switched elsewhere.
  table.push_back(
      withHelp(checkedWhen(row(ID::toggleInspector, u"Toggle Inspector Sidebar", u"Denetçi Panelini Aç/Kapat", "Ctrl+Alt+I",
                               "sidebar.right", always,
                               [](UDFStudioViewModel &m) { m.viewState().setShowInspector(!m.viewState().showInspector()); }),
                           [](const UDFStudioViewModel &m) { return m.viewState().showInspector(); }),
               u"Toggle Inspector", u"Denetçi panelini aç/kapat"));
  // Needs only one open tab to be enabled; with just one, showNextTab() activates that same tab
  // again.
  table.push_back(row(ID::nextTab, u"Next Tab", u"Sonraki Sekme", "Ctrl+Tab", "", document, showNextTab));
  table.push_back(checkedWhen(row(ID::toggleNightPaper, u"Toggle Night Paper Mode", u"Gece Okuma Kağıdı", "Ctrl+Alt+D",
                                  "moon.fill", always, [](UDFStudioViewModel &m) { m.viewState().toggleDarkPaperMode(); }),
                              [](const UDFStudioViewModel &m) { return m.viewState().darkPaperMode(); }));
  // The application menu.
  table.push_back(
      withHelp(showingWindow(row(ID::settings, u"Settings…", u"Ayarlar…", "Ctrl+,", "gearshape.fill", always,
                                 [](UDFStudioViewModel &m) { m.presenter().present(UDFStudioPresentation::Sheet::settings); })),
               u"Settings & Logs", u"Ayarlar & Loglar"));
  return table;
}

}

const std::vector<UDFStudioCommand> &all() {
  // Built on the first call, and C++ guarantees that happens once even with several threads. The
  // vector is const and never grows, so references and pointers to its rows stay valid for callers
  // to keep.
  static const std::vector<UDFStudioCommand> table = buildTable();
  return table;
}

// Searches the rows in order and takes the first with this id. The id must have a row in
// buildTable(), since the search result is dereferenced directly; add the row together with a new
// id.
const UDFStudioCommand &command(UDFStudioCommand::ID id) {
  const auto &table = all();
  return *std::find_if(table.begin(), table.end(), [id](const UDFStudioCommand &c) { return c.id == id; });
}

const UDFStudioCommand *exportCommand(UDFExportFormat format) {
  // The cases name the formats without a default, so a compiler that warns about unhandled
  // enumerators can point here when a format is added.
  switch (format) {
  case UDFExportFormat::pdf:
    return &command(ID::exportPDF);
  case UDFExportFormat::docx:
    return &command(ID::exportDOCX);
  case UDFExportFormat::rtf:
    return &command(ID::exportRTF);
  case UDFExportFormat::html:
    return &command(ID::exportHTML);
  case UDFExportFormat::markdown:
    return &command(ID::exportMarkdown);
  case UDFExportFormat::txt:
    return &command(ID::exportText);
  case UDFExportFormat::udf:
    break;
  }
  return nullptr;
}

// Each connection is tied to `context`, so Qt drops it when either end is destroyed and `changed`
// is not called for a dead context. One user action can raise several of these signals, so
// `changed` should bear being called repeatedly.
void observe(UDFStudioViewModel &model, QObject *context, const std::function<void()> &changed) {
  // The tab signals refresh the predicates that ask for an active document, and the selection
  // signal refreshes bold, italic and underline. The loop works because the listed signals share
  // one member pointer type; a signal with other parameters needs its own connect call.
  for (const auto signal :
       {&UDFStudioViewModel::tabsChanged, &UDFStudioViewModel::activeTabChanged, &UDFStudioViewModel::selectionStateChanged}) {
    QObject::connect(&model, signal, context, changed);
  }
  // No predicate depends on the language, but rows carry a title in each, so a caller showing one
  // of them has to choose again.
  QObject::connect(&model.texts(), &UDFStudioTexts::languageChanged, context, changed);
  // One signal for each view switch that a checked predicate reads. Zoom is absent because no
  // predicate looks at it.
  for (const auto signal :
       {&UDFStudioViewState::inspectorChanged, &UDFStudioViewState::findBarChanged, &UDFStudioViewState::darkPaperModeChanged}) {
    QObject::connect(&model.viewState(), signal, context, changed);
  }
  QObject::connect(&model.activity(), &UDFStudioActivity::exportingChanged, context, changed);
}

}
