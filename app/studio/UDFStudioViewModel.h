// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorSelectionState.h"
#include "app/studio/UDFEditorBridge.h"
#include "app/studio/UDFInspectorTab.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioPresentation.h"
#include "app/studio/UDFStudioPrompts.h"
#include "base/UDFResult.h"
#include "core/convert/UDFConversionError.h"
#include "core/convert/UDFExportFormat.h"
#include "core/render/UDFEditorSnapshotPayload.h"
#include "core/templates/UDFAppSettings.h"
#include "core/templates/UDFDocumentTemplate.h"
#include "core/templates/UDFPersistenceStore.h"
#include "core/templates/UDFRecentDocumentEntry.h"
#include "kit/Localization/VelkLanguage.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class UDFDesktopRegistration;
class UDFDocumentOperations;
class UDFDocumentTab;
class UDFStudioActivity;
class UDFStudioToast;
class VelkAppLogger;
struct UDFPageFormat;

// The editor's one state object: the open documents as tabs, which one is shown, the view
// switches and the sheet on screen; it opens, saves, exports and changes documents, and owns the
// toast, the busy state and the legal operations. Lives on the GUI thread.
class UDFStudioViewModel : public QObject {
  Q_OBJECT
public:
  // What pulling the page's content into a tab came to.
  enum class EditorSync {
    nothingToPull, // no page of that tab is on screen: the model is what the user sees
    applied,
    failed,        // the page is there but its content could not be read: nothing may go on
  };
  // Who tells the user that the page could not be read.
  enum class SyncFailureReport { toast, caller };

  using PDFResult = UDFResult<QByteArray, UDFConversionError>;
  using PDFRenderer = std::function<QFuture<PDFResult>(std::shared_ptr<const UDFDocument> document, const QString &title)>;
  // Hand a file to the file manager or an address to the browser without waiting; the
  // callback runs when nothing answered.
  using FileRevealer = std::function<void(const QString &path, std::function<void()> onNoAnswer)>;
  using UrlOpener = std::function<void(const QUrl &url, std::function<void()> onNoAnswer)>;
  // Sends the print form's pages (a PDF) to a printer.
  using PagePrinter = std::function<void(const QByteArray &pdf, const UDFPageFormat &pageFormat, const QString &jobTitle)>;

  // A change of a tab's document worked out on a worker: the changed document and how many
  // places changed (none: the tab keeps its document and its page).
  struct ModelChange {
    UDFDocument document;
    int changes = 0;
    // The changed document's counts (filled in by the change's run).
    UDFDocumentStats stats;
  };
  using ModelChanger = std::function<ModelChange(const UDFDocument &document)>;

  static constexpr int kMaxRecents = 20;

  // `storeDirectory` empty: the user's data folder plus "Quorvane/VelkUDF".
  explicit UDFStudioViewModel(const QString &storeDirectory = {}, QObject *parent = nullptr);
  ~UDFStudioViewModel() override;

  // Collaborators; none of them is owned.
  void setPrompts(UDFStudioPrompts *prompts) { m_prompts = prompts; }
  // The window's prompts, for the questions a sheet asks itself; none without a window.
  UDFStudioPrompts *prompts() const { return m_prompts; }
  void setActiveEditorBridge(UDFEditorBridge *bridge);
  UDFEditorBridge *activeEditorBridge() const { return m_bridge; }
  // The print form's PDF, for exports and printing; without one neither can be made.
  void setPDFRenderer(PDFRenderer renderer) { m_pdfRenderer = std::move(renderer); }
  void setPagePrinter(PagePrinter printer) { m_pagePrinter = std::move(printer); }
  void setDesktopRegistration(UDFDesktopRegistration *registration) { m_registration = registration; }
  void setFileRevealer(FileRevealer revealer) { m_fileRevealer = std::move(revealer); }
  void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

  const std::shared_ptr<VelkAppLogger> &logger() const { return m_logger; }
  // Visible text in the current language.
  QString t(const QString &en, const QString &tr) const;
  // A failure's description as the interface shows it: the system's own error wordings in it
  // are put in the interface's language.
  QString failureText(const QString &description) const;

  // State.
  VelkLanguage language() const { return m_language; }
  const UDFAppSettings &settings() const { return m_settings; }
  const std::vector<UDFRecentDocumentEntry> &recentDocuments() const { return m_recentDocuments; }
  const std::vector<UDFDocumentTab *> &tabs() const { return m_tabs; }
  std::optional<QUuid> activeTabID() const { return m_activeTabID; }
  UDFDocumentTab *activeTab() const;
  UDFDocumentTab *tab(const QUuid &id) const;
  const UDFEditorSelectionState &selectionState() const { return m_selectionState; }
  int zoomPercent() const { return m_zoomPercent; }
  bool darkPaperMode() const { return m_darkPaperMode; }
  bool showInspector() const { return m_showInspector; }
  UDFInspectorTab selectedInspectorTab() const { return m_selectedInspectorTab; }
  bool showFindBar() const { return m_showFindBar; }
  const QString &findQuery() const { return m_findQuery; }
  const QString &replaceQuery() const { return m_replaceQuery; }
  // The sheet on screen and its showing; Sheet::none when no sheet is up.
  const UDFStudioPresentation &presentation() const { return m_presentation; }
  // The state of the presentation on screen; none while no sheet is up.
  UDFSheetState *sheetState() const { return m_sheetState; }
  // The toast, what the studio is busy with and what it finished last, and the operations the
  // legal sheets start; each lives as long as the view model.
  UDFStudioToast &toast() const { return *m_toast; }
  UDFStudioActivity &activity() const { return *m_activity; }
  UDFDocumentOperations &documentOperations() const { return *m_documentOperations; }
  int dirtyTabCount() const;

  void setShowInspector(bool show);
  void setSelectedInspectorTab(UDFInspectorTab tab);
  void setShowFindBar(bool show);
  void setFindQuery(const QString &query);
  void setReplaceQuery(const QString &query);
  // Shows `sheet` as a new presentation with a state of its own (the one before, if any,
  // goes); the case-folder hub starts in `initialFolder` when one is given, else in the folder
  // handed over from outside that is waiting for it (which it takes).
  void present(UDFStudioPresentation::Sheet sheet, const QString &initialFolder = {});
  // A folder handed over from outside (a second start, a drop) while a sheet was up: the hub
  // takes it the next time it shows; empty when none waits.
  const QString &pendingCaseFolder() const { return m_pendingCaseFolder; }
  // Closes the sheet on screen.
  void dismissPresentation();
  // Closes the sheet only while it is still the presentation `generation`: a sheet opened
  // since stays.
  void dismissPresentation(quint64 generation);
  // Whether `presentation` is the one on screen.
  bool isPresenting(const UDFStudioPresentation &presentation) const { return m_presentation == presentation; }
  // Files chosen in an open panel that starts in the shown document's folder (else where the
  // last panel was left); empty when cancelled or without prompts.
  QFuture<QStringList> askOpenFiles(const UDFStudioPrompts::FilePanel &panel);
  // The file chosen in a save panel that starts where the open panels start; nothing when
  // cancelled or without prompts.
  QFuture<std::optional<QString>> askSaveFile(const UDFStudioPrompts::FilePanel &panel);

  // Tabs. Every change of the shown tab goes through activateTab: it first pulls the shown
  // page into its own tab, and stays put when that fails.
  QCoro::Task<bool> activateTab(QUuid id);
  // The one pull of the page into the model, made before anything reads or replaces a tab's
  // document: the page on screen goes into tab `id` (the active tab when none is named) when it
  // is that tab's page. A page that is there but cannot be read comes to `failed`, which a toast
  // tells the user unless `report` leaves that to the caller.
  QCoro::Task<EditorSync> syncActiveDocumentFromEditor(std::optional<QUuid> id = std::nullopt,
                                                       SyncFailureReport report = SyncFailureReport::toast);
  // What the user is told when the page could not be read.
  QString unreadablePageText() const;

  // Opening (the order of `paths` is kept).
  QCoro::Task<void> openFiles(QStringList paths);
  QCoro::Task<void> openSingleFile(QString path);
  QCoro::Task<void> presentOpenPanel();
  QCoro::Task<void> createNewBlankDocument();
  QCoro::Task<void> createFromTemplate(UDFDocumentTemplate documentTemplate);
  // Adds a new dirty tab without a file for a document the studio made, pulling the page on
  // screen first; whether it became the shown tab (not when that page could not be read).
  QCoro::Task<bool> addDocumentTab(QString title, UDFDocument document);
  // Puts the file at the front of the recent list and stores the list.
  void recordRecentDocument(const QString &path, const UDFDocument &document);
  void removeRecent(const UDFRecentDocumentEntry &entry);
  void clearRecents();
  QCoro::Task<void> requestCloseTab(QUuid id);
  QCoro::Task<void> requestCloseActiveTab();
  // Shows a file in the file manager, or opens a web page; says so in an error toast when no
  // file manager or browser answered.
  void revealInFileManager(const QString &path);
  void openInBrowser(const QUrl &url);
  // A folder chosen in the folder panel, which starts where the file panels start unless the
  // panel names its own start; nothing when cancelled (or without prompts).
  QFuture<std::optional<QString>> askFolder(const UDFStudioPrompts::FolderPanel &panel);

  // Saving and exporting.
  QCoro::Task<bool> saveActiveDocument(bool forceSaveAs);
  QCoro::Task<bool> saveAllDirtyTabs();
  QCoro::Task<void> exportActiveDocument(UDFExportFormat format);

  // View controls and editor commands.
  void setZoom(int percent);
  void adjustZoom(int step);
  void toggleDarkPaperMode();
  void toggleFindBar();
  void executeEditorCommand(const UDFEditorCommand &command);
  QCoro::Task<void> presentInsertImagePanel();
  QCoro::Task<void> printActiveDocument();

  // The page's messages.
  void handleEditorContentChanged(const UDFEditorPageIdentity &page, qint64 wordCount, qint64 charCount);
  void handleSelectionStateChanged(const UDFEditorPageIdentity &page, const UDFEditorSelectionState &state);
  // Says how many places Replace All replaced in the active tab's page.
  void handleReplacedAll(const UDFEditorPageIdentity &page, qint64 count);

  // Changes made on the model; each reloads the page.
  QCoro::Task<void> updateActivePageFormat(std::function<void(UDFPageFormat &)> change);
  QCoro::Task<void> toggleActiveHeader();
  QCoro::Task<void> toggleActiveFooter();
  QCoro::Task<void> updateActiveHeaderText(QString text);
  QCoro::Task<void> updateActiveFooter(QString text, std::optional<QString> pageNumberSpec);
  // Changes only where the page number stands (nothing: no number); the footer's text, as
  // the page shows it, stays.
  QCoro::Task<void> updateActivePageNumbering(std::optional<QString> pageNumberSpec);
  QCoro::Task<void> presentBackgroundImagePanel();
  QCoro::Task<void> removeBackgroundImage();
  // Pulls the shown page, works `change` out on a worker and, when it changed anything, puts the
  // result in the tab and reloads the page; how many places changed, nothing when it was given
  // up (the page could not be read, the tab closed or reloaded meanwhile).
  QCoro::Task<std::optional<int>> runModelChange(ModelChanger change);

  QCoro::Task<void> registerAsDefaultUDFApp();
  void setLanguage(VelkLanguage language);
  void updateSettings(const std::function<void(UDFAppSettings &)> &change);
  // Waits for the settings and recent-list writes still queued; called before quitting.
  void flushPendingWrites();

Q_SIGNALS:
  void languageChanged();
  void settingsChanged();
  void recentDocumentsChanged();
  void tabsChanged();
  void activeTabChanged();
  void selectionStateChanged();
  void zoomPercentChanged();
  void darkPaperModeChanged();
  void inspectorChanged();
  void findBarChanged();
  void findQueryChanged();
  void replaceQueryChanged();
  void presentationChanged();

private:
  UDFDocumentTab *addTab(const QString &title, const QString &filePath, const UDFDocument &document, bool dirty);
  void appendTab(UDFDocumentTab *tab);
  void setActiveTabID(std::optional<QUuid> id);
  // Publishes the caret's formatting when it differs from what is shown.
  void publishSelectionState(const UDFEditorSelectionState &state);
  // The tab whose page is on screen and ready, the one a pull made before leaving it reads.
  std::optional<QUuid> shownPageTabID() const;
  void closeTabImmediately(const QUuid &id);
  UDFDocumentTab *openTabOfFile(const QString &cleanedPath) const;
  void recordRecentDocument(const QString &path, bool isSigned, qint64 wordCount);
  void storeRecents();
  void storeSettings();
  // Reads the page of tab `id` and puts its content in the tab's document, on a worker.
  QCoro::Task<EditorSync> applyPageToTab(QUuid id);
  QCoro::Task<bool> saveTab(QUuid id, bool forceSaveAs);
  QCoro::Task<std::optional<QString>> chooseSaveTarget(QString proposedName);
  QCoro::Task<bool> confirmReplacing(QString path);
  QCoro::Task<void> runStructuralEdit(std::function<void(UDFDocument &)> change, std::optional<QString> toast);
  QCoro::Task<PDFResult> exportBytes(UDFExportFormat format, std::shared_ptr<const UDFDocument> document, QString baseName);
  QCoro::Task<PDFResult> printFormPDF(std::shared_ptr<const UDFDocument> document, QString baseName);
  // Where a panel starts: the shown document's folder, else the folder last chosen in a panel.
  QString panelFolder() const;
  void rememberPanelFolder(const QString &chosenPath);
  QFuture<int> askAlert(const UDFStudioPrompts::Alert &alert);

  std::shared_ptr<VelkAppLogger> m_logger;
  std::unique_ptr<UDFPersistenceStore> m_store;
  VelkLanguage m_language;
  UDFAppSettings m_settings;
  std::vector<UDFRecentDocumentEntry> m_recentDocuments;
  std::vector<UDFDocumentTab *> m_tabs;
  std::optional<QUuid> m_activeTabID;
  UDFEditorSelectionState m_selectionState;
  int m_zoomPercent = 100;
  bool m_darkPaperMode = false;
  bool m_showInspector = true;
  UDFInspectorTab m_selectedInspectorTab = UDFInspectorTab::signature;
  bool m_showFindBar = false;
  QString m_findQuery;
  QString m_replaceQuery;
  UDFStudioPresentation m_presentation;
  QPointer<UDFSheetState> m_sheetState;
  int m_untitledCounter = 1;
  QString m_lastPanelFolder;
  QPointer<UDFEditorBridge> m_bridge;
  QString m_pendingCaseFolder;
  QMetaObject::Connection m_bridgeContent;
  QMetaObject::Connection m_bridgeSelection;
  QMetaObject::Connection m_bridgeReplaced;
  UDFStudioPrompts *m_prompts = nullptr;
  PDFRenderer m_pdfRenderer;
  PagePrinter m_pagePrinter;
  UDFDesktopRegistration *m_registration = nullptr;
  FileRevealer m_fileRevealer;
  UrlOpener m_urlOpener;
  std::unique_ptr<UDFStudioToast> m_toast;
  std::unique_ptr<UDFStudioActivity> m_activity;
  // Declared last, so it goes first: an operation that resumes after that touches nothing.
  std::unique_ptr<UDFDocumentOperations> m_documentOperations;
};
