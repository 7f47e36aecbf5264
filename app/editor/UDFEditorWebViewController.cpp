// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorWebViewController.h"

#include "app/editor/UDFEditorMessages.h"
#include "app/editor/UDFEditorPageScheme.h"
#include "app/editor/UDFEditorPasteRequest.h"
#include "base/UDFFutures.h"
#include "base/UDFWorkerRelease.h"
#include "core/convert/html/UDFHTMLPaste.h"
#include "core/convert/html/UDFHTMLPictures.h"

#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPromise>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <QtConcurrent>

#include <algorithm>
#include <iterator>

struct UDFEditorWebViewController::PendingSnapshot {
  QPromise<std::optional<QString>> promise;
  bool resolved = false;

  void resolve(std::optional<QString> value) {
    if (resolved) {
      return;
    }
    resolved = true;
    promise.addResult(std::move(value));
    promise.finish();
  }
};

// An answer about the page's content: resolved exactly once, with nothing when it is dropped
// unanswered.
struct UDFEditorWebViewController::PendingContentState {
  QPromise<std::optional<UDFEditorContentState>> promise;
  // The keys handed to the page before it was asked, and how long it may take to see them.
  qint64 keysSent = 0;
  QDeadlineTimer catchUp;
  bool resolved = false;

  PendingContentState() = default;
  PendingContentState(const PendingContentState &) = delete;
  PendingContentState &operator=(const PendingContentState &) = delete;
  ~PendingContentState() { resolve(std::nullopt); }

  void resolve(std::optional<UDFEditorContentState> value) {
    if (resolved) {
      return;
    }
    resolved = true;
    promise.addResult(std::move(value));
    promise.finish();
  }
};

namespace {

// How often a page that has not seen every key yet is asked again.
constexpr std::chrono::milliseconds kKeysPoll{5};
// The pause in the typing after which the page is asked about the keys it was handed.
constexpr std::chrono::milliseconds kTypingPause{300};

const QString kContentStateScript = QStringLiteral(
    "window.VelkUDF && window.VelkUDF.contentState ? window.VelkUDF.contentState() : ''");

// A long snapshot crosses from the page in pieces: the web engine hands over one answer of
// tens of megabytes several times slower than the same text in pieces of about a megabyte
// (19 million characters: 0.6 s at once, 0.12 s in pieces).
constexpr qsizetype kSnapshotPieceLength = qsizetype(1) << 20;

// Serialises in the page; a text longer than one piece stays there under `pull`, and only its
// length is answered (the page's transfers.js, as the calls below). The page holds its background
// work back until the pieces are taken.
QString keepSnapshotScript(const QString &serialise, quint64 pull) {
  return QStringLiteral("window.VelkUDF ? window.VelkUDF.keepForPull(%1, %2, %3) : ''")
      .arg(serialise, QString::number(pull), QString::number(kSnapshotPieceLength));
}

// The piece from `from` (the page ends it before a surrogate pair it would cut); the last piece
// lets the page drop the text.
QString snapshotPieceScript(quint64 pull, qsizetype from) {
  return QStringLiteral("window.VelkUDF ? window.VelkUDF.pieceOfPull(%1, %2, %3) : null")
      .arg(QString::number(pull), QString::number(from), QString::number(kSnapshotPieceLength));
}

QString dropSnapshotScript(quint64 pull) {
  return QStringLiteral("window.VelkUDF && window.VelkUDF.dropPull(%1)").arg(QString::number(pull));
}

// The page's answer to a paste and how many pictures it left out.
struct PasteAnswer {
  QStringList scripts;
  qint64 picturesLeftOut = 0;
};

// The clipboard's pictures as their bytes (one that is no data URL stays in its place, empty, so
// that the others keep theirs), and the answer's scripts written here too: for a long clipboard
// they are tens of megabytes, which the GUI thread only hands on.
PasteAnswer readPaste(const UDFEditorPasteRequest &request) {
  std::vector<QByteArray> pictures;
  pictures.reserve(std::size_t(request.pictures.size()));
  for (const QString &picture : request.pictures) {
    pictures.push_back(UDFHTMLPictures::dataURLBytes(picture).value_or(QByteArray()));
  }
  const UDFHTMLPasted pasted = UDFHTMLPaste::render(request.html, pictures, request.context);
  return PasteAnswer{request.replyScripts(pasted.markup), pasted.picturesLeftOut};
}

} // namespace

UDFEditorWebViewController::UDFEditorWebViewController(QObject *parent) : QObject(parent) {
  m_typingPause.setSingleShot(true);
  m_typingPause.setInterval(kTypingPause);
  connect(&m_typingPause, &QTimer::timeout, this, &UDFEditorWebViewController::hearAfterTyping);
  m_clipboardCatchUp.setSingleShot(true);
  m_clipboardCatchUp.setInterval(kClipboardCatchUp);
  connect(&m_clipboardCatchUp, &QTimer::timeout, this, &UDFEditorWebViewController::endCopy);
  m_focusWait.setSingleShot(true);
  m_focusWait.setInterval(kFocusWait);
  connect(&m_focusWait, &QTimer::timeout, this, [this] { releaseInput(UDFEditorInputHold::Reason::focusing); });
  m_commandWait.setSingleShot(true);
  m_commandWait.setInterval(kCommandWait);
  connect(&m_commandWait, &QTimer::timeout, this, [this] { releaseInput(UDFEditorInputHold::Reason::commandRunning); });
  if (QClipboard *clipboard = QGuiApplication::clipboard()) {
    connect(clipboard, &QClipboard::dataChanged, this, &UDFEditorWebViewController::noteClipboardChanged);
  }
}

UDFEditorWebViewController::~UDFEditorWebViewController() { resolvePendingSnapshots(); }

void UDFEditorWebViewController::setWebView(QWebEngineView *webView) {
  disconnect(m_loadStarted);
  disconnect(m_rendererGone);
  resolvePendingSnapshots();
  if (m_webView) {
    m_webView->removeEventFilter(this);
  }
  m_webView = webView;
  watchWindow();
  if (!webView) {
    return;
  }
  // The keys go to the view's focus proxy, which the view makes anew with its renderer.
  webView->installEventFilter(this);
  for (QObject *child : webView->children()) {
    watchForKeys(child);
  }
  // A snapshot asked of a page that is being replaced or has lost its renderer never comes; the
  // new page counts its keys afresh, and a paste read for the page that went is not handed on.
  m_loadStarted = connect(webView->page(), &QWebEnginePage::loadStarted, this, [this] {
    ++m_pageGeneration;
    resolvePendingSnapshots();
    m_keysSent = 0;
    m_keysHeard = 0;
    m_typingPause.stop();
  });
  m_rendererGone = connect(webView->page(), &QWebEnginePage::renderProcessTerminated, this, [this] {
    ++m_pageGeneration;
    resolvePendingSnapshots();
    endCopy();
    m_commandWait.stop();
    releaseInput(UDFEditorInputHold::Reason::commandRunning);
  });
}

void UDFEditorWebViewController::execute(const UDFEditorCommand &command) {
  if (!m_webView || !command.isSendable()) {
    return;
  }
  // The application's own word to the page it pulled goes to that page; the user's commands go
  // with the keys to the document in front.
  if (command.kind() == UDFEditorCommand::Kind::markSaved) {
    executeNow(command);
    return;
  }
  if (m_hold.holdsCommands()) {
    m_hold.keep([this, command] { executeNow(command); });
    return;
  }
  executeNow(command);
}

void UDFEditorWebViewController::executeNow(const UDFEditorCommand &command) {
  if (!m_webView) {
    return;
  }
  if (command.kind() == UDFEditorCommand::Kind::markSaved) {
    m_webView->page()->runJavaScript(command.script());
    return;
  }
  // Scripts run in the order sent: the last command's answer says every earlier one has run.
  const quint64 commandNumber = ++m_commandsSent;
  holdInput(UDFEditorInputHold::Reason::commandRunning);
  m_commandWait.start();
  QPointer<UDFEditorWebViewController> self(this);
  const QUrl asked = shownPageUrl();
  const quint64 generation = m_pageGeneration;
  m_webView->page()->runJavaScript(command.script(), [self, command, commandNumber, asked, generation](const QVariant &result) {
    if (!self) {
      return;
    }
    const bool samePage = self->shownPageUrl() == asked && self->m_pageGeneration == generation;
    self->answered(command, samePage ? result : QVariant(), commandNumber);
  });
}

// `result` is empty when the page that ran the command has gone since.
void UDFEditorWebViewController::answered(const UDFEditorCommand &command, const QVariant &result, quint64 commandNumber) {
  bool isCount = false;
  const qint64 count = result.toLongLong(&isCount);
  if (command.kind() == UDFEditorCommand::Kind::replaceAll && isCount) {
    Q_EMIT replacedAll(count);
  }
  if (commandNumber == m_commandsSent && m_hold.isHolding(UDFEditorInputHold::Reason::commandRunning)) {
    m_commandWait.stop();
    releaseInput(UDFEditorInputHold::Reason::commandRunning);
  }
}

void UDFEditorWebViewController::holdInput(UDFEditorInputHold::Reason reason) { m_hold.hold(reason); }

void UDFEditorWebViewController::releaseInput(UDFEditorInputHold::Reason reason) {
  m_hold.release(reason);
  handOnHeldInput();
}

void UDFEditorWebViewController::runAsInput(std::function<void()> input) {
  if (m_hold.isHolding()) {
    m_hold.keep(std::move(input));
    return;
  }
  input();
}

void UDFEditorWebViewController::handOnHeldInput() {
  // One at a time: what is handed on may start a new hold, which the rest then waits for.
  while (!m_hold.isHolding()) {
    std::optional<std::function<void()>> input = m_hold.takeFirst();
    if (!input) {
      return;
    }
    (*input)();
  }
}

void UDFEditorWebViewController::handKeyOn(QEvent &event) {
  // The keys go to the view's focus proxy, which the view makes anew with its renderer; this
  // filter sees them there again and counts them for the page.
  if (m_webView && m_webView->focusProxy() != nullptr) {
    QCoreApplication::sendEvent(m_webView->focusProxy(), &event);
  }
}

QUrl UDFEditorWebViewController::shownPageUrl() const {
  return loadedTabID ? UDFEditorPageScheme::pageUrl(*loadedTabID, loadedRevision) : QUrl();
}

QFuture<std::optional<QString>> UDFEditorWebViewController::captureSnapshotJSON() {
  return captureJSON(QStringLiteral("window.VelkUDF ? window.VelkUDF.serializeSnapshot() : ''"));
}

QFuture<std::optional<QString>> UDFEditorWebViewController::captureChangedBlocksJSON() {
  return captureJSON(QStringLiteral("window.VelkUDF ? window.VelkUDF.serializeChangedBlocks() : ''"));
}

QFuture<std::optional<QString>> UDFEditorWebViewController::captureJSON(const QString &script) {
  auto pending = std::make_shared<PendingSnapshot>();
  pending->promise.start();
  QFuture<std::optional<QString>> future = pending->promise.future();
  if (!m_webView) {
    pending->resolve(std::nullopt);
    return future;
  }
  m_pendingSnapshots.push_back(pending);
  const quint64 pull = ++m_snapshotPulls;
  QPointer<UDFEditorWebViewController> self(this);
  m_webView->page()->runJavaScript(keepSnapshotScript(script, pull), [self, pending, pull](const QVariant &result) {
    if (result.typeId() == QMetaType::QString) {
      const QString text = result.toString();
      pending->resolve(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
      return;
    }
    bool isLength = false;
    const qsizetype length = qsizetype(result.toLongLong(&isLength));
    if (!self || !isLength || length <= 0) {
      pending->resolve(std::nullopt);
      return;
    }
    auto text = std::make_shared<QString>();
    text->reserve(length);
    self->pullSnapshotPiece(pending, pull, length, text);
  });
  armSnapshotTimeout(pending);
  return future;
}

void UDFEditorWebViewController::armSnapshotTimeout(const std::shared_ptr<PendingSnapshot> &pending) {
  QTimer::singleShot(kSnapshotTimeout, this, [this, pending] {
    // A page busy copying a long document answers once the copy is done.
    if (m_copy && !pending->resolved) {
      armSnapshotTimeout(pending);
      return;
    }
    pending->resolve(std::nullopt);
  });
}

void UDFEditorWebViewController::followCopy(bool done, bool wrote) {
  if (!done) {
    const bool started = !m_copy;
    m_copy = Copy{};
    m_clipboardCatchUp.stop();
    if (started) {
      holdInput(UDFEditorInputHold::Reason::copying);
      Q_EMIT copyingChanged(true);
    }
    return;
  }
  if (!m_copy) {
    return;
  }
  m_copy->pageDone = true;
  if (!wrote || m_copy->clipboardChanged) {
    endCopy();
  } else {
    m_clipboardCatchUp.start();
  }
}

void UDFEditorWebViewController::noteClipboardChanged() {
  if (!m_copy) {
    return;
  }
  m_copy->clipboardChanged = true;
  if (m_copy->pageDone) {
    endCopy();
  }
}

void UDFEditorWebViewController::endCopy() {
  m_clipboardCatchUp.stop();
  if (!m_copy) {
    return;
  }
  m_copy.reset();
  Q_EMIT copyingChanged(false);
  releaseInput(UDFEditorInputHold::Reason::copying);
}

void UDFEditorWebViewController::pullSnapshotPiece(const std::shared_ptr<PendingSnapshot> &pending, quint64 pull,
                                                   qsizetype length, const std::shared_ptr<QString> &text) {
  if (!m_webView) {
    pending->resolve(std::nullopt);
    return;
  }
  if (pending->resolved) {
    // Timed out, or the page is going: what the page still keeps is of no use.
    m_webView->page()->runJavaScript(dropSnapshotScript(pull));
    return;
  }
  QPointer<UDFEditorWebViewController> self(this);
  m_webView->page()->runJavaScript(snapshotPieceScript(pull, text->size()),
                                   [self, pending, pull, length, text](const QVariant &piece) {
                                     const QString part = piece.typeId() == QMetaType::QString ? piece.toString() : QString();
                                     if (part.isEmpty() || text->size() + part.size() > length) {
                                       pending->resolve(std::nullopt);
                                       if (self && self->m_webView) {
                                         self->m_webView->page()->runJavaScript(dropSnapshotScript(pull));
                                       }
                                       return;
                                     }
                                     text->append(part);
                                     if (text->size() == length) {
                                       pending->resolve(std::move(*text));
                                     } else if (self) {
                                       self->pullSnapshotPiece(pending, pull, length, text);
                                     } else {
                                       pending->resolve(std::nullopt);
                                     }
                                   });
}

void UDFEditorWebViewController::resolvePendingSnapshots() {
  for (const std::shared_ptr<PendingSnapshot> &pending : std::exchange(m_pendingSnapshots, {})) {
    pending->resolve(std::nullopt);
  }
}

QFuture<std::optional<UDFEditorContentState>> UDFEditorWebViewController::captureContentState() {
  auto pending = std::make_shared<PendingContentState>();
  pending->promise.start();
  QFuture<std::optional<UDFEditorContentState>> future = pending->promise.future();
  pending->keysSent = m_keysSent;
  pending->catchUp = QDeadlineTimer(kKeysCatchUp);
  askContentState(pending);
  return future;
}

void UDFEditorWebViewController::askContentState(const std::shared_ptr<PendingContentState> &pending) {
  QPointer<UDFEditorWebViewController> self(this);
  captureJSON(kContentStateScript).then([self, pending](const std::optional<QString> &json) {
    const std::optional<UDFEditorContentState> state = json ? UDFEditorMessages::contentState(*json) : std::nullopt;
    if (!self || !state) {
      pending->resolve(std::nullopt);
      return;
    }
    if (state->keysSeen < pending->keysSent && !pending->catchUp.hasExpired()) {
      QTimer::singleShot(kKeysPoll, self, [self, pending] { self->askContentState(pending); });
      return;
    }
    // Keys the page did not see in all that time never reached it: no answer waits for them again.
    if (state->keysSeen < pending->keysSent) {
      self->m_keysSent -= pending->keysSent - state->keysSeen;
    }
    self->m_keysHeard = std::max(self->m_keysHeard, std::min(state->keysSeen, self->m_keysSent));
    pending->resolve(state);
  });
}

namespace {

// The events that type: keys and what an input method composes.
bool isTypingEvent(const QEvent *event) {
  return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease || event->type() == QEvent::InputMethod;
}

// The keys with a modifier that the page takes as its own editing: the engine's commands for
// them go with the key press (Ctrl+V is its paste, Ctrl+End its move to the document's end).
constexpr QKeySequence::StandardKey kPageEditingKeys[] = {
    QKeySequence::Copy,
    QKeySequence::Cut,
    QKeySequence::Paste,
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::SelectAll,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
};

// Whether the page's input widget `keys` takes `key` (text, and the keys that edit it, move in it
// or select it) rather than leaving it to a shortcut of the window: as the view decides, only while
// the page's caret stands in text it can edit.
bool isPageKey(const QObject *keys, const QKeyEvent &key) {
  const auto *widget = qobject_cast<const QWidget *>(keys);
  if (widget == nullptr || !widget->inputMethodQuery(Qt::ImEnabled).toBool()) {
    return false;
  }
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
      return true;
    default:
      return key.key() < Qt::Key_Escape;
    }
  }
  return std::any_of(std::begin(kPageEditingKeys), std::end(kPageEditingKeys),
                     [&key](QKeySequence::StandardKey standard) { return key.matches(standard); });
}

}

bool UDFEditorWebViewController::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_webView) {
    if (event->type() == QEvent::ChildAdded) {
      watchForKeys(static_cast<QChildEvent *>(event)->child());
    } else if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
      watchWindow();
    }
    return QObject::eventFilter(watched, event);
  }
  if (watched == m_window) {
    return isTypingEvent(event) && takeKeyWithoutFocus(*event);
  }
  // The view learns from a key's shortcut override which editing command of the engine the key
  // press after it stands for, and gives that command to the next key press it passes on. While
  // keys are held, the override of a key the page takes is answered here and held with the key,
  // so that each key handed on meets its own (passed at once, Ctrl+V's paste went with the
  // Ctrl+End held before it, at the old caret). Any other override passes, so that the window's
  // shortcuts (Ctrl+N, Ctrl+W) go on acting at once.
  if (event->type() == QEvent::ShortcutOverride && m_hold.isHolding() &&
      isPageKey(watched, static_cast<const QKeyEvent &>(*event))) {
    event->accept();
    m_hold.keep([this, held = std::shared_ptr<QEvent>(event->clone())] { handKeyOn(*held); });
    return true;
  }
  if (isTypingEvent(event) && m_hold.isHolding()) {
    m_hold.keep([this, held = std::shared_ptr<QEvent>(event->clone())] { handKeyOn(*held); });
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    noteKeySent();
  }
  return QObject::eventFilter(watched, event);
}

void UDFEditorWebViewController::watchForKeys(QObject *child) {
  if (child != nullptr && child->isWidgetType()) {
    child->installEventFilter(this);
  }
}

void UDFEditorWebViewController::watchWindow() {
  QWidget *window = m_webView ? m_webView->window() : nullptr;
  if (window == m_webView) {
    window = nullptr;
  }
  if (window == m_window) {
    return;
  }
  if (m_window) {
    m_window->removeEventFilter(this);
  }
  m_window = window;
  if (window) {
    window->installEventFilter(this);
  }
}

// A new page gets an input widget of its own from the renderer, and the old one goes with the
// old page: between the two no widget has the keyboard, and the window itself receives what is
// typed. Those keys are the page's too, held with the rest while the page cannot take them.
bool UDFEditorWebViewController::takeKeyWithoutFocus(const QEvent &event) {
  if (QApplication::focusWidget() != nullptr || !m_webView || !m_webView->isVisible()) {
    return false;
  }
  giveKeyboardToPage();
  runAsInput([this, held = std::shared_ptr<QEvent>(event.clone())] { handKeyOn(*held); });
  return true;
}

void UDFEditorWebViewController::giveKeyboardToPage() {
  if (!m_webView || m_webView->hasFocus()) {
    return;
  }
  m_webView->setFocus(Qt::OtherFocusReason);
  if (!m_webView->hasFocus() || m_hold.isHolding(UDFEditorInputHold::Reason::focusing)) {
    return;
  }
  holdInput(UDFEditorInputHold::Reason::focusing);
  m_focusWait.start();
  awaitPageFocus();
}

// The renderer learns of the focus by a message of its own, which keys sent at once can overtake.
void UDFEditorWebViewController::awaitPageFocus() {
  QPointer<UDFEditorWebViewController> self(this);
  m_webView->page()->runJavaScript(QStringLiteral("document.hasFocus()"), [self](const QVariant &focused) {
    if (!self || !self->m_hold.isHolding(UDFEditorInputHold::Reason::focusing)) {
      return;
    }
    if (focused.toBool() || !self->m_webView) {
      self->m_focusWait.stop();
      self->releaseInput(UDFEditorInputHold::Reason::focusing);
      return;
    }
    QTimer::singleShot(std::chrono::milliseconds(10), self, [self] {
      if (self && self->m_webView && self->m_hold.isHolding(UDFEditorInputHold::Reason::focusing)) {
        self->awaitPageFocus();
      }
    });
  });
}

void UDFEditorWebViewController::noteKeySent() {
  ++m_keysSent;
  m_typingPause.start();
}

void UDFEditorWebViewController::hearAfterTyping() {
  if (m_keysHeard >= m_keysSent) {
    return;
  }
  QPointer<UDFEditorWebViewController> self(this);
  const QUrl asked = shownPageUrl();
  const quint64 generation = m_pageGeneration;
  captureContentState().then([self, asked, generation](const std::optional<UDFEditorContentState> &state) {
    if (self && state && state->edited && self->shownPageUrl() == asked && self->m_pageGeneration == generation) {
      Q_EMIT self->contentHeard(*state);
    }
  });
}

void UDFEditorWebViewController::receiveMessage(const QString &name, const QJsonValue &body, const QUrl &page) {
  // A copy fills the clipboard whichever page made it, also one on its way out.
  if (name == QLatin1String("copying")) {
    if (const std::optional<UDFEditorCopyReport> report = UDFEditorMessages::copying(body)) {
      followCopy(report->done, report->wrote);
    }
    return;
  }
  if (page != shownPageUrl()) {
    return;
  }
  if (name == QLatin1String("contentChanged")) {
    if (const std::optional<UDFEditorContentChange> change = UDFEditorMessages::contentChanged(body)) {
      Q_EMIT contentChanged(change->words, change->chars, change->modified);
    }
  } else if (name == QLatin1String("selectionChanged")) {
    if (const std::optional<UDFEditorSelectionState> state = UDFEditorMessages::selectionChanged(body)) {
      Q_EMIT selectionChanged(*state);
    }
  } else if (name == QLatin1String("pasteHTML")) {
    readPastedHTML(body);
  } else if (name == QLatin1String("sheetFitted")) {
    if (const std::optional<double> scale = UDFEditorMessages::sheetFitted(body)) {
      Q_EMIT sheetFitted(*scale);
    }
  }
}

// A long clipboard takes its time to read; the page goes on answering meanwhile.
void UDFEditorWebViewController::readPastedHTML(const QJsonValue &body) {
  std::optional<UDFEditorPasteRequest> request = UDFEditorPasteRequest::fromMessage(body);
  if (!request || !m_webView) {
    return;
  }
  const quint64 generation = m_pageGeneration;
  QFuture<PasteAnswer> reading = QtConcurrent::run([request = std::move(*request)] { return readPaste(request); });
  UDFFutures::whenFinished(this, std::move(reading), [this, generation](PasteAnswer answer) {
    if (!m_webView || generation != m_pageGeneration) {
      return;
    }
    for (const QString &script : answer.scripts) {
      m_webView->page()->runJavaScript(script);
    }
    if (answer.picturesLeftOut > 0) {
      Q_EMIT picturesLeftOut(answer.picturesLeftOut);
    }
  });
}

void UDFEditorWebViewController::setLoadedPage(std::optional<UDFEditorLoadedPage> page) {
  if (m_loadedPage) {
    // The page's document may outlive its tab (closed, or replaced by a save or a reload): freed
    // on a worker when this was its last holder.
    UDFWorkerRelease::release(std::move(m_loadedPage->document));
  }
  m_loadedPage = std::move(page);
}
