// SPDX-License-Identifier: LicenseRef-Proprietary
// State, tabs, the page's content and messages, and the toast.
#include "app/studio/UDFStudioViewModel.h"

#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFSystemErrorText.h"
#include "app/studio/UDFTakenFuture.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/foundation/VelkAppLogger.h"
#include "kit/foundation/VelkDesktopLaunch.h"
#include "kit/foundation/VelkFileManagerReveal.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <utility>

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
      m_fileRevealer(VelkFileManagerReveal::reveal), m_urlOpener(VelkDesktopLaunch::openUrl),
      m_toast(std::make_unique<UDFStudioToast>([this] { return m_language; })), m_activity(std::make_unique<UDFStudioActivity>()),
      m_documentOperations(std::make_unique<UDFDocumentOperations>(*this)) {
  m_settings = m_store->loadSettings();
  m_recentDocuments = m_store->loadRecents();
  m_zoomPercent = static_cast<int>(m_settings.defaultZoomPercent);
  m_darkPaperMode = m_settings.darkPaperReadingMode;
  m_showInspector = m_settings.showInspectorByDefault;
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

// Tabs.

UDFDocumentTab *UDFStudioViewModel::addTab(const QString &title, const QString &filePath, const UDFDocument &document,
                                           bool dirty) {
  auto *tab = new UDFDocumentTab(QUuid::createUuid(), title, filePath, document, dirty, this);
  appendTab(tab);
  return tab;
}

QCoro::Task<bool> UDFStudioViewModel::addDocumentTab(QString title, UDFDocument document) {
  QPointer<UDFStudioViewModel> self(this);
  const EditorSync leaving = co_await syncActiveDocumentFromEditor(shownPageTabID());
  if (self == nullptr) {
    co_return false;
  }
  UDFDocumentTab *added = addTab(title, {}, document, true);
  const bool shown = leaving != EditorSync::failed;
  if (shown) {
    setActiveTabID(added->id());
  }
  co_return shown;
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

std::optional<QUuid> UDFStudioViewModel::shownPageTabID() const {
  if (m_bridge == nullptr) {
    return std::nullopt;
  }
  const std::optional<UDFEditorPageIdentity> page = m_bridge->readyPage();
  return page ? std::optional<QUuid>(page->tabID) : std::nullopt;
}

QCoro::Task<bool> UDFStudioViewModel::activateTab(QUuid id) {
  if (tab(id) == nullptr) {
    co_return false;
  }
  if (m_activeTabID == id) {
    co_return true;
  }
  const EditorSync left = co_await syncActiveDocumentFromEditor(shownPageTabID());
  if (left == EditorSync::failed) {
    co_return false;
  }
  // The tab may have been closed while the page answered.
  if (tab(id) == nullptr) {
    co_return false;
  }
  setActiveTabID(id);
  co_return true;
}

QCoro::Task<UDFStudioViewModel::EditorSync> UDFStudioViewModel::syncActiveDocumentFromEditor(std::optional<QUuid> id,
                                                                                             SyncFailureReport report) {
  const std::optional<QUuid> pulled = id ? id : m_activeTabID;
  if (!pulled) {
    co_return EditorSync::nothingToPull;
  }
  QPointer<UDFStudioViewModel> self(this);
  const EditorSync sync = co_await applyPageToTab(*pulled);
  if (sync == EditorSync::failed && report == SyncFailureReport::toast && self != nullptr) {
    m_toast->showToast(unreadablePageText(), true);
  }
  co_return sync;
}

QString UDFStudioViewModel::unreadablePageText() const {
  return t(QStringLiteral("The editor page could not be read; nothing was changed."),
           QStringLiteral("Düzenleyici sayfası okunamadı; hiçbir şey değiştirilmedi."));
}

QCoro::Task<UDFStudioViewModel::EditorSync> UDFStudioViewModel::applyPageToTab(QUuid id) {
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
    m_toast->showToast(
        t(QStringLiteral("Nothing was found to replace."), QStringLiteral("Değiştirilecek bir eşleşme bulunamadı.")), false);
    return;
  }
  const QString number = QString::number(count);
  m_toast->showToast(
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
      self->toast().showToast(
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
      self->toast().showToast(self->t(QStringLiteral("Could not open ") + address + QStringLiteral(": no web browser answered."),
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
