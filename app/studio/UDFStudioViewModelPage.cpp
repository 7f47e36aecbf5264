// SPDX-License-Identifier: LicenseRef-Proprietary
// The page's content pulled into the model, and the page's messages.
#include "app/studio/UDFStudioViewModel.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/studio/UDFTakenFuture.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "kit/foundation/VelkAppLogger.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <utility>

namespace {

// A page's snapshot applied to its tab's document, with the counts of the result.
struct AppliedSnapshot {
  UDFDocument document;
  UDFDocumentStats stats;
};
using Applied = UDFResult<AppliedSnapshot, UDFSnapshotDecodeError>;

// Runs on a worker, so it takes only values and a shared document and never touches the tab. An
// empty `loaded` reaches the codec as a null pointer, which is how the full pull in applyPageToTab
// calls it. On a decode error the result holds that error and no document.
Applied applySnapshot(const QString &json, const std::shared_ptr<const UDFDocument> &base,
                      const std::optional<UDFEditorLoadedPage> &loaded) {
  auto document = UDFEditorBridgeCodec::apply(json, *base, loaded ? &*loaded : nullptr);
  if (!document) {
    return document.error();
  }
  AppliedSnapshot snapshot{std::move(document).value(), {}};
  // Counted from the document in its new place, because the result it came from has been moved
  // out; doing it here also keeps the counting off the caller's thread.
  snapshot.stats = snapshot.document.stats();
  return snapshot;
}

// Applies a snapshot on a worker.
QCoro::Task<Applied> applyOnWorker(QString json, std::shared_ptr<const UDFDocument> base,
                                   std::optional<UDFEditorLoadedPage> loaded) {
  // Stored before it is awaited: GCC destroys temporaries of a co_await operand twice.
  UDFTakenFuture applying(QtConcurrent::run(applySnapshot, std::move(json), std::move(base), std::move(loaded)));
  co_return co_await applying;
}

// One pull from the page for the tab at `revision`; nothing when the page gave nothing or the
// tab closed or reloaded while it was awaited.
QCoro::Task<std::optional<QString>> awaitPagePull(QFuture<std::optional<QString>> pull, QPointer<UDFDocumentTab> target,
                                                  int revision, std::shared_ptr<VelkAppLogger> logger) {
  // The parameters are taken by value so that they live in the coroutine's frame until the page
  // answers.
  const std::optional<QString> json = co_await std::move(pull);
  // An answer asked for at revision 3 is dropped if the tab has another revision by now: it speaks
  // of blocks of a load that is gone. This return comes before the log below, so a closed or
  // reloaded tab is not reported as a missing snapshot.
  if (target == nullptr || target->loadRevision() != revision) {
    co_return std::nullopt;
  }
  if (!json) {
    logger->log(VelkLogLevel::error, QStringLiteral("editor"), QStringLiteral("Editor snapshot missing"));
  }
  co_return json;
}

}

// Empty both without a bridge and while the bridge has no ready page, so callers cannot tell the
// two apart.
std::optional<QUuid> UDFStudioViewModel::shownPageTabID() const {
  if (m_bridge == nullptr) {
    return std::nullopt;
  }
  const std::optional<UDFEditorPageIdentity> page = m_bridge->readyPage();
  return page ? std::optional<QUuid>(page->tabID) : std::nullopt;
}

QCoro::Task<UDFStudioViewModel::EditorSync> UDFStudioViewModel::syncActiveDocumentFromEditor(std::optional<QUuid> id,
                                                                                             SyncFailureReport report) {
  // Fixed before the first await, so switching tabs during the pull does not change which tab is
  // read.
  const std::optional<QUuid> pulled = id ? id : m_activeTabID;
  if (!pulled) {
    co_return EditorSync::nothingToPull;
  }
  QPointer<UDFStudioViewModel> self(this);
  const EditorSync sync = co_await applyPageToTab(*pulled);
  // The view model may be destroyed while the page is awaited, so `self` is checked before m_toast
  // is touched. nothingToPull is no failure and shows no toast.
  if (sync == EditorSync::failed && report == SyncFailureReport::toast && self != nullptr) {
    m_toast->showToast(unreadablePageText(), true);
  }
  co_return sync;
}

QString UDFStudioViewModel::unreadablePageText() const {
  return t(QStringLiteral("The editor page could not be read; nothing was changed."),
           QStringLiteral("Düzenleyici sayfası okunamadı; hiçbir şey değiştirilmedi."));
}

// Without an id it asks whichever page is ready; with one it asks only if that tab's page is the
// ready one. The answer travels with the identity read before the await, so
// handleEditorContentHeard can reject it if the tab was reloaded meanwhile.
QCoro::Task<void> UDFStudioViewModel::hearShownPage(std::optional<QUuid> id) {
  QPointer<UDFEditorBridge> bridge = m_bridge.data();
  if (bridge == nullptr) {
    co_return;
  }
  const std::optional<UDFEditorPageIdentity> page = bridge->readyPage();
  if (!page || (id && page->tabID != *id)) {
    co_return;
  }
  QPointer<UDFStudioViewModel> self(this);
  QFuture<std::optional<UDFEditorContentState>> asking = bridge->captureContentState();
  const std::optional<UDFEditorContentState> state = co_await std::move(asking);
  if (self != nullptr && state) {
    handleEditorContentHeard(*page, *state);
  }
}

// A state that is not `edited` changes neither the dirty flag nor the counts here; tellPageSaved
// deals with that case itself, by clearing the flag.
void UDFStudioViewModel::handleEditorContentHeard(const UDFEditorPageIdentity &page, const UDFEditorContentState &state) {
  UDFDocumentTab *target = tab(page.tabID);
  if (target == nullptr || target->loadRevision() != page.loadRevision || !state.edited) {
    return;
  }
  // Not an edit after a pull: what the page had when it answered is in any pull made after.
  target->setDirty(state.modified);
  target->setLiveCounts(state.words, state.chars);
}

// Brings the tab's document up to date with its page: hear the page's state, pull the changed
// blocks, decode them on a worker, pull everything if the codec asks for it, then store the
// result. The tab can close or reload during each await, so its pointer and revision are checked
// again afterwards. The document is replaced only at the end, so a failed pull leaves it as it
// was.
QCoro::Task<UDFStudioViewModel::EditorSync> UDFStudioViewModel::applyPageToTab(QUuid id) {
  QPointer<UDFDocumentTab> target = tab(id);
  QPointer<UDFEditorBridge> bridge = m_bridge.data();
  if (target == nullptr || bridge == nullptr) {
    co_return EditorSync::nothingToPull;
  }
  // The page is left or read for the tab: its tab learns first whether it holds edits, keys
  // typed just before included.
  co_await hearShownPage(id);
  if (target == nullptr || bridge == nullptr) {
    co_return EditorSync::nothingToPull;
  }
  // Read after the await above, so the identity and revision that the later checks compare with
  // are those in force when the pull starts.
  const std::optional<UDFEditorPageIdentity> page = bridge->readyPage();
  const int revision = target->loadRevision();
  // Only the page built from this very tab and revision speaks for it.
  if (!page || page->tabID != id || page->loadRevision != revision) {
    co_return EditorSync::nothingToPull;
  }
  // Blocks the user left alone come from the document the page was built from, so a save
  // after a few keystrokes sends those few blocks only.
  QCoro::Task<std::optional<QString>> changedPull = awaitPagePull(bridge->captureChangedBlocksJSON(), target, revision, m_logger);
  const std::optional<QString> json = co_await std::move(changedPull);
  // An empty answer here means that the page gave nothing, or that the tab closed or reloaded
  // while waiting.
  if (!json || target == nullptr) {
    co_return EditorSync::failed;
  }
  const std::optional<UDFEditorLoadedPage> loaded = bridge != nullptr ? bridge->loadedPage() : std::nullopt;
  // The shared pointer keeps the base document alive on the worker even if the tab is closed
  // during the decode.
  QCoro::Task<Applied> changedApply = applyOnWorker(*json, target->sharedDocument(), loaded);
  Applied applied = co_await std::move(changedApply);
  // A QPointer turns null only once the object is destroyed; comparing with tab(id) also catches a
  // tab that has left the list but still exists.
  if (target == nullptr || tab(id) != target || target->loadRevision() != revision) {
    co_return EditorSync::failed;
  }
  if (!applied && applied.error().needsFullSnapshot) {
    // The page named blocks of a load that is not the one at hand: it states every block.
    if (bridge == nullptr || bridge->readyPage() != page) {
      // Another page or revision is ready by now, and its snapshot would not be this tab's
      // content.
      co_return EditorSync::failed;
    }
    QCoro::Task<std::optional<QString>> fullPull = awaitPagePull(bridge->captureSnapshotJSON(), target, revision, m_logger);
    const std::optional<QString> full = co_await std::move(fullPull);
    if (!full || target == nullptr) {
      co_return EditorSync::failed;
    }
    // No loaded page is passed, since a full snapshot has no block to fetch from one.
    QCoro::Task<Applied> fullApply = applyOnWorker(*full, target->sharedDocument(), std::nullopt);
    applied = co_await std::move(fullApply);
    if (target == nullptr || tab(id) != target || target->loadRevision() != revision) {
      co_return EditorSync::failed;
    }
  }
  // Reached with a first error that a full snapshot would not cure, or with any error of the
  // second decode; there is no third pull.
  if (!applied) {
    m_logger->log(VelkLogLevel::error, QStringLiteral("editor"),
                  QStringLiteral("Editor snapshot decode failed: ") + applied.error().description);
    co_return EditorSync::failed;
  }
  target->setDocumentFromEditor(std::move(applied->document));
  // Only the document was moved out above, so the counts made on the worker are still there to
  // read.
  target->setLiveCounts(applied->stats.wordCount, applied->stats.characterCount);
  co_return EditorSync::applied;
}

// Applies to the page's own tab, active or not. notePageEdit is what sets this apart from
// handleEditorContentHeard: saveTab compares pageEdits() with the value it took before its pull,
// so an edit reported while the file is written leaves the tab dirty.
void UDFStudioViewModel::handleEditorContentChanged(const UDFEditorPageIdentity &page, qint64 wordCount, qint64 charCount,
                                                    bool modified) {
  UDFDocumentTab *target = tab(page.tabID);
  if (target == nullptr || target->loadRevision() != page.loadRevision) {
    return;
  }
  target->notePageEdit();
  target->setDirty(modified);
  target->setLiveCounts(wordCount, charCount);
}

// The revision must match as well as the id, or a message sent before a reload would pass for one
// from the page now shown.
bool UDFStudioViewModel::isActivePage(const UDFEditorPageIdentity &page) const {
  const UDFDocumentTab *shown = activeTab();
  return shown != nullptr && shown->id() == page.tabID && shown->loadRevision() == page.loadRevision;
}

void UDFStudioViewModel::handleSelectionStateChanged(const UDFEditorPageIdentity &page, const UDFEditorSelectionState &state) {
  // There is one selection state for the whole window, so a page that is not the active one must
  // not overwrite it.
  if (isActivePage(page)) {
    publishSelectionState(state);
  }
}

void UDFStudioViewModel::handleSheetFitted(const UDFEditorPageIdentity &page, double scale) {
  if (isActivePage(page)) {
    m_viewState->setSheetFit(scale);
  }
}

// An equal state emits nothing. The new state is stored before the signal, so a slot that reads it
// back gets the new one.
void UDFStudioViewModel::publishSelectionState(const UDFEditorSelectionState &state) {
  if (state == m_selectionState) {
    return;
  }
  m_selectionState = state;
  Q_EMIT selectionStateChanged();
}

// Only the tab is compared, not the revision, so the count is still told if that tab was reloaded
// in between.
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
  // English needs the singular for 1, "Replaced 1 occurrence." against "Replaced 3 occurrences.";
  // the Turkish wording is the same for both.
  m_toast->showToast(
      t(QStringLiteral("Replaced ") + number + (count == 1 ? QStringLiteral(" occurrence.") : QStringLiteral(" occurrences.")),
        number + QStringLiteral(" yer değiştirildi.")),
      false);
}

// Unlike handleReplacedAll, a count of zero stays silent.
void UDFStudioViewModel::handlePicturesLeftOut(const UDFEditorPageIdentity &page, qint64 count) {
  if (m_activeTabID != page.tabID || count <= 0) {
    return;
  }
  const QString number = QString::number(count);
  m_toast->showToast(t(count == 1
                           ? QStringLiteral("1 picture was left out: the clipboard held only its address, not the picture.")
                           : number + QStringLiteral(" pictures were left out: the clipboard held only their addresses, not "
                                                     "the pictures."),
                       number + QStringLiteral(" resim eklenmedi: panoda resmin kendisi değil, yalnızca adresi vardı.")),
                     false);
}
