// SPDX-License-Identifier: LicenseRef-Proprietary
// A long body's blocks stand in groups that the engine skips while off screen, each holding its
// blocks in smaller groups of its own. In Chromium:
// everything that reads the body sees the blocks as if the groups were not there (snapshots,
// counts, search), and editing across the seam between two groups gives what the same keys
// give in the same body ungrouped.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/format/UDFDebugText.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "tests/core/render/RenderFixturesSupport.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

namespace {

using namespace EditorPageSupport;
using namespace RenderFixtures;

// A body as long documents have it: paragraphs of distinct words, empty paragraphs, numbered
// and bulleted items, tables (one of them nested and spanning), fields, images and page breaks.
UDFDocument longDocument(int blocks) {
  const UDFDocument rich = richDocument();
  UDFDocument document;
  document.styles = rich.styles;
  document.header = rich.header;
  document.footer = rich.footer;
  for (int i = 0; i < blocks; ++i) {
    const std::u16string text = QStringLiteral("Paragraf %1 bir iki").arg(i).toStdU16String();
    if (i % 50 == 20) {
      document.blocks.push_back(rich.blocks[6]); // the table
    } else if (i % 50 == 30) {
      document.blocks.push_back(rich.blocks[i % 100 == 30 ? 1 : 5]); // styled runs; a field and an image
    } else if (i % 97 == 60) {
      document.blocks.push_back(UDFBlock::pageBreak());
    } else if (i % 17 == 5) {
      document.blocks.push_back(paragraphBlock(UDFParagraph{}));
    } else if (i % 23 == 4) {
      document.blocks.push_back(paragraphBlock(numberedParagraph(text.c_str(), 1, 0)));
    } else if (i % 31 == 11) {
      UDFParagraph bullet = textParagraph(text.c_str());
      bullet.bulleted = true;
      bullet.bulletType = UDFBulletType::arrow;
      document.blocks.push_back(paragraphBlock(bullet));
    } else {
      document.blocks.push_back(paragraphBlock(textParagraph(text.c_str())));
    }
  }
  return document;
}

// The page holds a long body in groups of 200 blocks, each in small groups of 20.
int groupCount() { return run(QStringLiteral("document.querySelectorAll('#udf-body-zone > .udf-block-group').length")).toInt(); }

// Puts every group's nodes back into the zone in their place: the same body, ungrouped.
void ungroup() {
  run(QStringLiteral("var zone = document.getElementById('udf-body-zone');"
                     "Array.prototype.forEach.call(zone.querySelectorAll('.udf-block-group'), function (group) {"
                     "  while (group.firstChild) { group.parentNode.insertBefore(group.firstChild, group); }"
                     "  group.remove(); });"));
}

// Groups the zone's nodes in runs of `size` blocks, as the page groups a long body.
void groupInRunsOf(int size) {
  run(QStringLiteral("var zone = document.getElementById('udf-body-zone'); var group = null, held = 0;"
                     "Array.prototype.slice.call(zone.childNodes).forEach(function (node) {"
                     "  if (!group || (node.nodeType === 1 && held === %1)) {"
                     "    group = document.createElement('div'); group.className = 'udf-block-group';"
                     "    zone.insertBefore(group, node); held = 0; }"
                     "  if (node.nodeType === 1) { held++; }"
                     "  group.appendChild(node); });")
          .arg(size));
}

// Defines `blockAt(i)` in the page: the body's i-th block, looking through groups.
const QString kBlockAt = QStringLiteral(
    "function blockAt(i) { var blocks = []; (function walk(container) {"
    "  for (var n = container.firstElementChild; n; n = n.nextElementSibling) {"
    "    if (n.classList.contains('udf-block-group')) { walk(n); } else { blocks.push(n); } } })"
    "  (document.getElementById('udf-body-zone')); return blocks[i]; }"
    "function pointIn(block, offset) { var walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT, {"
    "  acceptNode: function (t) { return t.parentElement.closest('[data-udf-marker]') ? NodeFilter.FILTER_REJECT"
    "    : NodeFilter.FILTER_ACCEPT; } }); var last = null, seen = 0;"
    "  while (walker.nextNode()) { last = walker.currentNode;"
    "    if (offset >= 0 && seen + last.nodeValue.length >= offset) { return [last, offset - seen]; }"
    "    seen += last.nodeValue.length; }"
    "  return last ? [last, last.nodeValue.length] : [block, 0]; }");

// Selects from `offset` characters into block `from` to `endOffset` into block `to` (an offset
// of -1: the end of the block's text), and gives the zone the focus, as a click would.
void selectBlocks(int from, int offset, int to, int endOffset) {
  run(kBlockAt + QStringLiteral("var a = pointIn(blockAt(%1), %2), b = pointIn(blockAt(%3), %4);"
                                "document.getElementById('udf-body-zone').focus();"
                                "var r = document.createRange(); r.setStart(a[0], a[1]); r.setEnd(b[0], b[1]);"
                                "var s = getSelection(); s.removeAllRanges(); s.addRange(r);")
                     .arg(from)
                     .arg(offset)
                     .arg(to)
                     .arg(endOffset));
}

void caretInBlock(int block, int offset) { selectBlocks(block, offset, block, offset); }

// Puts the caret right before `block` (after it with `before` false) in the zone or in the group
// that holds it: in the outermost holder whose edge the block stands at, as the engine may leave
// it between two groups.
void caretBesideBlock(int block, bool before) {
  run(kBlockAt +
      QStringLiteral("var node = blockAt(%1), before = %2;"
                     "while (node.parentNode.classList.contains('udf-block-group') &&"
                     "       (before ? node.parentNode.firstElementChild : node.parentNode.lastElementChild) === node) {"
                     "  node = node.parentNode; }"
                     "var index = Array.prototype.indexOf.call(node.parentNode.childNodes, node) + (before ? 0 : 1);"
                     "document.getElementById('udf-body-zone').focus();"
                     "var r = document.createRange(); r.setStart(node.parentNode, index);"
                     "var s = getSelection(); s.removeAllRanges(); s.addRange(r);")
          .arg(block)
          .arg(before ? QStringLiteral("true") : QStringLiteral("false")));
}

void typeKeys(const QString &letters) {
  for (const QChar letter : letters) {
    pressKeys({{Qt::Key(Qt::Key_A + (letter.unicode() - 'a')), Qt::NoModifier}});
  }
}

std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> repeated(Qt::Key key, Qt::KeyboardModifiers modifiers, int times) {
  return std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>(size_t(times), {key, modifiers});
}

// The first line where two texts differ, with the line of each, for a readable failure.
std::string firstDifference(const QString &a, const QString &b) {
  const QStringList left = a.split(QLatin1Char('\n'));
  const QStringList right = b.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
    if (left.value(i) != right.value(i)) {
      return QStringLiteral("line %1: \"%2\" against \"%3\"").arg(i + 1).arg(left.value(i), right.value(i)).toStdString();
    }
  }
  return "no difference";
}

// The document that the page's full snapshot gives when applied to `base`.
QString appliedFull(const UDFDocument &base) {
  const auto applied = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), base);
  EXPECT_TRUE(applied.ok());
  return applied.ok() ? toDebugText(*applied) : QString();
}

// The changed-blocks snapshot, applied with the page's load, gives what the full one gives.
void expectChangedBlocksAsFull(const UDFDocument &base) {
  const std::optional<QString> changed = changedBlocksSnapshot();
  const std::optional<UDFEditorLoadedPage> loaded = view().controller()->loadedPage();
  ASSERT_TRUE(changed && loaded);
  const auto fromChanged = UDFEditorBridgeCodec::apply(*changed, base, &*loaded);
  ASSERT_TRUE(fromChanged.ok()) << fromChanged.error().description.toStdString();
  const QString full = appliedFull(base);
  EXPECT_TRUE(toDebugText(*fromChanged) == full) << firstDifference(toDebugText(*fromChanged), full);
}

// The counts of the document the body saves as.
std::pair<qint64, qint64> countsOfTheSavedDocument() { return savedCounts(); }

const char *const kRealSamples[] = {"cover-letter.udf",  "cover-letter.older.udf",    "cover-letter.v26.udf",
                                    "fee-letter.udf",    "fee-letter.older.udf",      "authority-table-image.udf",
                                    "court-minutes.udf", "broken-uncovered-text.udf", "broken-overlapping-offsets.udf"};

// The snapshots of a grouped body are those of the same body ungrouped: every real sample
// grouped in runs of two blocks, and a long body the page grouped itself.
TEST(EditorPage_blockGroups, snapshotsLookThroughTheGroups) {
  VELK_NEEDS_SAMPLES();
  struct Case {
    std::string name;
    UDFDocument document;
  };
  std::vector<Case> cases;
  for (const char *file : kRealSamples) {
    cases.push_back({file, sample(QString::fromLatin1(file))});
  }
  cases.push_back({"a long generated body", settled(longDocument(700))});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(c.document));
    const bool groupedByPage = groupCount() > 0;
    if (!groupedByPage) {
      groupInRunsOf(2);
    }
    ASSERT_GE(groupCount(), c.document.blocks.size() > 2 ? 2 : 1) << "blocks: " << c.document.blocks.size();
    const std::optional<QString> grouped = snapshot();
    const std::optional<QString> groupedChanged = changedBlocksSnapshot();
    ungroup();
    ASSERT_EQ(groupCount(), 0);
    const std::optional<QString> ungrouped = snapshot();
    ASSERT_TRUE(grouped && ungrouped && groupedChanged);
    EXPECT_TRUE(*grouped == *ungrouped) << firstDifference(*grouped, *ungrouped);
    // Untouched, the page names every block it loaded and grouped (a grouping by script marks
    // the blocks it moved, which are then stated).
    const auto applied = UDFEditorBridgeCodec::apply(*groupedChanged, c.document, &*view().controller()->loadedPage());
    ASSERT_TRUE(applied.ok());
    if (groupedByPage) {
      EXPECT_TRUE(*applied == c.document) << firstDifference(toDebugText(*applied), toDebugText(c.document))
                                          << groupedChanged->left(3000).toStdString();
    }
  }
}

// The page's height as shown, and with every group rendered.
std::pair<double, double> pageHeights() {
  const QVariantList heights =
      run(QStringLiteral("var skipped = document.documentElement.scrollHeight; var style = document.createElement('style');"
                         "style.textContent = '.udf-block-group { content-visibility: visible !important; }';"
                         "document.head.appendChild(style); var rendered = document.documentElement.scrollHeight; style.remove();"
                         "[skipped, rendered]"))
          .toList();
  return {heights.value(0).toDouble(), heights.value(1).toDouble()};
}

// The heights once the groups the page read or changed are skipped again at their measured
// height (a frame or a measuring turn later): within 8 points of each other, or as they stand
// when that does not come.
std::pair<double, double> heightsOnceMeasured() {
  std::pair<double, double> heights;
  // The caller's check of the heights says what it found when they never came within reach.
  (void)QTest::qWaitFor(
      [&] {
        heights = pageHeights();
        return std::abs(heights.first - heights.second) <= 8;
      },
      10000);
  return heights;
}

// Each group's placeholder height is its height rendered, so the page is as long as it is with
// every group rendered: after the load, after paragraphs far off screen grew, and after a group
// off screen, and then a small group in another, lost all their blocks.
TEST(EditorPage_blockGroups, aLongBodyIsGroupedWithItsTrueHeight) {
  ASSERT_TRUE(load(longDocument(700)));
  EXPECT_EQ(groupCount(), 4);
  const auto [loaded, loadedRendered] = pageHeights();
  EXPECT_GT(loadedRendered, 10000);
  EXPECT_NEAR(loaded, loadedRendered, 8);
  const QString longWords = QStringLiteral("bir uzun söz ").repeated(12);
  EXPECT_GT(run(QStringLiteral("VelkUDF.replaceAll('Paragraf 6', 'Paragraf 6 %1')").arg(longWords)).toInt(), 50);
  postedCountsAfterInput();
  const auto [grown, grownRendered] = heightsOnceMeasured();
  EXPECT_GT(grownRendered, loadedRendered + 1000);
  EXPECT_NEAR(grown, grownRendered, 8);
  struct Emptied {
    const char *name;
    const char *script;
  };
  const Emptied emptiedGroups[] = {
      {"a group of the zone", "document.querySelectorAll('#udf-body-zone > .udf-block-group')[2]"},
      {"a small group in one, which keeps its group",
       "document.querySelectorAll('#udf-body-zone > .udf-block-group')[3].children[2]"},
  };
  double before = grownRendered;
  for (const Emptied &each : emptiedGroups) {
    SCOPED_TRACE(each.name);
    run(QStringLiteral("var g = %1; while (g.firstChild) { g.firstChild.remove(); }").arg(QLatin1String(each.script)));
    postedCountsAfterInput();
    const auto [emptied, emptiedRendered] = heightsOnceMeasured();
    EXPECT_LT(emptiedRendered, before - 300);
    EXPECT_NEAR(emptied, emptiedRendered, 8);
    before = emptiedRendered;
  }
}

struct GroupsAsTheyStand {
  int mostInAGroup = 0;      // blocks, in a group of the zone
  int mostInASmallGroup = 0; // blocks, in a group inside one
  bool allInGroups = false;  // every block in a group of the zone, or in a small group in one (a
                             // group in a small group holds none)
};

GroupsAsTheyStand groupsAsTheyStand() {
  const QVariantList found = run(QStringLiteral(
                                     "var zone = document.getElementById('udf-body-zone'), most = 0, mostSmall = 0, all = true;"
                                     "function isGroup(n) { return n.classList.contains('udf-block-group'); }"
                                     "for (var n = zone.firstElementChild; n; n = n.nextElementSibling) {"
                                     "  if (!isGroup(n)) { all = false; continue; }"
                                     "  var held = 0;"
                                     "  for (var m = n.firstElementChild; m; m = m.nextElementSibling) {"
                                     "    if (!isGroup(m)) { held++; continue; }"
                                     "    held += m.children.length; mostSmall = Math.max(mostSmall, m.children.length);"
                                     "    all = all && m.querySelector('.udf-block-group:not(:empty)') === null; }"
                                     "  most = Math.max(most, held); }"
                                     "[most, mostSmall, all]"))
                                 .toList();
  return {found.value(0).toInt(), found.value(1).toInt(), found.value(2).toBool()};
}

// A long paste into the middle of a long body goes in as groups of the body's own, each skipped
// with its true height, and the group it went into is split where it went in: the body saves as
// the copied blocks in that place, the page is as long as with every group rendered, and undo
// takes it back whole and redo gives it again. It goes into a small group, which is split, and
// the group that holds it likewise.
TEST(EditorPage_blockGroups, aLongPasteGoesInAsGroups) {
  const UDFDocument base = settled(longDocument(350));
  ASSERT_TRUE(load(base));
  const QString loaded = appliedFull(base);
  selectBlocks(10, 0, 260, 0);
  pressKeys({{Qt::Key_C, Qt::ControlModifier}});
  caretInBlock(150, 0);
  pressKeys({{Qt::Key_V, Qt::ControlModifier}});
  UDFDocument expected = base;
  expected.blocks.insert(expected.blocks.begin() + 150, base.blocks.begin() + 10, base.blocks.begin() + 260);
  expected.rawContentXML = UDFXMLSerializer::serialize(expected);
  const QString pasted = toDebugText(expected);
  EXPECT_TRUE(appliedFull(base) == pasted) << firstDifference(appliedFull(base), pasted);
  expectChangedBlocksAsFull(base);
  const GroupsAsTheyStand groups = groupsAsTheyStand();
  EXPECT_LE(groups.mostInAGroup, 200);
  EXPECT_LE(groups.mostInASmallGroup, 20);
  EXPECT_TRUE(groups.allInGroups);
  caretInBlock(2, 0);
  run(QStringLiteral("window.scrollTo(0, 0)"));
  const auto [skipped, rendered] = heightsOnceMeasured();
  EXPECT_NEAR(skipped, rendered, 8);
  pressKeys({{Qt::Key_Z, Qt::ControlModifier}});
  EXPECT_TRUE(appliedFull(base) == loaded) << "undone: " << firstDifference(appliedFull(base), loaded);
  pressKeys({{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}});
  EXPECT_TRUE(appliedFull(base) == pasted) << "redone: " << firstDifference(appliedFull(base), pasted);
}

// The groups of a long paste are measured a few in each turn of the event loop. The application's
// read of the page right after such a paste, a snapshot long enough to cross in pieces, goes first:
// no measuring turn runs between its pieces (a save right after a long paste waited for one at
// every piece, seconds on a loaded machine), and the snapshot holds the paste. The measuring goes
// on once the pieces are taken.
TEST(EditorPage_blockGroups, aSnapshotTakenInPiecesRightAfterALongPasteWaitsForNoMeasuring) {
  const int blocks = 2500;
  UDFDocument base;
  for (int i = 0; i < blocks; ++i) {
    const QString text = QStringLiteral("Paragraf %1: ").arg(i) + QStringLiteral("davacı vekili dilekçesinde ").repeated(36);
    base.blocks.push_back(paragraphBlock(textParagraph(text.toStdU16String().c_str())));
  }
  base = settled(base);
  ASSERT_TRUE(load(base));
  selectBlocks(0, 0, blocks - 1, -1);
  pressKeys({{Qt::Key_C, Qt::ControlModifier}});
  caretInBlock(blocks - 1, -1);
  // A group measured is rendered and skipped again within one task; one rendered for an edit stays
  // so for a frame or two.
  followPulledTexts();
  run(QStringLiteral("window.__measured = 0; window.__measuredBetweenPieces = 0;"
                     "new MutationObserver(function (records) { records.forEach(function (record) {"
                     "  var open = 'udf-block-group-open', group = record.target;"
                     "  if (!group.classList.contains('udf-block-group') || (record.oldValue || '').indexOf(open) >= 0 ||"
                     "      group.classList.contains(open)) { return; }"
                     "  window.__measured++;"
                     "  if (Object.keys(window.__piecesPending).length > 0) { window.__measuredBetweenPieces++; }"
                     "}); }).observe(document.getElementById('udf-body-zone'),"
                     "  { attributes: true, subtree: true, attributeFilter: ['class'], attributeOldValue: true });"));
  pressKeys({{Qt::Key_V, Qt::ControlModifier}});
  const std::optional<QString> json = changedBlocksSnapshot();
  ASSERT_TRUE(json.has_value());
  ASSERT_GT(json->size(), 2 << 20) << "a snapshot of several pieces";
  EXPECT_EQ(run(QStringLiteral("window.__pullsKept.length")).toInt(), 1);
  EXPECT_EQ(run(QStringLiteral("window.__measuredBetweenPieces")).toInt(), 0);
  const std::optional<UDFEditorLoadedPage> loaded = view().controller()->loadedPage();
  ASSERT_TRUE(loaded.has_value());
  const auto applied = UDFEditorBridgeCodec::apply(*json, base, &*loaded);
  ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
  EXPECT_EQ(applied->blocks.size(), 2 * base.blocks.size());
  const int measuredAtTheEnd = run(QStringLiteral("window.__measured")).toInt();
  EXPECT_TRUE(QTest::qWaitFor([&] { return run(QStringLiteral("window.__measured")).toInt() > measuredAtTheEnd; }, 30000))
      << "groups were still to be measured when the snapshot was taken, and are measured after it";
}

// A long paste settles once. Its groups are measured in turns of the event loop after it, with no
// input: the lines in view move, and the groups change height, in one frame at most after the
// paste has shown (each turn changed a group's height, and the page moved the text in view a
// pixel up and down on alternate frames for seconds). The paragraphs are of many lengths, so that
// the heights the groups are given at first are not their true ones.
TEST(EditorPage_blockGroups, aLongPasteSettlesOnce) {
  const int blocks = 2500;
  UDFDocument base;
  for (int i = 0; i < blocks; ++i) {
    const QString text = QStringLiteral("Paragraf %1: ").arg(i) + QStringLiteral("davacı vekili ").repeated(1 + (i * 37) % 61);
    base.blocks.push_back(paragraphBlock(textParagraph(text.toStdU16String().c_str())));
  }
  base = settled(base);
  ASSERT_TRUE(load(base));
  selectBlocks(0, 0, blocks - 1, -1);
  pressKeys({{Qt::Key_C, Qt::ControlModifier}});
  caretInBlock(blocks - 1, -1);
  // Every group the zone holds, and every group that comes into it, is watched for its height; a
  // group measured goes from rendered to skipped.
  run(QStringLiteral(R"(
(function () {
  var zone = document.getElementById('udf-body-zone'), open = 'udf-block-group-open', sizes = new Map();
  window.__closed = 0;
  window.__framesWithHeightChanges = 0;
  var resized = new ResizeObserver(function (entries) {
    var changed = false;
    entries.forEach(function (entry) {
      var height = entry.borderBoxSize[0].blockSize, before = sizes.get(entry.target);
      changed = changed || (before !== undefined && Math.abs(before - height) > 0.01);
      sizes.set(entry.target, height);
    });
    if (changed && window.__counting) { window.__framesWithHeightChanges++; }
  });
  function watch(node) {
    if (node.nodeType === 1 && node.classList.contains('udf-block-group')) {
      resized.observe(node);
      Array.prototype.forEach.call(node.children, watch);
    }
  }
  Array.prototype.forEach.call(zone.children, watch);
  new MutationObserver(function (records) {
    records.forEach(function (record) {
      if (record.type === 'childList') {
        record.addedNodes.forEach(watch);
      } else if ((record.oldValue || '').indexOf(open) >= 0 && !record.target.classList.contains(open)) {
        window.__closed++;
      }
    });
  }).observe(zone, { childList: true, subtree: true, attributes: true, attributeFilter: ['class'], attributeOldValue: true });
})())"));
  pressKeys({{Qt::Key_V, Qt::ControlModifier}});
  // From the first frame after the paste on: the frames in which the caret's line moved on the
  // screen, and those in which a group's height changed.
  run(QStringLiteral(R"(
(function () {
  window.__lineMoves = 0;
  var last = null;
  requestAnimationFrame(function () {
    window.__counting = true;
    (function frame() {
      var node = getSelection().focusNode, line = node && (node.nodeType === 1 ? node : node.parentElement).closest('p');
      var top = line ? line.getBoundingClientRect().top : null;
      if (last !== null && top !== null && Math.abs(top - last) > 0.01) { window.__lineMoves++; }
      last = top;
      requestAnimationFrame(frame);
    })();
  });
})())"));
  // Measuring turns follow one another at once: once no group has been measured for two seconds,
  // they are over.
  int closed = -1;
  for (int quiet = 0; quiet < 4;) {
    wait(500);
    const int now = run(QStringLiteral("window.__closed")).toInt();
    quiet = now == closed ? quiet + 1 : 0;
    closed = now;
  }
  ASSERT_GT(closed, 20) << "the paste's groups were measured";
  EXPECT_LE(run(QStringLiteral("window.__lineMoves")).toInt(), 1);
  EXPECT_LE(run(QStringLiteral("window.__framesWithHeightChanges")).toInt(), 1);
  caretInBlock(2, 0);
  run(QStringLiteral("window.scrollTo(0, 0)"));
  const auto [skipped, rendered] = heightsOnceMeasured();
  EXPECT_NEAR(skipped, rendered, 8);
}

// Keys typed in view, Enter among them, are laid out with their own paragraphs: the group that
// holds the caret is the engine's to render, and the counts that follow the keys do not render it
// again (which laid out and painted its hundred blocks twice more for every key). Once the caret
// has left and the group is skipped, its placeholder is still as tall as the typing made it.
TEST(EditorPage_blockGroups, typingLeavesTheCaretsGroupToTheEngine) {
  ASSERT_TRUE(load(longDocument(700)));
  run(kBlockAt + QStringLiteral("var group = blockAt(350).parentNode; window.__opened = 0;"
                                "new MutationObserver(function (records) { records.forEach(function (r) {"
                                "  if (!(r.oldValue || '').includes('udf-block-group-open') &&"
                                "      group.classList.contains('udf-block-group-open')) { window.__opened++; } }); })"
                                ".observe(group, { attributes: true, attributeFilter: ['class'], attributeOldValue: true });"
                                "blockAt(350).scrollIntoView({ block: 'center' });"));
  caretInBlock(350, 3);
  messages() = {};
  for (int line = 0; line < 4; ++line) {
    typeKeys(QStringLiteral("yeni"));
    pressKeys({{Qt::Key_Return, Qt::NoModifier}});
  }
  EXPECT_TRUE(QTest::qWaitFor([] { return !messages().content.empty(); }, 10000));
  wait(300);
  EXPECT_EQ(run(QStringLiteral("window.__opened")).toInt(), 0);
  EXPECT_EQ(messages().content.back(), countsOfTheSavedDocument());
  caretInBlock(2, 0);
  run(QStringLiteral("window.scrollTo(0, 0)"));
  const auto [skipped, rendered] = heightsOnceMeasured();
  EXPECT_NEAR(skipped, rendered, 8);
}

// Edits across the seam between two groups, by real keys, each with its undo and redo: at
// every step the grouped body gives the snapshot that the same keys give the body ungrouped,
// the undo gives back the body as loaded, and the changed-blocks snapshot agrees with the
// full one.
TEST(EditorPage_blockGroups, editingAcrossASeamAsInTheBodyUngrouped) {
  // Groups of blocks 0-199 and 200-249, in small groups of 0-19, 20-39 …: 99 and 100 stand on
  // either side of two small groups' seam, 199 and 200 of the groups' seam.
  const UDFDocument base = settled(longDocument(250));
  struct Edit {
    const char *name;
    std::function<void()> keys;
    // A key typed over a selection that holds a line end is a step of its own, after the step that
    // takes the selection out.
    int undoSteps;
  };
  const Edit edits[] = {
      {"Enter at the end of a group's last block, then typing",
       [] {
         caretInBlock(99, -1);
         pressKeys({{Qt::Key_Return, Qt::NoModifier}});
         typeKeys(QStringLiteral("yeni"));
       },
       2},
      {"Backspace at the start of a group's first block",
       [] {
         caretInBlock(100, 0);
         pressKeys({{Qt::Key_Backspace, Qt::NoModifier}});
       },
       1},
      {"Backspace at the start of a group's first block, the group before it off screen",
       [] {
         caretInBlock(200, 0);
         pressKeys({{Qt::Key_Backspace, Qt::NoModifier}});
       },
       1},
      {"Control+Backspace at the start of a group's first block, the group before it off screen",
       [] {
         caretInBlock(200, 0);
         pressKeys({{Qt::Key_Backspace, Qt::ControlModifier}});
       },
       1},
      {"Delete at the end of a group's last block, the next group off screen",
       [] {
         caretInBlock(199, -1);
         pressKeys({{Qt::Key_Delete, Qt::NoModifier}});
       },
       1},
      {"Delete with the caret between two groups, the next off screen",
       [] {
         caretBesideBlock(200, true);
         pressKeys({{Qt::Key_Delete, Qt::NoModifier}});
       },
       1},
      {"Backspace with the caret between two groups, the one before off screen",
       [] {
         caretBesideBlock(199, false);
         pressKeys({{Qt::Key_Backspace, Qt::NoModifier}});
       },
       1},
      {"Down from a group's last block, then typing",
       [] {
         caretInBlock(199, 4);
         pressKeys({{Qt::Key_Down, Qt::NoModifier}});
         typeKeys(QStringLiteral("z"));
       },
       1},
      {"Up from a group's first block, then typing",
       [] {
         caretInBlock(200, 4);
         pressKeys({{Qt::Key_Up, Qt::NoModifier}});
         typeKeys(QStringLiteral("z"));
       },
       1},
      {"Shift+Down across a seam, then typing",
       [] {
         caretInBlock(199, 4);
         pressKeys({{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}});
         typeKeys(QStringLiteral("z"));
       },
       2},
      {"Control+End, then typing",
       [] {
         caretInBlock(3, 2);
         pressKeys({{Qt::Key_End, Qt::ControlModifier}});
         typeKeys(QStringLiteral("z"));
       },
       1},
      {"Control+Home from the last group, then typing",
       [] {
         caretInBlock(240, 2);
         pressKeys({{Qt::Key_Home, Qt::ControlModifier}});
         typeKeys(QStringLiteral("z"));
       },
       1},
      {"Delete over a selection across a seam",
       [] {
         selectBlocks(95, 3, 104, 4);
         pressKeys({{Qt::Key_Delete, Qt::NoModifier}});
       },
       1},
      {"typing over a selection across a whole group",
       [] {
         selectBlocks(91, 2, 215, 3);
         typeKeys(QStringLiteral("x"));
       },
       2},
      {"paste of several paragraphs at a seam",
       [] {
         selectBlocks(40, 0, 44, -1);
         pressKeys({{Qt::Key_C, Qt::ControlModifier}});
         caretInBlock(100, 0);
         pressKeys({{Qt::Key_V, Qt::ControlModifier}});
       },
       1},
      {"select all and typing",
       [] {
         caretInBlock(150, 2);
         pressKeys({{Qt::Key_A, Qt::ControlModifier}});
         typeKeys(QStringLiteral("abc"));
       },
       2},
  };
  for (const Edit &edit : edits) {
    SCOPED_TRACE(edit.name);
    QString stages[2][3]; // grouped, ungrouped; edited, undone, redone
    QString loaded[2];
    for (int grouped = 1; grouped >= 0; --grouped) {
      ASSERT_TRUE(load(base));
      ASSERT_EQ(groupCount(), 2);
      if (!grouped) {
        ungroup();
      }
      loaded[grouped] = appliedFull(base);
      edit.keys();
      stages[grouped][0] = appliedFull(base);
      if (grouped) {
        expectChangedBlocksAsFull(base);
      }
      pressKeys(repeated(Qt::Key_Z, Qt::ControlModifier, edit.undoSteps));
      stages[grouped][1] = appliedFull(base);
      pressKeys(repeated(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, edit.undoSteps));
      stages[grouped][2] = appliedFull(base);
      if (grouped) {
        expectChangedBlocksAsFull(base);
      }
    }
    EXPECT_NE(stages[1][0], loaded[1]) << "the keys changed nothing";
    EXPECT_TRUE(loaded[1] == loaded[0]) << firstDifference(loaded[1], loaded[0]);
    EXPECT_TRUE(stages[1][0] == stages[0][0]) << "edited: " << firstDifference(stages[1][0], stages[0][0]);
    EXPECT_TRUE(stages[1][1] == loaded[1]) << "undone: " << firstDifference(stages[1][1], loaded[1]);
    EXPECT_TRUE(stages[1][1] == stages[0][1]) << "undone: " << firstDifference(stages[1][1], stages[0][1]);
    EXPECT_TRUE(stages[1][2] == stages[1][0]) << "redone: " << firstDifference(stages[1][2], stages[1][0]);
    EXPECT_TRUE(stages[1][2] == stages[0][2]) << "redone: " << firstDifference(stages[1][2], stages[0][2]);
  }
}

// Control+Home and Control+End reach the body's first and last block when the small groups at
// the body's edges were emptied (off screen, the engine takes an empty one for a place to type).
TEST(EditorPage_blockGroups, controlHomeAndEndPassOverEmptiedGroupsAtTheEdges) {
  const UDFDocument base = settled(longDocument(250));
  struct Case {
    const char *name;
    int caretBlock; // in view, counted after the removal below
    Qt::Key key;
    QString expected;
  };
  const Case cases[] = {
      {"Control+End from the top", 3, Qt::Key_End, QStringLiteral("Paragraf 239 bir ikiz")},
      {"Control+Home from the end", 178, Qt::Key_Home, QStringLiteral("zParagraf 21 bir iki")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(base));
    // Blocks 0-20 and 240-249: the first small group and the last one emptied.
    run(kBlockAt + QStringLiteral("for (var i = 0; i < 10; i++) { blockAt(240).remove(); }"
                                  "for (var i = 0; i < 21; i++) { blockAt(0).remove(); }"
                                  "blockAt(%1).scrollIntoView();")
                       .arg(c.caretBlock));
    wait(300);
    caretInBlock(c.caretBlock, 2);
    pressKeys({{c.key, Qt::ControlModifier}});
    typeKeys(QStringLiteral("z"));
    const QJsonArray blocks =
        QJsonDocument::fromJson(snapshot().value_or(QString()).toUtf8()).object().value(QLatin1String("bodyBlocks")).toArray();
    ASSERT_EQ(blocks.size(), 250 - 31);
    const QJsonObject edge = (c.key == Qt::Key_End ? blocks.last() : blocks.first()).toObject();
    QString text;
    for (const QJsonValue inline_ : edge.value(QLatin1String("paragraph")).toObject().value(QLatin1String("inlines")).toArray()) {
      text += inline_.toObject().value(QLatin1String("text")).toString();
    }
    EXPECT_EQ(text, c.expected);
  }
}

// Blocks moved between groups or out of them, a group emptied, a group's own attributes
// changed: the changed-blocks snapshot still agrees with the full one, and the full one reads
// the blocks in their order on the page.
TEST(EditorPage_blockGroups, changedBlocksFollowBlocksAcrossGroups) {
  const UDFDocument base = settled(longDocument(350));
  const char *const edits[] = {
      // a block of the second group moved into the first, as a drag moves it
      "blockAt(5).parentNode.insertBefore(blockAt(310), blockAt(5));",
      // a block taken out of its groups into the zone between two groups
      "var g = document.querySelectorAll('#udf-body-zone > .udf-block-group'); g[1].parentNode.insertBefore(blockAt(200), g[1]);",
      // a small group moved into another group
      "var g = document.querySelectorAll('#udf-body-zone > .udf-block-group'); g[1].appendChild(g[0].children[3]);",
      // a group emptied, then a block put back into it; a small group emptied, then a block put back
      "var g = document.querySelectorAll('#udf-body-zone > .udf-block-group'); var small = g[0].children[4];"
      " while (g[1].firstChild) { g[1].firstChild.remove(); } g[1].appendChild(blockAt(1));"
      " while (small.firstChild) { small.firstChild.remove(); } small.appendChild(blockAt(3));",
      // a group's own attributes, and a copy of a group pasted into another (its blocks carry
      // the indexes of their originals)
      "var g = document.querySelectorAll('#udf-body-zone > .udf-block-group');"
      " g[1].setAttribute('title', 'x'); g[1].classList.add('udf-block-group-open');"
      " g[0].children[1].classList.add('udf-block-group-open'); blockAt(0).textContent = 'değişti';"
      " g[1].appendChild(g[0].cloneNode(true)); g[1].children[1].appendChild(g[0].children[2].cloneNode(true));",
  };
  for (const char *edit : edits) {
    SCOPED_TRACE(edit);
    ASSERT_TRUE(load(base));
    ASSERT_EQ(groupCount(), 2);
    run(kBlockAt + QString::fromUtf8(edit));
    expectChangedBlocksAsFull(base);
    const QString grouped = snapshot().value_or(QString());
    ungroup();
    const QString ungrouped = snapshot().value_or(QString());
    EXPECT_TRUE(grouped == ungrouped) << firstDifference(grouped, ungrouped);
  }
}

// The counts follow edits anywhere, in groups the engine skips too, as a fresh read of the
// whole rendered text gives them.
TEST(EditorPage_blockGroups, countsReadSkippedGroups) {
  ASSERT_TRUE(load(longDocument(3000)));
  ASSERT_EQ(groupCount(), 15);
  EXPECT_EQ(postedCountsAfterInput(), countsOfTheSavedDocument());
  // Each edit's script ends in true once it has changed the page.
  const QString edits[] = {
      kBlockAt + QStringLiteral("blockAt(2500).firstChild.nodeValue += ' ek söz'; true"),
      kBlockAt + QStringLiteral("blockAt(2700).textContent = ''; true"),
      kBlockAt + QStringLiteral("blockAt(2703).remove(); true"),
      QStringLiteral("VelkUDF.replaceAll('iki', 'iki üç dört') > 2000"),
      QStringLiteral("var g = document.querySelectorAll('#udf-body-zone > .udf-block-group')[12];"
                     " while (g.firstChild) { g.firstChild.remove(); } true"),
      QStringLiteral("var g = document.querySelectorAll('#udf-body-zone > .udf-block-group')[13].children[4];"
                     " while (g.firstChild) { g.firstChild.remove(); } true"),
      kBlockAt + QStringLiteral("var g = document.querySelectorAll('#udf-body-zone > .udf-block-group');"
                                " g[2].appendChild(blockAt(2403)); true"),
      kBlockAt + QStringLiteral("var p = blockAt(2500); var r = document.createRange(); r.setStart(p, 0);"
                                " getSelection().removeAllRanges(); getSelection().addRange(r);"
                                " VelkUDF.toggleList('numbered', ''); p.getAttribute('data-udf-numbered') === 'true'"),
  };
  for (const QString &edit : edits) {
    EXPECT_TRUE(run(edit).toBool()) << edit.toStdString();
    EXPECT_EQ(postedCountsAfterInput(), countsOfTheSavedDocument()) << edit.toStdString();
  }
  // Typing in view, in the middle of the body.
  caretInBlock(1502, 3);
  messages() = {};
  typeKeys(QStringLiteral("abc"));
  EXPECT_TRUE(QTest::qWaitFor([] { return !messages().content.empty(); }, 10000));
  wait(300);
  EXPECT_EQ(messages().content.back(), countsOfTheSavedDocument());
}

// Select All renders every group, since a selection across skipped groups keeps the engine busy
// for many seconds; they stay rendered while the selection stands, also through a count of the
// body that settles its groups, and are skipped again once it collapses.
TEST(EditorPage_blockGroups, aWholeBodySelectionKeepsItsGroupsRenderedUntilItCollapses) {
  ASSERT_TRUE(load(longDocument(3000)));
  ASSERT_EQ(groupCount(), 15);
  const QString skippedGroups = QStringLiteral(
      "Array.prototype.filter.call(document.querySelectorAll('#udf-body-zone .udf-block-group'),"
      " function (g) { return g.firstElementChild && !g.classList.contains('udf-block-group-open'); }).length");
  run(QStringLiteral("VelkUDF.selectAll()"));
  wait(300);
  EXPECT_EQ(run(skippedGroups).toInt(), 0);
  // A change to the zone's own list of nodes (here one that leaves the body as it was) makes the
  // next count read the body whole.
  run(QStringLiteral("var zone = document.getElementById('udf-body-zone'); var t = document.createTextNode('');"
                     " zone.appendChild(t); t.remove();"));
  EXPECT_EQ(postedCountsAfterInput(), countsOfTheSavedDocument());
  wait(300);
  EXPECT_FALSE(run(QStringLiteral("getSelection().isCollapsed")).toBool());
  EXPECT_EQ(run(skippedGroups).toInt(), 0);
  caretInBlock(2, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return run(skippedGroups).toInt() > 100; }, 5000));
}

// A copy looks through the groups as every reader does: across groups, within one, at a seam
// and of the whole body, it writes the text and markup that the same copy of the body ungrouped
// writes.
TEST(EditorPage_blockGroups, aCopyWritesWhatTheSameCopyOfTheBodyUngroupedWrites) {
  struct Selection {
    const char *name;
    int from, offset, to, endOffset;
  };
  const Selection selections[] = {
      {"across groups", 150, 4, 450, 6},
      {"whole lines across an inner seam", 195, 0, 206, 0},
      {"within one inner group", 31, 2, 35, -1},
      {"to the end of the body", 640, 3, 699, -1},
  };
  const auto copyOf = [](const std::function<void()> &select) {
    QApplication::clipboard()->clear();
    select();
    pressKeys({{Qt::Key_C, Qt::ControlModifier}});
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
          const QMimeData *data = QApplication::clipboard()->mimeData();
          return data != nullptr && data->hasHtml();
        },
        10000));
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data ? std::pair<QString, QString>{data->text(), data->html()} : std::pair<QString, QString>{};
  };
  std::vector<std::function<void()>> selects;
  for (const Selection &each : selections) {
    selects.push_back([each] { selectBlocks(each.from, each.offset, each.to, each.endOffset); });
  }
  selects.push_back([] { run(QStringLiteral("VelkUDF.selectAll()")); });
  ASSERT_TRUE(load(longDocument(700)));
  ASSERT_GT(groupCount(), 1);
  std::vector<std::pair<QString, QString>> grouped;
  for (const auto &select : selects) {
    grouped.push_back(copyOf(select));
  }
  ungroup();
  ASSERT_EQ(groupCount(), 0);
  for (std::size_t i = 0; i < selects.size(); ++i) {
    const char *name = i < std::size(selections) ? selections[i].name : "Select All";
    const auto [text, html] = copyOf(selects[i]);
    EXPECT_FALSE(html.isEmpty()) << name;
    EXPECT_EQ(grouped[i].first, text) << name;
    EXPECT_TRUE(grouped[i].second == html) << name << ": " << firstDifference(grouped[i].second, html);
  }
}

// Find and replace-all reach text in groups far from the view.
TEST(EditorPage_blockGroups, searchReachesSkippedGroups) {
  ASSERT_TRUE(load(longDocument(3000)));
  ASSERT_EQ(groupCount(), 15);
  caretInBlock(2, 0);
  EXPECT_TRUE(run(QStringLiteral("VelkUDF.find('Paragraf 2901 bir', false)")).toBool());
  EXPECT_EQ(run(QStringLiteral("getSelection().toString()")).toString(), QStringLiteral("Paragraf 2901 bir"));
  EXPECT_EQ(run(QStringLiteral("VelkUDF.replaceAll('paragraf 2951 bir', 'değişti')")).toInt(), 1);
  EXPECT_TRUE(bodyText(snapshot().value_or(QString())).contains(QStringLiteral("değişti iki")));
}

// Paragraph commands with the caret standing directly in a group (text the engine put there)
// leave the group alone, as they leave a zone alone.
TEST(EditorPage_blockGroups, aGroupIsNoParagraph) {
  ASSERT_TRUE(load(longDocument(250)));
  run(QStringLiteral("var g = document.querySelector('#udf-body-zone > .udf-block-group');"
                     " var t = document.createTextNode('gevşek'); g.insertBefore(t, g.firstChild);"
                     " var r = document.createRange(); r.setStart(t, 2); getSelection().removeAllRanges();"
                     " getSelection().addRange(r);"
                     " VelkUDF.toggleList('numbered', ''); VelkUDF.adjustIndent(18); VelkUDF.setLineSpacing(2);"));
  EXPECT_EQ(run(QStringLiteral("var g = document.querySelector('#udf-body-zone > .udf-block-group');"
                               " g.hasAttribute('data-udf-numbered') || g.hasAttribute('data-udf-left-indent') ||"
                               " g.hasAttribute('data-udf-line-spacing')"))
                .toBool(),
            false);
  const QJsonArray blocks =
      QJsonDocument::fromJson(snapshot().value_or(QString()).toUtf8()).object().value(QLatin1String("bodyBlocks")).toArray();
  ASSERT_EQ(blocks.size(), 251);
  EXPECT_EQ(blocks.first()
                .toObject()
                .value(QLatin1String("paragraph"))
                .toObject()
                .value(QLatin1String("inlines"))
                .toArray()
                .first()
                .toObject()
                .value(QLatin1String("text"))
                .toString(),
            QStringLiteral("gevşek"));
}

// Printing renders every group: the last paragraph of a long body reaches the PDF.
TEST(EditorPage_blockGroups, printingRendersEveryGroup) {
  ASSERT_TRUE(load(longDocument(700)));
  ASSERT_EQ(groupCount(), 4);
  bool done = false;
  QByteArray pdf;
  view().page()->printToPdf(
      [&](const QByteArray &data) {
        pdf = data;
        done = true;
      },
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("long.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  file.close();
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(60000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(printed.contains(QStringLiteral("Paragraf 3 bir iki")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Paragraf 698 bir iki")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Paragraf 699 bir iki")));
}

}
