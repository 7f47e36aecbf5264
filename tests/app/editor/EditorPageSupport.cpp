// SPDX-License-Identifier: LicenseRef-Proprietary
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorHTMLShell.h"
#include "app/editor/UDFEditorScriptText.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "tests/support/ParagraphLineFeeds.h"
#include "tests/support/TestPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace EditorPageSupport {

// Drives one editor web view shared by the tests, and turns what its page holds back into
// documents. load shows a document and clears the recorded messages; scripts then select, type or
// zoom, while the controller's signals add to messages(). Captured JSON goes through
// UDFEditorBridgeCodec::apply to give the document a save would hold. Scripts, captures and loads
// are asynchronous, so the helpers run the event loop until the answer comes or a time limit
// passes. A limit passed is mostly recorded with EXPECT, and the test goes on with a fallback
// value.
UDFEditorWebView &view() {
  static UDFEditorWebView *shared = [] {
    auto *v = new UDFEditorWebView;
    v->resize(1000, 900);
    v->show();
    QObject::connect(v->controller(), &UDFEditorWebViewController::contentChanged, v,
                     [](qint64 words, qint64 chars, bool modified) {
                       // Counts and flag of one signal are added together and cleared together, so
                       // entries at the same index in content and modified belong to the same
                       // report.
                       messages().content.emplace_back(words, chars);
                       messages().modified.push_back(modified);
                     });
    QObject::connect(v->controller(), &UDFEditorWebViewController::selectionChanged, v,
                     [](const UDFEditorSelectionState &state) { messages().selections.push_back(state); });
    return v;
  }();
  return *shared;
}

// load, loadBodyMarkup and postedCountsAfterInput assign a fresh value here, so don't keep
// references to entries across those calls.
Messages &messages() {
  static Messages received;
  return received;
}

bool load(const UDFDocument &document, int zoomPercent, bool darkPaper, bool showsSavedContent) {
  UDFEditorWebView &v = view();
  // The spy has to exist before showTab, or it could miss the signal.
  QSignalSpy loaded(&v, &UDFEditorWebView::pageLoaded);
  // The page gets its own copy of the document under a fresh id, so the caller's may change or go
  // away, and loading the same document twice never reuses an id.
  v.showTab(QUuid::createUuid(), 0, std::make_shared<const UDFDocument>(document), zoomPercent, darkPaper, showsSavedContent);
  // The order matters: first() may only be read once wait has seen a signal, as the spy's list is
  // empty after a timeout.
  if (!loaded.wait(30000) || !loaded.first().first().toBool()) {
    return false;
  }
  // Messages of the page's first selection report are not the test's.
  wait(100);
  messages() = {};
  return true;
}

// Puts markup straight into the body zone of an empty document's page, past the conversion from a
// UDFDocument.
bool loadBodyMarkup(const QString &bodyHTML) {
  if (!load(UDFDocument{})) {
    return false;
  }
  run(QLatin1String("document.getElementById('udf-body-zone').innerHTML = ") + UDFEditorScriptText::jsString(bodyHTML));
  // The caret the page put at the start of its body went with the markup it stood in: the
  // selection report of that is not the test's either.
  wait(100);
  messages() = {};
  return true;
}

QVariant run(const QString &script) { return runIn(view(), script); }

// Gives the value of the script's last expression. runJavaScript returns at once and answers
// through the event loop, so this waits; after 30 s it records a failure and returns an invalid
// QVariant.
QVariant runIn(UDFEditorWebView &editor, const QString &script) {
  bool done = false;
  QVariant value;
  editor.page()->runJavaScript(script, [&](const QVariant &result) {
    value = result;
    done = true;
  });
  // Generous: a script over a long body can take seconds on a machine busy with other tests.
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000)) << script.toStdString();
  return value;
}

// Loads the document and saves the whole page back without an edit. Changes the round trip itself
// makes are already in the result, so a later save can be compared with it.
UDFDocument settled(const UDFDocument &document) {
  EXPECT_TRUE(load(document));
  const auto applied = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), document);
  EXPECT_TRUE(applied.ok());
  return applied.ok() ? *applied : UDFDocument{};
}

// Unlike settled, this loads nothing: the page must already show the given document, because only
// the changed blocks are captured and the rest has to come from it and the loaded page's record.
UDFDocument savedByThePage(const UDFDocument &document) {
  const std::optional<QString> json = changedBlocksSnapshot();
  const std::optional<UDFEditorLoadedPage> loaded = view().controller()->loadedPage();
  EXPECT_TRUE(json && loaded);
  const auto applied = UDFEditorBridgeCodec::apply(json.value_or(QString()), document, loaded ? &*loaded : nullptr);
  EXPECT_TRUE(applied.ok());
  const UDFDocument saved = applied.ok() ? *applied : UDFDocument{};
  // Each document saved this way is also serialized and checked for line feed faults; an empty
  // string means none.
  EXPECT_EQ(ParagraphLineFeeds::faults(UDFXMLSerializer::serializeToData(saved)), "");
  return saved;
}

std::pair<qint64, qint64> savedCounts(const UDFDocument &base) {
  const auto applied = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), base);
  EXPECT_TRUE(applied.ok());
  if (!applied.ok()) {
    // postedCountsAfterInput fails with the same pair, so two failures compare equal; the EXPECT
    // is what reports them.
    return {-1, -1};
  }
  const UDFDocumentStats stats = applied->stats();
  return {stats.wordCount, stats.characterCount};
}

std::pair<qint64, qint64> postedCountsAfterInput() {
  // Cleared first, so that the wait ends on a report that came after this call and not on an older
  // one.
  messages() = {};
  run(QStringLiteral("document.dispatchEvent(new Event('input'))"));
  EXPECT_TRUE(QTest::qWaitFor([] { return !messages().content.empty(); }, 10000));
  return messages().content.empty() ? std::pair<qint64, qint64>{-1, -1} : messages().content.back();
}

std::optional<QString> snapshot() {
  QFuture<std::optional<QString>> future = view().controller()->captureSnapshotJSON();
  EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 15000));
  // result() on an unfinished future would block the thread whose event loop has to deliver the
  // answer.
  return future.isFinished() ? future.result() : std::nullopt;
}

std::optional<QString> changedBlocksSnapshot() {
  QFuture<std::optional<QString>> future = view().controller()->captureChangedBlocksJSON();
  EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 15000));
  return future.isFinished() ? future.result() : std::nullopt;
}

// Offsets count UTF-16 units over the text nodes of each element. At a boundary the earlier node
// wins: in "abc" and "def", offset 3 is the end of "abc" and 4 is one into "def". An offset past
// the text gives the element's end.
void selectAcross(const QString &first, int start, const QString &last, int end) {
  run(QStringLiteral(R"(
(function (first, start, last, end) {
  function point(root, offset) {
    var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, null);
    var seen = 0;
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      if (seen + node.nodeValue.length >= offset) { return [node, offset - seen]; }
      seen += node.nodeValue.length;
    }
    return [root, root.childNodes.length];
  }
  var from = document.querySelector(first);
  from.closest('[contenteditable="true"]').focus();
  var a = point(from, start);
  var b = point(document.querySelector(last), end);
  var range = document.createRange();
  range.setStart(a[0], a[1]);
  range.setEnd(b[0], b[1]);
  getSelection().removeAllRanges();
  getSelection().addRange(range);
})(%1, %2, %3, %4))")
          .arg(UDFEditorScriptText::jsString(first))
          .arg(start)
          .arg(UDFEditorScriptText::jsString(last))
          .arg(end));
}

// A negative end leaves a caret at start. An offset past the text stops at the end of the last
// text node, and an element without text takes the caret itself.
void select(const QString &selector, int start, int end) {
  // Both points share one walker, hence the rewind to root between them. Without it, selecting 1
  // to 2 in "abc" and "def" would end two into "def". The zone is focused before the range is set,
  // since focusing can move the selection.
  run(QStringLiteral(R"(
(function (selector, start, end) {
  var root = document.querySelector(selector);
  var walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, null);
  function point(offset) {
    var node = null, seen = 0;
    while (walker.nextNode()) {
      node = walker.currentNode;
      if (seen + node.nodeValue.length >= offset) { return [node, offset - seen]; }
      seen += node.nodeValue.length;
    }
    return node ? [node, node.nodeValue.length] : [root, 0];
  }
  var zone = root.closest('[contenteditable="true"]');
  if (zone) { zone.focus(); }
  var a = point(start);
  walker.currentNode = root;
  var b = end < 0 ? a : point(end);
  var range = document.createRange();
  range.setStart(a[0], a[1]);
  range.setEnd(b[0], b[1]);
  var selection = window.getSelection();
  selection.removeAllRanges();
  selection.addRange(range);
})(%1, %2, %3))")
          .arg(UDFEditorScriptText::jsString(selector))
          .arg(start)
          .arg(end));
}

void caretAtLineStart(const QString &selector) {
  // The caret stands in the line element itself, before its first child, where select with offset
  // 0 would put it in a text node. Setting only the start is enough: it pulls the new range's end
  // along.
  run(QStringLiteral("(function (line) {"
                     "  line.closest('[contenteditable=\"true\"]').focus();"
                     "  var caret = document.createRange();"
                     "  caret.setStart(line, 0);"
                     "  getSelection().removeAllRanges();"
                     "  getSelection().addRange(caret);"
                     "})(document.querySelector(%1))")
          .arg(UDFEditorScriptText::jsString(selector)));
}

namespace {

// The page counts the releases of keys other than modifiers.
qint64 keysReleasedInPage() {
  // The first call on a page installs the counter and later ones only read it. Listening in the
  // capture phase counts a key even if a handler further down stops the event.
  return run(QStringLiteral("if (window.__keysReleased === undefined) {"
                            "  window.__keysReleased = 0;"
                            "  document.addEventListener('keyup', function (event) {"
                            "    if (['Control', 'Shift', 'Alt', 'Meta'].indexOf(event.key) < 0) { window.__keysReleased++; }"
                            "  }, true);"
                            "}"
                            " window.__keysReleased"))
      .toLongLong();
}

}

void pressKeys(const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> &presses) {
  view().setFocus();
  // Read before the first key, because this call also installs the listener.
  const qint64 before = keysReleasedInPage();
  for (const auto &[key, modifiers] : presses) {
    QTest::keyClick(view().focusProxy(), key, modifiers);
  }
  // One release per press, so 3 presses after a count of 4 wait for 7. A modifier belongs in the
  // second member of a pair; as a key of its own it is not counted and the wait would run out.
  const qint64 expected = before + qint64(presses.size());
  EXPECT_TRUE(QTest::qWaitFor([&] { return keysReleasedInPage() >= expected; }, 10000));
}

// Wraps the page's pull functions, so a page must be loaded first. __pullsKept lists each pull
// kept; __piecesPending holds the length of those not yet fetched to the end. With length 10, a
// piece of 6 from 0 leaves the entry, and 4 more from 6 remove it, as do a null piece and a drop.
void followPulledTexts() {
  run(QStringLiteral(R"(
(function () {
  var api = window.VelkUDF, keep = api.keepForPull, piece = api.pieceOfPull, drop = api.dropPull;
  window.__pullsKept = [];
  window.__piecesPending = {};
  api.keepForPull = function (text, pull, length) {
    var answer = keep(text, pull, length);
    if (typeof answer === 'number') {
      window.__pullsKept.push(pull);
      window.__piecesPending[pull] = answer;
    }
    return answer;
  };
  api.pieceOfPull = function (pull, from, length) {
    var answer = piece(pull, from, length);
    if (answer === null || from + answer.length >= window.__piecesPending[pull]) {
      delete window.__piecesPending[pull];
    }
    return answer;
  };
  api.dropPull = function (pull) {
    delete window.__piecesPending[pull];
    drop(pull);
  };
})())"));
}

// Holds the shared view at a width for one scope; the destructor restores the earlier width and
// waits for the page again.
ViewWidth::ViewWidth(int width) : m_before(view().width()) { set(width); }

ViewWidth::~ViewWidth() { set(m_before); }

void ViewWidth::set(int width) {
  // An unchanged width sends no resize event, so the wait below would run out.
  if (view().width() == width) {
    return;
  }
  // The page's own resize handler came first, so once this one has run, the sheet is fitted.
  // Without a page yet, the page to come starts at the new width.
  const bool page = run(QStringLiteral(
                            "!!window.VelkUDF && (window.__resized = false,"
                            " addEventListener('resize', function () { window.__resized = true; }, { once: true }), true)"))
                        .toBool();
  // Resized only after the listener is in place, or the event could pass unseen.
  view().resize(width, view().height());
  EXPECT_TRUE(!page || QTest::qWaitFor([] { return run(QStringLiteral("window.__resized")).toBool(); }, 10000)) << width;
}

void zoomTo(int percent) {
  run(QStringLiteral("VelkUDF.setZoom(%1)").arg(percent));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Compares the scale in the stage's computed transform, so 125 percent waits for 1.25.
        return qAbs(run(QStringLiteral("new DOMMatrix(getComputedStyle(document.getElementById('zoom-stage')).transform).a"))
                        .toDouble() -
                    percent / 100.0) < 1e-6;
      },
      5000))
      << percent;
}

void wait(int milliseconds) { QTest::qWait(milliseconds); }

UDFDocument sample(const QString &fileName) {
  auto opened = UDFDocumentService::openData(TestPaths::readSample(fileName));
  EXPECT_TRUE(opened.ok()) << fileName.toStdString();
  return opened.ok() ? *opened : UDFDocument{};
}

// Gives one line per body block. A block that is no paragraph gives an empty line: "a" and "b" in
// one paragraph, a table, then "c" read "ab", "", "c".
QString bodyText(const QString &snapshotJSON) {
  const QJsonArray blocks = QJsonDocument::fromJson(snapshotJSON.toUtf8()).object().value(QLatin1String("bodyBlocks")).toArray();
  QStringList lines;
  for (const QJsonValue &block : blocks) {
    QString line;
    for (const QJsonValue &node :
         block.toObject().value(QLatin1String("paragraph")).toObject().value(QLatin1String("inlines")).toArray()) {
      line += node.toObject().value(QLatin1String("text")).toString();
    }
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

QStringList shownLines() { return shownLinesIn(view()); }

QStringList shownLinesIn(UDFEditorWebView &editor) {
  // Lines travel as one joined string, so a page without paragraphs gives a list of one empty
  // string, not an empty list.
  return runIn(editor,
               QStringLiteral("Array.prototype.map.call(document.querySelectorAll('#udf-body-zone p.udf-p'), function (p) {"
                              "  var text = '', walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT);"
                              "  while (walker.nextNode()) {"
                              "    var node = walker.currentNode;"
                              "    text += node.parentNode.classList.contains('udf-tab') ? '\\t' : node.nodeValue;"
                              "  }"
                              "  return text;"
                              "}).join('\\n')"))
      .toString()
      .split(QLatin1Char('\n'));
}
}
