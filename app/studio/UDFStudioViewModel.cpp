// SPDX-License-Identifier: LicenseRef-Proprietary
// State, tabs, the page's content and messages, and the toast.
#include "app/studio/UDFStudioViewModel.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFSystemErrorText.h"
#include "app/studio/UDFTakenFuture.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "core/scan/UDFScanImporter.h"
#include "core/sign/UDFDocumentSigner.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/foundation/VelkAppLogger.h"
#include "kit/foundation/VelkDesktopLaunch.h"
#include "kit/foundation/VelkFileManagerReveal.h"

#include <QFileInfo>
#include <QMutex>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <utility>

namespace {

QFuture<UDFStudioViewModel::ScanResult> scanOnWorker(const QString &path, UDFScanImportMode mode) {
  return QtConcurrent::run([path, mode] { return UDFScanImporter::importScan(path, mode); });
}
}

UDFStudioViewModel::Applied applySnapshot(const QString &json, const std::shared_ptr<const UDFDocument> &base,
                                          const std::optional<UDFEditorLoadedPage> &loaded) {
  auto document = UDFEditorBridgeCodec::apply(json, *base, loaded ? &*loaded : nullptr);
  if (!document) {
    return document.error();
  }
  UDFStudioViewModel::AppliedSnapshot snapshot{std::move(document).value(), {}};
  snapshot.stats = snapshot.document.stats();
  return snapshot;
}

UDFStudioViewModel::UDFStudioViewModel(const QString &storeDirectory, QObject *parent)
    : QObject(parent), m_logger(VelkAppLogger::shared(QStringLiteral("VelkUDF"))),
      m_store(std::make_unique<UDFPersistenceStore>(storeDirectory)), m_language(VelkLanguage::current()),
      m_scanRunner(scanOnWorker), m_tokenScanner([] { return UDFDocumentSigner::inspectTokenEnvironment(); }),
      m_fileRevealer(VelkFileManagerReveal::reveal), m_urlOpener(VelkDesktopLaunch::openUrl),
      m_tokenLock(std::make_shared<QMutex>()) {
  m_settings = m_store->loadSettings();
  m_recentDocuments = m_store->loadRecents();
  m_zoomPercent = static_cast<int>(m_settings.defaultZoomPercent);
  m_darkPaperMode = m_settings.darkPaperReadingMode;
  m_showInspector = m_settings.showInspectorByDefault;
  m_toastTimer.setSingleShot(true);
  m_toastTimer.setInterval(kToastMilliseconds);
  connect(&m_toastTimer, &QTimer::timeout, this, [this] {
    m_toastMessage.reset();
    Q_EMIT toastChanged();
  });
}

UDFStudioViewModel::~UDFStudioViewModel() = default;

QString UDFStudioViewModel::t(const QString &en, const QString &tr) const { return velkText(en, tr, m_language); }

UDFDocumentTab *UDFStudioViewModel::tab(const QUuid &id) const {
  const auto found = std::find_if(m_tabs.begin(), m_tabs.end(), [&id](UDFDocumentTab *tab) { return tab->id() == id; });
  return found == m_tabs.end() ? nullptr : *found;
}

UDFDocumentTab *UDFStudioViewModel::activeTab() const { return m_activeTabID ? tab(*m_activeTabID) : nullptr; }

int UDFStudioViewModel::dirtyTabCount() const {
  return static_cast<int>(std::count_if(m_tabs.begin(), m_tabs.end(), [](UDFDocumentTab *tab) { return tab->isDirty(); }));
}

void UDFStudioViewModel::setActiveEditorBridge(UDFEditorBridge *bridge) {
  if (m_bridge == bridge) {
    return;
  }
  disconnect(m_bridgeContent);
  disconnect(m_bridgeSelection);
  disconnect(m_bridgeReplaced);
  m_bridge = bridge;
  if (bridge != nullptr) {
    m_bridgeContent = connect(bridge, &UDFEditorBridge::contentChanged, this, &UDFStudioViewModel::handleEditorContentChanged);
    m_bridgeSelection =
        connect(bridge, &UDFEditorBridge::selectionChanged, this, &UDFStudioViewModel::handleSelectionStateChanged);
    m_bridgeReplaced = connect(bridge, &UDFEditorBridge::replacedAll, this, &UDFStudioViewModel::handleReplacedAll);
  }
}

// Flags.

void UDFStudioViewModel::setShowInspector(bool show) {
  if (m_showInspector != show) {
    m_showInspector = show;
    Q_EMIT inspectorChanged();
  }
}

void UDFStudioViewModel::setSelectedInspectorTab(UDFInspectorTab tab) {
  if (m_selectedInspectorTab != tab) {
    m_selectedInspectorTab = tab;
    Q_EMIT inspectorChanged();
  }
}

void UDFStudioViewModel::setShowFindBar(bool show) {
  if (m_showFindBar != show) {
    m_showFindBar = show;
    Q_EMIT findBarChanged();
  }
}

void UDFStudioViewModel::setFindQuery(const QString &query) {
  if (m_findQuery != query) {
    m_findQuery = query;
    Q_EMIT findQueryChanged();
  }
}

void UDFStudioViewModel::setReplaceQuery(const QString &query) {
  if (m_replaceQuery != query) {
    m_replaceQuery = query;
    Q_EMIT replaceQueryChanged();
  }
}

// Sheets.

void UDFStudioViewModel::present(UDFStudioPresentation::Sheet sheet, const QString &initialFolder) {
  if (sheet == UDFStudioPresentation::Sheet::none) {
    dismissPresentation();
    return;
  }
  if (m_sheetState != nullptr) {
    m_sheetState->deleteLater();
  }
  QString hubFolder;
  if (sheet == UDFStudioPresentation::Sheet::caseFolderHub) {
    hubFolder = initialFolder.isEmpty() ? std::exchange(m_pendingCaseFolder, QString()) : initialFolder;
  }
  m_presentation = {sheet, m_presentation.generation + 1};
  m_sheetState = new UDFSheetState(m_presentation, hubFolder, this);
  Q_EMIT presentationChanged();
}

void UDFStudioViewModel::dismissPresentation() {
  if (m_presentation.sheet == UDFStudioPresentation::Sheet::none) {
    return;
  }
  if (m_sheetState != nullptr) {
    m_sheetState->deleteLater();
  }
  m_sheetState = nullptr;
  // The generation stays counted: the next presentation is a new one.
  m_presentation.sheet = UDFStudioPresentation::Sheet::none;
  Q_EMIT presentationChanged();
}

void UDFStudioViewModel::dismissPresentation(quint64 generation) {
  if (m_presentation.generation == generation) {
    dismissPresentation();
  }
}

void UDFStudioViewModel::clearLastCompletedSummary() {
  m_lastCompletedSummary.reset();
  Q_EMIT lastCompletedChanged();
}

void UDFStudioViewModel::setBusyStatus(std::optional<QString> message) {
  m_busyStatusMessage = std::move(message);
  Q_EMIT busyStatusChanged();
}

void UDFStudioViewModel::setLastCompleted(const QString &summary, const QString &revealPath) {
  m_lastCompletedSummary = summary;
  m_lastCompletedRevealPath = revealPath;
  Q_EMIT lastCompletedChanged();
}

// Tabs.

UDFDocumentTab *UDFStudioViewModel::addTab(const QString &title, const QString &filePath, const UDFDocument &document,
                                           bool dirty) {
  auto *tab = new UDFDocumentTab(QUuid::createUuid(), title, filePath, document, dirty, this);
  appendTab(tab);
  return tab;
}

void UDFStudioViewModel::appendTab(UDFDocumentTab *tab) {
  m_tabs.push_back(tab);
  // A reload replaces the page, and the caret with it.
  connect(tab, &UDFDocumentTab::loadRevisionChanged, this, [this, tab] {
    if (activeTab() == tab) {
      publishSelectionState(UDFEditorSelectionState{});
    }
  });
  Q_EMIT tabsChanged();
}

void UDFStudioViewModel::setActiveTabID(std::optional<QUuid> id) {
  if (m_activeTabID != id) {
    m_activeTabID = id;
    // The page of the tab now shown is a fresh one without a caret: the formatting and the table
    // tools of the tab left must not stay on screen until the user clicks into it.
    publishSelectionState(UDFEditorSelectionState{});
    Q_EMIT activeTabChanged();
  }
}

QCoro::Task<bool> UDFStudioViewModel::leaveShownTab() {
  if (m_bridge == nullptr) {
    co_return true;
  }
  const std::optional<UDFEditorPageIdentity> page = m_bridge->readyPage();
  if (!page) {
    co_return true;
  }
  const EditorSync sync = co_await syncTabFromEditor(page->tabID);
  if (sync == EditorSync::failed) {
    reportSnapshotFailure();
    co_return false;
  }
  co_return true;
}

QCoro::Task<bool> UDFStudioViewModel::activateTab(QUuid id) {
  if (tab(id) == nullptr) {
    co_return false;
  }
  if (m_activeTabID == id) {
    co_return true;
  }
  const bool left = co_await leaveShownTab();
  if (!left) {
    co_return false;
  }
  // The tab may have been closed while the page answered.
  if (tab(id) == nullptr) {
    co_return false;
  }
  setActiveTabID(id);
  co_return true;
}

QCoro::Task<UDFStudioViewModel::EditorSync> UDFStudioViewModel::syncActiveDocumentFromEditor() {
  if (!m_activeTabID) {
    co_return EditorSync::nothingToPull;
  }
  const EditorSync sync = co_await syncTabFromEditor(*m_activeTabID);
  co_return sync;
}

QCoro::Task<bool> UDFStudioViewModel::pullActiveDocument() {
  if (!m_activeTabID) {
    co_return true;
  }
  const bool pulled = co_await pullBeforeReading(*m_activeTabID);
  co_return pulled;
}

QCoro::Task<UDFStudioViewModel::EditorSync> UDFStudioViewModel::syncTabFromEditor(QUuid id) {
  QPointer<UDFDocumentTab> target = tab(id);
  QPointer<UDFEditorBridge> bridge = m_bridge.data();
  if (target == nullptr || bridge == nullptr) {
    co_return EditorSync::nothingToPull;
  }
  const std::optional<UDFEditorPageIdentity> page = bridge->readyPage();
  const int revision = target->loadRevision();
  // Only the page built from this very tab and revision speaks for it.
  if (!page || page->tabID != id || page->loadRevision != revision) {
    co_return EditorSync::nothingToPull;
  }
  // Blocks the user left alone come from the document the page was built from, so a save
  // after a few keystrokes sends those few blocks only.
  QCoro::Task<std::optional<QString>> changedPull = awaitPagePull(bridge->captureChangedBlocksJSON(), target, revision);
  const std::optional<QString> json = co_await std::move(changedPull);
  if (!json || target == nullptr) {
    co_return EditorSync::failed;
  }
  const std::optional<UDFEditorLoadedPage> loaded = bridge != nullptr ? bridge->loadedPage() : std::nullopt;
  QCoro::Task<Applied> changedApply = applyOnWorker(*json, target->sharedDocument(), loaded);
  Applied applied = co_await std::move(changedApply);
  if (target == nullptr || tab(id) != target || target->loadRevision() != revision) {
    co_return EditorSync::failed;
  }
  if (!applied && applied.error().needsFullSnapshot) {
    // The page named blocks of a load that is not the one at hand: it states every block.
    if (bridge == nullptr || bridge->readyPage() != page) {
      co_return EditorSync::failed;
    }
    QCoro::Task<std::optional<QString>> fullPull = awaitPagePull(bridge->captureSnapshotJSON(), target, revision);
    const std::optional<QString> full = co_await std::move(fullPull);
    if (!full || target == nullptr) {
      co_return EditorSync::failed;
    }
    QCoro::Task<Applied> fullApply = applyOnWorker(*full, target->sharedDocument(), std::nullopt);
    applied = co_await std::move(fullApply);
    if (target == nullptr || tab(id) != target || target->loadRevision() != revision) {
      co_return EditorSync::failed;
    }
  }
  if (!applied) {
    m_logger->log(VelkLogLevel::error, QStringLiteral("editor"),
                  QStringLiteral("Editor snapshot decode failed: ") + applied.error().description);
    co_return EditorSync::failed;
  }
  target->setDocumentFromEditor(std::move(applied->document));
  target->setLiveCounts(applied->stats.wordCount, applied->stats.characterCount);
  co_return EditorSync::applied;
}

QCoro::Task<UDFStudioViewModel::Applied> UDFStudioViewModel::applyOnWorker(QString json, std::shared_ptr<const UDFDocument> base,
                                                                           std::optional<UDFEditorLoadedPage> loaded) {
  // Stored before it is awaited: GCC destroys temporaries of a co_await operand twice.
  UDFTakenFuture applying(QtConcurrent::run(applySnapshot, std::move(json), std::move(base), std::move(loaded)));
  co_return co_await applying;
}

QCoro::Task<std::optional<QString>> UDFStudioViewModel::awaitPagePull(QFuture<std::optional<QString>> pull,
                                                                      QPointer<UDFDocumentTab> target, int revision) {
  const std::optional<QString> json = co_await std::move(pull);
  if (target == nullptr || target->loadRevision() != revision) {
    co_return std::nullopt;
  }
  if (!json) {
    m_logger->log(VelkLogLevel::error, QStringLiteral("editor"), QStringLiteral("Editor snapshot missing"));
  }
  co_return json;
}

QCoro::Task<bool> UDFStudioViewModel::pullBeforeReading(QUuid id) {
  const EditorSync sync = co_await syncTabFromEditor(id);
  if (sync == EditorSync::failed) {
    reportSnapshotFailure();
    co_return false;
  }
  co_return true;
}

void UDFStudioViewModel::reportSnapshotFailure() {
  showToast(t(QStringLiteral("The editor page could not be read; nothing was changed."),
              QStringLiteral("Düzenleyici sayfası okunamadı; hiçbir şey değiştirilmedi.")),
            true);
}

void UDFStudioViewModel::handleEditorContentChanged(const UDFEditorPageIdentity &page, qint64 wordCount,
                                                    qint64 charCount) {
  UDFDocumentTab *target = tab(page.tabID);
  if (target == nullptr || target->loadRevision() != page.loadRevision) {
    return;
  }
  target->notePageEdit();
  target->setDirty(true);
  target->setLiveCounts(wordCount, charCount);
}

void UDFStudioViewModel::handleSelectionStateChanged(const UDFEditorPageIdentity &page,
                                                     const UDFEditorSelectionState &state) {
  const UDFDocumentTab *shown = activeTab();
  if (shown == nullptr || shown->id() != page.tabID || shown->loadRevision() != page.loadRevision) {
    return;
  }
  publishSelectionState(state);
}

void UDFStudioViewModel::publishSelectionState(const UDFEditorSelectionState &state) {
  if (state == m_selectionState) {
    return;
  }
  m_selectionState = state;
  Q_EMIT selectionStateChanged();
}

void UDFStudioViewModel::handleReplacedAll(const UDFEditorPageIdentity &page, qint64 count) {
  if (m_activeTabID != page.tabID) {
    return;
  }
  if (count == 0) {
    showToast(t(QStringLiteral("Nothing was found to replace."), QStringLiteral("Değiştirilecek bir eşleşme bulunamadı.")),
              false);
    return;
  }
  const QString number = QString::number(count);
  showToast(
      t(QStringLiteral("Replaced ") + number + (count == 1 ? QStringLiteral(" occurrence.") : QStringLiteral(" occurrences.")),
        number + QStringLiteral(" yer değiştirildi.")),
      false);
}

void UDFStudioViewModel::closeTabImmediately(const QUuid &id) {
  const auto found = std::find_if(m_tabs.begin(), m_tabs.end(), [&id](UDFDocumentTab *tab) { return tab->id() == id; });
  if (found == m_tabs.end()) {
    return;
  }
  const auto index = static_cast<size_t>(found - m_tabs.begin());
  UDFDocumentTab *closed = *found;
  m_tabs.erase(found);
  Q_EMIT tabsChanged();
  if (m_activeTabID == id) {
    if (m_tabs.empty()) {
      setActiveTabID(std::nullopt);
    } else {
      setActiveTabID(m_tabs[std::min(index, m_tabs.size() - 1)]->id());
    }
  }
  closed->deleteLater();
}

void UDFStudioViewModel::showToast(const QString &message, bool isError) {
  m_toastTimer.stop();
  m_toastMessage = isError ? failureText(message) : message;
  m_toastIsError = isError;
  m_toastTimer.start();
  Q_EMIT toastChanged();
}

QString UDFStudioViewModel::failureText(const QString &description) const {
  return UDFSystemErrorText::inLanguage(description, m_language);
}

void UDFStudioViewModel::revealInFileManager(const QString &path) {
  if (path.isEmpty() || !m_fileRevealer) {
    return;
  }
  QPointer<UDFStudioViewModel> self(this);
  const QString name = QFileInfo(path).fileName();
  m_fileRevealer(path, [self, name] {
    if (self != nullptr) {
      self->showToast(
          self->t(QStringLiteral("Could not show “") + name + QStringLiteral("”: no file manager answered."),
                  QStringLiteral("“") + name + QStringLiteral("” gösterilemedi: yanıt veren bir dosya yöneticisi yok.")),
          true);
    }
  });
}

void UDFStudioViewModel::openInBrowser(const QUrl &url) {
  if (!url.isValid() || !m_urlOpener) {
    return;
  }
  QPointer<UDFStudioViewModel> self(this);
  const QString address = url.toString(QUrl::RemoveQuery);
  m_urlOpener(url, [self, address] {
    if (self != nullptr) {
      self->showToast(self->t(QStringLiteral("Could not open ") + address + QStringLiteral(": no web browser answered."),
                              address + QStringLiteral(" açılamadı: yanıt veren bir web tarayıcısı yok.")),
                      true);
    }
  });
}

QFuture<int> UDFStudioViewModel::askAlert(const UDFStudioPrompts::Alert &alert) {
  return m_prompts != nullptr ? m_prompts->askAlert(alert) : QtFuture::makeReadyFuture(UDFStudioPrompts::kAlertClosed);
}

QString UDFStudioViewModel::panelFolder() const {
  const UDFDocumentTab *shown = activeTab();
  if (shown != nullptr && !shown->filePath().isEmpty()) {
    return QFileInfo(shown->filePath()).absolutePath();
  }
  return m_lastPanelFolder;
}

void UDFStudioViewModel::rememberPanelFolder(const QString &chosenPath) {
  if (!chosenPath.isEmpty()) {
    m_lastPanelFolder = QFileInfo(chosenPath).absolutePath();
  }
}

QFuture<QStringList> UDFStudioViewModel::askOpenFiles(const UDFStudioPrompts::FilePanel &panel) {
  if (m_prompts == nullptr) {
    return QtFuture::makeReadyFuture(QStringList{});
  }
  UDFStudioPrompts::FilePanel starting = panel;
  starting.directory = panelFolder();
  return m_prompts->askOpenFiles(starting).then(this, [this](QStringList chosen) {
    rememberPanelFolder(chosen.value(0));
    return chosen;
  });
}

QFuture<std::optional<QString>> UDFStudioViewModel::askFolder(const UDFStudioPrompts::FolderPanel &panel) {
  if (m_prompts == nullptr) {
    return QtFuture::makeReadyFuture(std::optional<QString>{});
  }
  UDFStudioPrompts::FolderPanel starting = panel;
  if (starting.startFolder.isEmpty()) {
    starting.startFolder = panelFolder();
  }
  return m_prompts->askFolder(starting).then(this, [this](std::optional<QString> chosen) {
    rememberPanelFolder(chosen.value_or(QString()));
    return chosen;
  });
}

QFuture<std::optional<QString>> UDFStudioViewModel::askSaveFile(const UDFStudioPrompts::FilePanel &panel) {
  if (m_prompts == nullptr) {
    return QtFuture::makeReadyFuture(std::optional<QString>{});
  }
  UDFStudioPrompts::FilePanel starting = panel;
  starting.directory = panelFolder();
  return m_prompts->askSaveFile(starting).then(this, [this](std::optional<QString> chosen) {
    rememberPanelFolder(chosen.value_or(QString()));
    return chosen;
  });
}
