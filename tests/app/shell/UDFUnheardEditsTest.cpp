// SPDX-License-Identifier: LicenseRef-Proprietary
// Edits the page has made but not yet reported (or keys that have not even reached it) are
// asked about by every way of dropping the page: the decision waits for the page's answer.
#include "tests/app/studio/StudioTestSupport.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "app/shell/UDFEditorMenuModel.h"
#include "app/shell/UDFStudioWindow.h"
#include "app/shell/UDFStudioWindowController.h"
#include "app/shell/VelkUDFAppDelegate.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/views/MainUDFStudioView.h"
#include "app/views/UDFStudioStatusBar.h"
#include "kit/ui/menu/VelkAppMenuController.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFuture>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const QString kCloseTabQuestion = QStringLiteral("Save changes to \"Untitled 1.udf\" before closing?");
const QString kQuitQuestion = QStringLiteral("You have 1 unsaved document(s).");
constexpr int kCancel = 2;

// A clean tab on the fake page, whose answers wait until the test gives them.
struct WaitingPage {
  StudioFixture f;
  int quits = 0;
  UDFStudioWindowController controller{*f.model, [this] { ++quits; }};
  UDFDocumentTab *tab = nullptr;

  explicit WaitingPage(std::optional<UDFEditorContentState> answer) {
    controller.setPrompts(&f.prompts);
    tab = blankTabOnPage(f, QStringLiteral("yazılan"), false);
    f.bridge.contentState = std::move(answer);
    f.bridge.deferContentStates = true;
    f.prompts.alertAnswers = {kCancel};
  }
};

struct DropPath {
  const char *name;
  // Starts dropping the page; the question it asks when the tab is dirty.
  std::function<void(WaitingPage &)> start;
  QString question;
  // Whether the page is gone once nothing was to be asked.
  std::function<bool(WaitingPage &)> dropped;
};

const std::vector<DropPath> &dropPaths() {
  static const std::vector<DropPath> paths = {
      {"close tab (Ctrl+W)", [](WaitingPage &p) { p.f.model->requestCloseActiveTab(); }, kCloseTabQuestion,
       [](WaitingPage &p) { return p.f.model->tabs().empty(); }},
      {"close window", [](WaitingPage &p) { EXPECT_FALSE(p.controller.windowShouldClose()); }, kQuitQuestion,
       [](WaitingPage &p) { return p.quits == 1; }},
      {"quit (Ctrl+Q)", [](WaitingPage &p) { p.controller.confirmQuit(); }, kQuitQuestion,
       [](WaitingPage &p) { return p.quits == 1; }},
  };
  return paths;
}

} // namespace

TEST(UDFUnheardEdits, EveryWayOfDroppingThePageWaitsForItsAnswerAndAsksAboutItsEdits) {
  for (const DropPath &path : dropPaths()) {
    SCOPED_TRACE(path.name);
    {
      SCOPED_TRACE("the page answers for an edit it has not reported");
      WaitingPage p(editedPageState());
      path.start(p);
      ASSERT_TRUE(QTest::qWaitFor([&] { return p.f.bridge.contentStateRequests == 1; }, 2000));
      EXPECT_TRUE(p.f.prompts.alertsAsked.empty()) << "decided before the page answered";
      EXPECT_FALSE(path.dropped(p));
      p.f.bridge.resolveContentState();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !p.f.prompts.alertsAsked.empty(); }, 2000));
      // Time for a second question, or a drop after the cancel, to come: there must be none.
      QTest::qWait(20);
      ASSERT_EQ(p.f.prompts.alertsAsked.size(), 1u);
      EXPECT_EQ(p.f.prompts.alertsAsked[0].message, path.question);
      EXPECT_FALSE(path.dropped(p)) << "cancelled";
      ASSERT_EQ(p.f.model->tabs().size(), 1u);
      EXPECT_TRUE(p.tab->isDirty());
      EXPECT_EQ(p.tab->liveCharCount(), 13);
    }
    {
      SCOPED_TRACE("the page answers that nothing was changed");
      WaitingPage p(UDFEditorContentState{});
      path.start(p);
      ASSERT_TRUE(QTest::qWaitFor([&] { return p.f.bridge.contentStateRequests == 1; }, 2000));
      EXPECT_FALSE(path.dropped(p)) << "dropped before the page answered";
      p.f.bridge.resolveContentState();
      EXPECT_TRUE(QTest::qWaitFor([&] { return path.dropped(p); }, 2000));
      EXPECT_TRUE(p.f.prompts.alertsAsked.empty());
    }
    {
      SCOPED_TRACE("an undo brought the page back to what the file holds, the tab is still marked");
      WaitingPage p(editedPageState(false));
      p.tab->setDirty(true);
      path.start(p);
      p.f.bridge.resolveContentState();
      EXPECT_TRUE(QTest::qWaitFor([&] { return path.dropped(p); }, 2000));
      EXPECT_TRUE(p.f.prompts.alertsAsked.empty());
    }
  }
}

// Holding Ctrl+W repeats it while the page is asked: one question, not one per repeat.
TEST(UDFUnheardEdits, ARepeatedCloseAsksOnce) {
  WaitingPage p(editedPageState());
  p.f.model->requestCloseActiveTab();
  p.f.model->requestCloseActiveTab();
  p.controller.confirmQuit();
  p.controller.confirmQuit();
  EXPECT_EQ(p.f.bridge.contentStateRequests, 2);
  p.f.prompts.alertAnswers = {kCancel, kCancel};
  p.f.bridge.resolveContentState();
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.f.prompts.alertsAsked.size() >= 2; }, 2000));
  // Time for a third question to come: there must be none.
  QTest::qWait(20);
  ASSERT_EQ(p.f.prompts.alertsAsked.size(), 2u);
  EXPECT_EQ(p.f.prompts.alertsAsked[0].message, kCloseTabQuestion);
  EXPECT_EQ(p.f.prompts.alertsAsked[1].message, kQuitQuestion);
  EXPECT_EQ(p.f.model->tabs().size(), 1u);
  EXPECT_EQ(p.quits, 0);
}

// Opening another document (a second start of the program hands it over) replaces the page on
// screen: the tab it leaves learns of the edits first, so that quitting later asks about them.
TEST(UDFUnheardEdits, APageReplacedByAnotherDocumentLeavesItsTabDirty) {
  VELK_NEEDS_SAMPLES();
  WaitingPage p(editedPageState());
  p.f.bridge.deferContentStates = false;
  finish(p.f.model->openSingleFile(p.f.copySample(QStringLiteral("cover-letter.udf"))));
  ASSERT_EQ(p.f.model->tabs().size(), 2u);
  EXPECT_NE(p.f.model->activeTab(), p.tab);
  EXPECT_TRUE(p.tab->isDirty());
  EXPECT_TRUE(bodyText(p.tab->document()).contains(QStringLiteral("yazılan")));
  p.f.bridge.page.reset(); // the new document's page is still loading
  finish(p.controller.confirmQuit());
  ASSERT_EQ(p.f.prompts.alertsAsked.size(), 1u);
  EXPECT_EQ(p.f.prompts.alertsAsked[0].message, kQuitQuestion);
  EXPECT_EQ(p.quits, 0);
}

// Signing out: the session manager wants an answer at once, which the page cannot give; while
// edits may be unsaved the logout is called off and the quit question follows.
TEST(UDFUnheardEdits, SigningOutIsHeldBackWhileEditsMayBeUnsaved) {
  const struct {
    const char *name;
    bool dirty;
    bool unheardKeys;
    bool held;
  } cases[] = {
      {"nothing typed", false, false, false},
      {"a dirty tab", true, false, true},
      {"keys the page has not answered for", false, true, true},
  };
  for (const auto &each : cases) {
    SCOPED_TRACE(each.name);
    StudioFixture f; // the fakes outlive the delegate that uses them
    VelkUDFAppDelegate delegate({QStringLiteral("VelkUDF")}, f.path(QStringLiteral("store")));
    int quits = 0;
    delegate.setQuitAction([&quits] { ++quits; });
    delegate.applicationDidFinishLaunching();
    delegate.windowController()->setPrompts(&f.prompts);
    UDFStudioViewModel &model = delegate.viewModel();
    finish(model.createNewBlankDocument());
    f.bridge.show(*model.activeTab());
    model.setActiveEditorBridge(&f.bridge);
    model.activeTab()->setDirty(each.dirty);
    f.bridge.unheardKeys = each.unheardKeys;
    f.bridge.contentState = each.unheardKeys ? editedPageState() : UDFEditorContentState{};
    f.prompts.alertAnswers = {kCancel};
    EXPECT_EQ(delegate.holdSessionEnd(), each.held);
    if (each.held) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !f.prompts.alertsAsked.empty(); }, 2000));
    } else {
      // Time for a question to come: there must be none.
      QTest::qWait(50);
    }
    EXPECT_EQ(f.prompts.alertsAsked.size(), each.held ? 1u : 0u);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(model.tabs().size(), 1u);
  }
}

namespace {

// The program with its menu bar and the real page in Chromium on a copy of the court minutes;
// keys go to the page as the window system hands them to the view.
struct TypingIntoThePage {
  QTemporaryDir folder;
  FakePrompts prompts;
  std::unique_ptr<VelkUDFAppDelegate> delegate;
  std::unique_ptr<VelkAppMenuController> menus;
  int quits = 0;
  UDFDocumentTab *tab = nullptr;

  TypingIntoThePage() {
    delegate = std::make_unique<VelkUDFAppDelegate>(QStringList{QStringLiteral("VelkUDF")},
                                                    folder.path() + QStringLiteral("/store"));
    delegate->setQuitAction([this] { ++quits; });
    delegate->applicationDidFinishLaunching();
    delegate->windowController()->setPrompts(&prompts);
    menus = std::make_unique<VelkAppMenuController>(UDFEditorMenuModel::configuration(*delegate));
    window()->setProperty("velkMenuBarInstalled", true);
    menus->installMenuBar(window());
    QApplication::setActiveWindow(window());
  }

  UDFStudioWindow *window() const { return delegate->windowController()->window(); }
  UDFEditorWebView &view() const { return *window()->editorView(); }
  QWidget *keys() const { return view().focusProxy(); }

  bool openMinutes() {
    const QString copy = folder.path() + QStringLiteral("/court-minutes.udf");
    QFile::copy(TestPaths::sample(QStringLiteral("court-minutes.udf")), copy);
    QFile(copy).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSignalSpy loaded(&view(), &UDFEditorWebView::pageLoaded);
    finish(delegate->viewModel().openSingleFile(copy));
    if (!loaded.wait(60000)) {
      return false;
    }
    tab = delegate->viewModel().activeTab();
    return caretAtFirstLineEnd();
  }

  // The keyboard in the page, the caret at the end of its first line of text.
  bool caretAtFirstLineEnd() {
    bool done = false;
    view().page()->runJavaScript(
        QStringLiteral(
            "(function () { var p = Array.prototype.find.call(document.querySelectorAll('#udf-body-zone p'),"
            " function (q) { return q.textContent.trim().length > 0; });"
            " p.closest('[contenteditable=\"true\"]').focus(); var r = document.createRange();"
            " r.selectNodeContents(p); r.collapse(false); getSelection().removeAllRanges(); getSelection().addRange(r); })()"),
        [&done](const QVariant &) { done = true; });
    view().setFocus();
    return QTest::qWaitFor([&] { return done; }, 10000);
  }

  // How many times the letter x stands in the page.
  qint64 lettersInPage() const {
    qint64 count = -1;
    view().page()->runJavaScript(QStringLiteral("document.getElementById('udf-body-zone').textContent.split('x').length - 1"),
                                 [&count](const QVariant &result) { count = result.toLongLong(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return count >= 0; }, 10000));
    return count;
  }
};

} // namespace

// A new page brings the renderer's new input widget and the old one goes: between the two no
// widget has the keyboard, and the window itself receives the keys. Each of them types in the
// page, in order, while it loads too, and the page has the keyboard again.
TEST(UDFUnheardEdits, KeysTheWindowGetsWhileNoWidgetHasTheKeyboardTypeInThePage) {
  VELK_NEEDS_SAMPLES();
  TypingIntoThePage p;
  ASSERT_TRUE(p.openMinutes());
  const qint64 before = p.lettersInPage();
  const struct {
    const char *when;
    bool pageLoading;
  } cases[] = {{"the page loaded", false}, {"the page loading", true}};
  qint64 expected = before;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.when);
    QWidget *keyboard = p.keys();
    ASSERT_NE(keyboard, nullptr);
    keyboard->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    UDFEditorWebViewController &controller = *p.view().controller();
    if (c.pageLoading) {
      controller.holdInput(UDFEditorInputHold::Reason::pageLoading);
    }
    // Through the window system, as typed keys come: to the focus widget, or the window without one.
    QTest::keyClick(p.window()->windowHandle(), Qt::Key_X);
    QTest::keyClick(p.window()->windowHandle(), Qt::Key_X);
    expected += 2;
    if (c.pageLoading) {
      EXPECT_EQ(p.lettersInPage(), expected - 2) << "a key went in while the page could not take it";
      controller.releaseInput(UDFEditorInputHold::Reason::pageLoading);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.lettersInPage() == expected; }, 10000)) << p.lettersInPage();
    EXPECT_EQ(QApplication::focusWidget(), p.keys());
  }
}

// The renderer takes keys before the scripts the application sends it: a key typed right after
// a find (the find bar's Return, then Escape and the key) acts on the word the find selected, not
// on the caret it left; the same for Shift+Down after it, which selects from the found word on.
// What the page's script gives of the body's text, -1 when it does not answer.
QVariant answerAboutTheBody(TypingIntoThePage &p, const QString &script) {
  std::optional<QVariant> answer;
  p.view().page()->runJavaScript(
      QStringLiteral("(function (text) { return %1; })(document.getElementById('udf-body-zone').textContent)").arg(script),
      [&answer](const QVariant &result) { answer = result; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
  return answer.value_or(QVariant(-1));
}

qint64 occurrencesInTheBody(TypingIntoThePage &p, const QString &word) {
  return answerAboutTheBody(p, QStringLiteral("text.split('%1').length - 1").arg(word)).toLongLong();
}

TEST(UDFUnheardEdits, AKeyTypedRightAfterAFindActsOnWhatItFound) {
  VELK_NEEDS_SAMPLES();
  TypingIntoThePage p;
  ASSERT_TRUE(p.openMinutes());
  const QString word = QStringLiteral("ZJSBDORÜK");
  const auto wordsInPage = [&p, &word] { return occurrencesInTheBody(p, word); };
  ASSERT_EQ(wordsInPage(), 1);
  const qint64 letters = p.lettersInPage();
  p.delegate->viewModel().executeEditorCommand(UDFEditorCommand::find(word, false));
  QTest::keyClick(p.keys(), Qt::Key_X);
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.lettersInPage() == letters + 1; }, 10000));
  EXPECT_EQ(wordsInPage(), 0) << "the key went to the caret the find left";
}

// Editing keys typed while a command runs are held, and each then acts as itself: the view gives
// the engine's command for a key (Ctrl+End's move, Ctrl+V's paste) to the next key press it passes
// on, so a held key must meet its own. Ctrl+End and Ctrl+V typed right after a find paste once, at
// the end of the document, and leave the word the find selected as it was.
TEST(UDFUnheardEdits, EditingKeysTypedWhileACommandRunsEachActAsThemselves) {
  VELK_NEEDS_SAMPLES();
  TypingIntoThePage p;
  ASSERT_TRUE(p.openMinutes());
  const QString word = QStringLiteral("ZJSBDORÜK");
  const QString pasted = QStringLiteral("YAPISTIRILAN");
  ASSERT_EQ(occurrencesInTheBody(p, word), 1);
  QApplication::clipboard()->setText(pasted);
  p.delegate->viewModel().executeEditorCommand(UDFEditorCommand::find(word, false));
  QTest::keyClick(p.keys(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(p.keys(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return occurrencesInTheBody(p, pasted) > 0; }, 10000));
  QTest::qWait(500);
  EXPECT_EQ(occurrencesInTheBody(p, word), 1) << "the paste went over the word the find selected";
  EXPECT_EQ(occurrencesInTheBody(p, pasted), 1);
  EXPECT_TRUE(answerAboutTheBody(p, QStringLiteral("text.trimEnd().endsWith('%1')").arg(pasted)).toBool());
}

// A key typed a few milliseconds before Ctrl+W, the window's close or the session's end may
// reach the page after the script that asks it, and its report later still: the question comes
// all the same, and cancelling it keeps the tab and the letter. Each round starts from a clean
// tab (Ctrl+Z takes the letter back), so that the tab knows nothing of the letter beforehand.
TEST(UDFUnheardEdits, AKeyTypedJustBeforeClosingIsAskedAbout) {
  VELK_NEEDS_SAMPLES();
  TypingIntoThePage p;
  ASSERT_TRUE(p.openMinutes());
  const qint64 lettersBefore = p.lettersInPage();
  const struct {
    const char *name;
    std::function<void()> close;
    QString question;
  } closings[] = {
      {"Ctrl+W", [&p] { QTest::keyClick(p.keys(), Qt::Key_W, Qt::ControlModifier); },
       QStringLiteral("Save changes to \"court-minutes.udf\" before closing?")},
      {"the window's close button", [&p] { p.window()->close(); }, kQuitQuestion},
      {"signing out", [&p] { EXPECT_TRUE(p.delegate->holdSessionEnd()); }, kQuitQuestion},
  };
  constexpr int kRounds = 5;
  for (const auto &closing : closings) {
    SCOPED_TRACE(closing.name);
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(round);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !p.tab->isDirty(); }, 5000));
      ASSERT_TRUE(p.caretAtFirstLineEnd());
      p.prompts.alertsAsked.clear();
      p.prompts.alertAnswers = {kCancel};
      QTest::keyClick(p.keys(), Qt::Key_X);
      closing.close();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !p.prompts.alertsAsked.empty() || p.quits > 0; }, 5000));
      if (p.prompts.alertsAsked.empty()) {
        // Closing the window may take the keyboard from the page before the key gets there
        // (offscreen, on a loaded machine): then the letter never landed, and nothing was lost.
        EXPECT_EQ(p.lettersInPage(), lettersBefore) << "closed without asking";
        ASSERT_EQ(closing.question, kQuitQuestion);
        p.quits = 0;
        ASSERT_TRUE(p.caretAtFirstLineEnd());
        continue;
      }
      EXPECT_EQ(p.prompts.alertsAsked[0].message, closing.question);
      ASSERT_EQ(p.delegate->viewModel().tabs().size(), 1u);
      EXPECT_TRUE(p.tab->isDirty());
      EXPECT_EQ(p.quits, 0);
      EXPECT_TRUE(p.window()->isVisible());
      EXPECT_EQ(p.lettersInPage(), lettersBefore + 1) << "the letter typed before the close is kept";
      QTest::keyClick(p.keys(), Qt::Key_Z, Qt::ControlModifier);
    }
  }
  // Keys that change nothing leave nothing to ask about once the page has answered for them.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !p.tab->isDirty() && !p.delegate->viewModel().mayHoldUnsavedEdits(); }, 5000));
  // No answer asked before is still on its way: the page answers in turn, and has answered one
  // asked after them all.
  const QFuture<std::optional<UDFEditorContentState>> last = p.view().controller()->captureContentState();
  ASSERT_TRUE(QTest::qWaitFor([&] { return last.isFinished(); }, 10000));
  QTest::keyClick(p.keys(), Qt::Key_Left);
  EXPECT_TRUE(p.delegate->viewModel().mayHoldUnsavedEdits()) << "the page has not answered for the key yet";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !p.delegate->viewModel().mayHoldUnsavedEdits(); }, 5000));
  EXPECT_FALSE(p.delegate->holdSessionEnd());
}

// Steady typing, a key every 80 ms and never the pause the counts wait for: the status bar
// says the document is unsaved from the first keys on, and the counts follow while the typing
// goes on.
TEST(UDFUnheardEdits, SteadyTypingShowsUnsavedAndCountsAsItGoes) {
  VELK_NEEDS_SAMPLES();
  TypingIntoThePage p;
  ASSERT_TRUE(p.openMinutes());
  const QLabel *saveState = p.window()->studioView()->statusBar()->saveState();
  ASSERT_EQ(saveState->text(), QStringLiteral("Saved"));
  const qint64 charsBefore = p.tab->liveCharCount();
  std::vector<qint64> countsSeen;
  int unsavedAtKey = -1;
  constexpr int kKeys = 37;
  for (int key = 0; key < kKeys; ++key) {
    QTest::keyClick(p.keys(), Qt::Key_X);
    // The typing's own pace, not a wait for a state: the counts are read as the keys go.
    QTest::qWait(80);
    if (unsavedAtKey < 0 && saveState->text() == QStringLiteral("Unsaved changes")) {
      unsavedAtKey = key;
    }
    if (countsSeen.empty() || countsSeen.back() != p.tab->liveCharCount()) {
      countsSeen.push_back(p.tab->liveCharCount());
    }
  }
  EXPECT_GE(unsavedAtKey, 0) << "the status bar said saved throughout";
  EXPECT_LT(unsavedAtKey, kKeys / 2);
  // The counts of opening, then at least two while typing.
  EXPECT_GE(countsSeen.size(), 3u);
  EXPECT_GT(countsSeen.back(), charsBefore);
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.tab->liveCharCount() == charsBefore + kKeys; }, 5000));
}

// A save right after typing, while the page's report of the last keys still waits for a pause in
// the typing, holds those keys: that report, arriving while the file is written, must not leave
// the document unsaved and bring the quit's question. The save starts at a range of moments after
// the last key, so that the report falls before, during and after the write.
TEST(UDFUnheardEdits, ASaveRightAfterTypingLeavesNothingToAskAbout) {
  VELK_NEEDS_SAMPLES();
  TypingIntoThePage p;
  ASSERT_TRUE(p.openMinutes());
  const QLabel *saveState = p.window()->studioView()->statusBar()->saveState();
  int rounds = 0;
  for (int pause = 0; pause <= 160; pause += 10, ++rounds) {
    SCOPED_TRACE(pause);
    ASSERT_TRUE(p.caretAtFirstLineEnd());
    // The first key is told at once, the second's report waits for the pause. The pauses are the
    // typing's pace, the moments under test, not waits for a state.
    QTest::keyClick(p.keys(), Qt::Key_X);
    QTest::qWait(30);
    QTest::keyClick(p.keys(), Qt::Key_X);
    QTest::qWait(pause);
    ASSERT_TRUE(finish(p.delegate->viewModel().saveActiveDocument(false)));
    EXPECT_FALSE(p.tab->isDirty());
    // Time for the page's report of the keys, which waits for a pause in the typing, to come
    // (longer than any report waits): it must not make the saved document unsaved.
    QTest::qWait(300);
    EXPECT_FALSE(p.tab->isDirty());
    EXPECT_EQ(saveState->text(), QStringLiteral("Saved"));
    p.prompts.alertsAsked.clear();
    p.prompts.alertAnswers = {kCancel};
    finish(p.delegate->windowController()->confirmQuit());
    EXPECT_TRUE(p.prompts.alertsAsked.empty()) << "asked about a saved document";
    EXPECT_EQ(p.quits, 1);
    p.quits = 0;
  }
  EXPECT_TRUE(savedBodyText(p.tab->filePath()).contains(QString(2 * rounds, u'x')));
}
