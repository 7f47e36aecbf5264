// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorContentState.h"
#include "app/editor/UDFEditorInputHold.h"
#include "app/editor/UDFEditorSelectionState.h"
#include "core/render/UDFEditorLoadedPage.h"

#include <QFuture>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QWebEngineView>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The bridge between the editor page and the application: it runs each command as one script
// call, pulls the page's snapshot, prints the page and turns the page's messages into signals.
// It owns no document and never reads the page's markup itself; another program's markup the
// page pastes ("pasteHTML", UDFEditorPasteRequest) it has the core read on a worker, and hands
// the blocks back to the page in one script call.
class UDFEditorWebViewController : public QObject {
  Q_OBJECT
public:
  // A snapshot not answered within this time counts as none (the time the page spends copying
  // aside: it answers once the copy is done).
  static constexpr std::chrono::milliseconds kSnapshotTimeout{10000};
  // How long after the page's copy the clipboard may take to hold what it wrote.
  static constexpr std::chrono::milliseconds kClipboardCatchUp{10000};
  // How long keys wait for the page to know it has the keyboard.
  static constexpr std::chrono::milliseconds kFocusWait{1000};
  // How long keys wait for a command's answer; a longer command has begun by then, and keys
  // sent after it wait in the renderer behind it.
  static constexpr std::chrono::milliseconds kCommandWait{2000};

  explicit UDFEditorWebViewController(QObject *parent = nullptr);
  ~UDFEditorWebViewController() override;

  // The web view whose page the controller drives; the controller follows its page's loads
  // and renderer. Without a web view commands, snapshots and printing do nothing.
  void setWebView(QWebEngineView *webView);
  QWebEngineView *webView() const { return m_webView; }

  // Runs the command's script without waiting; its errors are ignored, and its result too but
  // for Replace All's count, which comes as replacedAll. A command of the user's waits with the
  // keys while input is held, and the keys after it wait for its answer (at most kCommandWait).
  void execute(const UDFEditorCommand &command);

  // Keys, pastes and the user's commands for the page wait while `reason` stands, and reach the
  // page in the order they came once no reason is left (UDFEditorInputHold): none goes to a page
  // on its way out.
  void holdInput(UDFEditorInputHold::Reason reason);
  void releaseInput(UDFEditorInputHold::Reason reason);
  bool isHoldingInput() const { return m_hold.isHolding(); }
  // What the user asks of the page besides keys (an Edit menu action, Select All): done now, or
  // in its turn with the keys held.
  void runAsInput(std::function<void()> input);
  // Gives the view the keyboard; keys wait until its page knows it has it.
  void giveKeyboardToPage();
  // The held input goes nowhere: no page is in front to take it.
  void dropHeldInput() { m_hold.drop(); }
  // Whether the page copies: from its word that a copy starts until the clipboard holds what it
  // wrote. Keys and pastes wait meanwhile, so that a paste pastes what is being copied.
  bool isCopying() const { return m_copy.has_value(); }

  // The page's snapshot JSON, or nothing: resolved exactly once, with the script's answer
  // when it is a non-empty string, else with nothing; also with nothing when a new load
  // starts, the renderer dies or kSnapshotTimeout passes first.
  QFuture<std::optional<QString>> captureSnapshotJSON();
  // The same, except that blocks unchanged since the load may be named instead of stated;
  // such a snapshot is applied together with loadedPage(). Resolved like captureSnapshotJSON.
  QFuture<std::optional<QString>> captureChangedBlocksJSON();

  // What the page says of its content now, once it has seen every key the view handed it before
  // this call: key events and scripts reach the page on separate channels, and a key typed just
  // before a shortcut that closes the document may come after the script that asks. Keys the
  // page has not seen within kKeysCatchUp (a renderer busy on a loaded machine takes a while) are
  // taken as never coming. Resolved exactly once;
  // with nothing when the page does not answer (as captureSnapshotJSON).
  QFuture<std::optional<UDFEditorContentState>> captureContentState();
  static constexpr std::chrono::milliseconds kKeysCatchUp{3000};
  // Whether the page was handed keys that no answer of it has covered yet, or keys wait for it:
  // it may hold edits that the application has not heard of.
  bool holdsUnheardKeys() const { return m_keysHeard < m_keysSent || m_hold.holdsInput(); }

  // A message posted by the page at `page` (its address). Only the page the view shows now
  // speaks: a page on its way out, whose tab was pulled before it was left, says nothing more.
  // Bodies of another shape are ignored.
  void receiveMessage(const QString &name, const QJsonValue &body, const QUrl &page);

  // The document the live page was built from, with the stamp written into that page;
  // set by the web view with every load.
  const std::optional<UDFEditorLoadedPage> &loadedPage() const { return m_loadedPage; }
  void setLoadedPage(std::optional<UDFEditorLoadedPage> page);

  // What the live page shows.
  std::optional<QUuid> loadedTabID;
  int loadedRevision = -1;
  int appliedZoom = 100;
  bool appliedDarkPaper = false;

Q_SIGNALS:
  // `modified`: false when the content is again what the file holds.
  void contentChanged(qint64 wordCount, qint64 charCount, bool modified);
  void selectionChanged(const UDFEditorSelectionState &state);
  // How many places a Replace All command replaced.
  void replacedAll(qint64 count);
  // How many pictures a paste left out: the clipboard held only their addresses, or they were no
  // picture the document shows.
  void picturesLeftOut(qint64 count);
  // The share of the chosen zoom that the page draws its sheet at: below 1 while the page is
  // narrower than the sheet, which it then fits to its width.
  void sheetFitted(double scale);
  // The page's answer when it was asked after a pause in the typing, for an edited page.
  void contentHeard(const UDFEditorContentState &state);
  // A copy in the page started or ended (isCopying).
  void copyingChanged(bool copying);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct PendingSnapshot;
  struct PendingContentState;
  // A copy under way: whether the page has said it is done and the clipboard has changed since.
  struct Copy {
    bool pageDone = false;
    bool clipboardChanged = false;
  };

  void resolvePendingSnapshots();
  void armSnapshotTimeout(const std::shared_ptr<PendingSnapshot> &pending);
  void followCopy(bool done, bool wrote);
  void noteClipboardChanged();
  void endCopy();
  // The address of the page the view shows now (or loads to show); empty before any.
  QUrl shownPageUrl() const;
  void executeNow(const UDFEditorCommand &command);
  void answered(const UDFEditorCommand &command, const QVariant &result, quint64 commandNumber);
  // Hands the held input to the page while nothing holds it.
  void handOnHeldInput();
  void handKeyOn(QEvent &event);
  void askContentState(const std::shared_ptr<PendingContentState> &pending);
  void watchForKeys(QObject *child);
  // Keys wait until the page's document says it has the focus, or kFocusWait has passed.
  void awaitPageFocus();
  // Follows the window the view stands in, for the keys it receives while no widget has the
  // keyboard.
  void watchWindow();
  bool takeKeyWithoutFocus(const QEvent &event);
  void noteKeySent();
  // Asks the page after a pause in the typing, so that the keys it was handed do not stay
  // unheard.
  void hearAfterTyping();
  void readPastedHTML(const QJsonValue &body);
  QFuture<std::optional<QString>> captureJSON(const QString &script);
  // Appends the next piece of a snapshot the page keeps under `pull`, until `length`.
  void pullSnapshotPiece(const std::shared_ptr<PendingSnapshot> &pending, quint64 pull, qsizetype length,
                         const std::shared_ptr<QString> &text);

  QPointer<QWebEngineView> m_webView;
  QPointer<QWidget> m_window;
  std::vector<std::shared_ptr<PendingSnapshot>> m_pendingSnapshots;
  quint64 m_snapshotPulls = 0;
  std::optional<UDFEditorLoadedPage> m_loadedPage;
  // Keys handed to the live page since it started loading, and how many of them its answers
  // have covered.
  qint64 m_keysSent = 0;
  qint64 m_keysHeard = 0;
  QTimer m_typingPause;
  UDFEditorInputHold m_hold;
  std::optional<Copy> m_copy;
  QTimer m_clipboardCatchUp;
  QTimer m_focusWait;
  QTimer m_commandWait;
  // Counts the commands sent; keys wait for the answer of the last one.
  quint64 m_commandsSent = 0;
  // Counts the page's loads and renderer losses: a paste read for a page that has gone since is
  // not handed to the next.
  quint64 m_pageGeneration = 0;
  QMetaObject::Connection m_loadStarted;
  QMetaObject::Connection m_rendererGone;
};
