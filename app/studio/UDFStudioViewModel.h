// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorSelectionState.h"
#include "app/studio/UDFEditorBridge.h"
#include "app/studio/UDFStudioDocuments.h"
#include "core/model/UDFDocument.h"
#include "core/templates/UDFAppSettings.h"
#include "kit/Localization/VelkLanguage.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class UDFDesktopRegistration;
class UDFDocumentOperations;
class UDFDocumentTab;
class UDFPersistenceStore;
class UDFRecentDocuments;
class UDFSignatureSeals;
class UDFStructuralEdits;
class UDFStudioActivity;
class UDFStudioDesktop;
class UDFStudioExports;
class UDFStudioPanels;
class UDFStudioPresenter;
class UDFStudioTexts;
class UDFStudioToast;
class UDFStudioViewState;
class VelkAppLogger;
struct UDFDocumentTemplate;

// The editor's one state object: the language and the preferences, the open documents as tabs,
// which one is shown and the formatting at its caret; it opens, saves and closes documents and
// pulls the page into them before anything reads them. The rest of the studio's state lives in
// the state objects it owns (below); the services among them reach the documents through
// UDFStudioDocuments. Lives on the GUI thread.
class UDFStudioViewModel : public QObject, public UDFStudioDocuments {
  Q_OBJECT
public:
  // `storeDirectory` empty: the user's data folder plus "Quorvane/VelkUDF".
  explicit UDFStudioViewModel(const QString &storeDirectory = {}, QObject *parent = nullptr);
  ~UDFStudioViewModel() override;

  // Services handed in by the program and the window; none of them is owned. The window's
  // prompts go to panels(), the file manager and the browser to desktop(), the printer to
  // exports().
  void setActiveEditorBridge(UDFEditorBridge *bridge);
  void setDesktopRegistration(UDFDesktopRegistration *registration) { m_registration = registration; }
  UDFEditorBridge *activeEditorBridge() const { return m_bridge; }

  const std::shared_ptr<VelkAppLogger> &logger() const { return m_logger; }
  // The language and the texts in it: what a view or service that only shows words is handed,
  // and whose signal tells that the language changed.
  const UDFStudioTexts &texts() const { return *m_texts; }
  // Visible text in the current language.
  QString t(const QString &en, const QString &tr) const;

  // State.
  VelkLanguage language() const;
  const UDFAppSettings &settings() const { return m_settings; }
  const std::vector<UDFDocumentTab *> &tabs() const { return m_tabs; }
  std::optional<QUuid> activeTabID() const override { return m_activeTabID; }
  UDFDocumentTab *activeTab() const override;
  UDFDocumentTab *tab(const QUuid &id) const override;
  const UDFEditorSelectionState &selectionState() const { return m_selectionState; }
  int dirtyTabCount() const;
  // Whether quitting now could lose edits: a tab is dirty, or the page on screen was handed keys
  // it has not answered for yet.
  bool mayHoldUnsavedEdits() const;
  // The state objects the view model owns, each living as long as it: the recent list, the
  // view switches, the sheet on screen, the window's panels, the file manager and browser, the
  // toast, what the studio is busy with and what it finished last, the changes made on the
  // model (each reloads the page), exporting and printing, and the operations the legal sheets
  // start, and what the lists of files know of their signatures.
  UDFRecentDocuments &recentDocuments() const { return *m_recentDocuments; }
  UDFSignatureSeals &signatureSeals() const { return *m_signatureSeals; }
  UDFStudioViewState &viewState() const { return *m_viewState; }
  UDFStudioPresenter &presenter() const { return *m_presenter; }
  UDFStudioPanels &panels() const { return *m_panels; }
  UDFStudioDesktop &desktop() const { return *m_desktop; }
  UDFStudioToast &toast() const { return *m_toast; }
  UDFStudioActivity &activity() const { return *m_activity; }
  UDFStructuralEdits &structuralEdits() const { return *m_structuralEdits; }
  UDFStudioExports &exports() const { return *m_exports; }
  UDFDocumentOperations &documentOperations() const { return *m_documentOperations; }

  // Tabs. Every change of the shown tab goes through activateTab: it first pulls the shown
  // page into its own tab, and stays put when that fails.
  QCoro::Task<bool> activateTab(QUuid id);
  QCoro::Task<EditorSync> syncActiveDocumentFromEditor(std::optional<QUuid> id = std::nullopt,
                                                       SyncFailureReport report = SyncFailureReport::toast) override;
  // Hears the page on screen out before anything decides on its tab's edits (closing, quitting,
  // leaving the page): a change whose report is still on its way, or a key that has not even
  // reached the page yet, makes its tab dirty now. `id`: only when the page is that tab's.
  QCoro::Task<void> hearShownPage(std::optional<QUuid> id = std::nullopt);
  QString unreadablePageText() const override;

  // Opening (the order of `paths` is kept).
  QCoro::Task<void> openFiles(QStringList paths);
  QCoro::Task<void> openSingleFile(QString path);
  QCoro::Task<void> presentOpenPanel();
  QCoro::Task<void> createNewBlankDocument();
  QCoro::Task<void> createFromTemplate(UDFDocumentTemplate documentTemplate);
  QCoro::Task<bool> addDocumentTab(QString title, UDFDocument document, QString sourceFolder) override;
  QCoro::Task<void> requestCloseTab(QUuid id);
  QCoro::Task<void> requestCloseActiveTab();

  // Saving.
  QCoro::Task<bool> saveActiveDocument(bool forceSaveAs);
  QCoro::Task<bool> saveAllDirtyTabs();

  // Editor commands.
  void executeEditorCommand(const UDFEditorCommand &command);
  QCoro::Task<void> presentInsertImagePanel();

  // The page's messages.
  // `modified` false: the page's content is again what the file holds (an undo back to it).
  void handleEditorContentChanged(const UDFEditorPageIdentity &page, qint64 wordCount, qint64 charCount, bool modified = true);
  // The page's account of its edited content, as it gave it when it was asked.
  void handleEditorContentHeard(const UDFEditorPageIdentity &page, const UDFEditorContentState &state);
  void handleSelectionStateChanged(const UDFEditorPageIdentity &page, const UDFEditorSelectionState &state);
  // Says how many places Replace All replaced in the active tab's page.
  void handleReplacedAll(const UDFEditorPageIdentity &page, qint64 count);
  // Says how many pictures a paste into the active tab's page left out.
  void handlePicturesLeftOut(const UDFEditorPageIdentity &page, qint64 count);
  // The shown page draws its sheet at `scale` times the chosen zoom.
  void handleSheetFitted(const UDFEditorPageIdentity &page, double scale);

  QCoro::Task<void> registerAsDefaultUDFApp();
  void setLanguage(VelkLanguage language);
  void updateSettings(const std::function<void(UDFAppSettings &)> &change);
  // Waits for the settings and recent-list writes still queued; called before quitting.
  void flushPendingWrites();

Q_SIGNALS:
  void settingsChanged();
  void tabsChanged();
  void activeTabChanged();
  void selectionStateChanged();

private:
  // Keeps the front changing for its lifetime, in an operation that may show another document:
  // while any lives, the page holds keys, pastes and commands for the document that ends up in
  // front (UDFEditorBridge::setFrontChanging).
  class FrontChange {
  public:
    explicit FrontChange(UDFStudioViewModel &model);
    ~FrontChange();
    FrontChange(const FrontChange &) = delete;
    FrontChange &operator=(const FrontChange &) = delete;

  private:
    QPointer<UDFStudioViewModel> m_model;
  };

  UDFDocumentTab *addTab(const QString &title, const QString &filePath, const UDFDocument &document, bool dirty);
  void appendTab(UDFDocumentTab *tab);
  void setActiveTabID(std::optional<QUuid> id);
  // Publishes the caret's formatting when it differs from what is shown.
  void publishSelectionState(const UDFEditorSelectionState &state);
  // Whether `page` is the page of the active tab as it stands (not of an earlier load).
  bool isActivePage(const UDFEditorPageIdentity &page) const;
  // The tab whose page is on screen and ready, the one a pull made before leaving it reads.
  std::optional<QUuid> shownPageTabID() const;
  void closeTabImmediately(const QUuid &id);
  // Hears the page out, then closes the tab or asks about its changes.
  QCoro::Task<void> decideClosingTab(QUuid id);
  UDFDocumentTab *openTabOfFile(const QString &cleanedPath) const;
  void storeSettings();
  // Reads the page of tab `id` and puts its content in the tab's document, on a worker.
  QCoro::Task<EditorSync> applyPageToTab(QUuid id);
  QCoro::Task<bool> saveTab(QUuid id, bool forceSaveAs);
  // Tells `page`, when it is on screen, that the content its last pull read is saved, and takes
  // whether its tab holds unsaved edits from its answer after that.
  QCoro::Task<void> tellPageSaved(UDFEditorPageIdentity page);
  // A save panel about the document whose folder is `documentFolder`.
  QCoro::Task<std::optional<QString>> chooseSaveTarget(QString proposedName, QString documentFolder);
  QCoro::Task<bool> confirmReplacing(QString path);

  std::shared_ptr<VelkAppLogger> m_logger;
  std::unique_ptr<UDFPersistenceStore> m_store;
  std::unique_ptr<UDFStudioTexts> m_texts;
  UDFAppSettings m_settings;
  std::vector<UDFDocumentTab *> m_tabs;
  std::optional<QUuid> m_activeTabID;
  UDFEditorSelectionState m_selectionState;
  int m_untitledCounter = 1;
  // The operations under way that may change which document is in front (FrontChange).
  int m_frontChanges = 0;
  // The tabs whose closing is being decided: a second request for one (a repeated Ctrl+W) asks nothing again.
  std::vector<QUuid> m_closing;
  QPointer<UDFEditorBridge> m_bridge;
  QMetaObject::Connection m_bridgeContent;
  QMetaObject::Connection m_bridgeHeard;
  QMetaObject::Connection m_bridgeSelection;
  QMetaObject::Connection m_bridgeReplaced;
  QMetaObject::Connection m_bridgePictures;
  QMetaObject::Connection m_bridgeFit;
  UDFDesktopRegistration *m_registration = nullptr;
  std::unique_ptr<UDFRecentDocuments> m_recentDocuments;
  std::unique_ptr<UDFStudioViewState> m_viewState;
  std::unique_ptr<UDFStudioPresenter> m_presenter;
  std::unique_ptr<UDFStudioPanels> m_panels;
  std::unique_ptr<UDFStudioToast> m_toast;
  std::unique_ptr<UDFStudioDesktop> m_desktop;
  std::unique_ptr<UDFStudioActivity> m_activity;
  std::unique_ptr<UDFStructuralEdits> m_structuralEdits;
  std::unique_ptr<UDFStudioExports> m_exports;
  std::unique_ptr<UDFSignatureSeals> m_signatureSeals;
  // Declared last, so it goes first: an operation that resumes after that touches nothing.
  std::unique_ptr<UDFDocumentOperations> m_documentOperations;
};
