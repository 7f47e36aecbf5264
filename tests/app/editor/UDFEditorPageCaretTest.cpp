// SPDX-License-Identifier: LicenseRef-Proprietary
// Where the caret is when a page opens, after a press beside the text and when keys come while
// nothing editable has the focus: typing goes into the document, never past it.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "tests/core/render/RenderFixturesSupport.h"
#include "tests/support/TableBuilders.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;

QString caretPageText(const QString &script) { return run(script).toString(); }

QString firstBodyParagraphText() {
  return caretPageText(QStringLiteral("document.querySelector('#udf-body-zone p').textContent"));
}

// Nothing in the page has the focus or a selection, as after a press outside the text.
void leaveNoCaret() {
  run(QStringLiteral("if (document.activeElement) { document.activeElement.blur(); } getSelection().removeAllRanges()"));
}

// A point of the sheet in the view's coordinates: `across` and `down` are fractions of the
// sheet's width and of its top margin.
QPoint pointInTopMargin(double across, double down) {
  const QVariantList box = run(QStringLiteral(
                                   "(function () { var s = document.getElementById('page-sheet').getBoundingClientRect();"
                                   " var z = document.getElementById('udf-body-zone').getBoundingClientRect();"
                                   " return [s.left, s.width, s.top, z.top - s.top]; })()"))
                               .toList();
  if (box.size() != 4) {
    return {};
  }
  return QPoint(int(box[0].toDouble() + across * box[1].toDouble()), int(box[2].toDouble() + down * box[3].toDouble()));
}

void pressAt(const QPoint &point) {
  QWidget *target = view().focusProxy() ? view().focusProxy() : &view();
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
  run(QStringLiteral("0"));
}

void typeIntoPage(const QString &keys) {
  view().setFocus();
  QTest::keyClicks(view().focusProxy(), keys);
  // The keys reach the page on another channel than scripts: wait until they are there.
  EXPECT_TRUE(QTest::qWaitFor([&] { return firstBodyParagraphText().contains(keys.trimmed()); }, 5000))
      << firstBodyParagraphText().toStdString();
}

TEST(EditorPage_caret, aNewDocumentOpensWithTheCaretInItsFirstParagraph) {
  ASSERT_TRUE(load(UDFTemplateLibrary::makeBlankA4()));
  EXPECT_EQ(caretPageText(QStringLiteral("document.activeElement ? document.activeElement.id : ''")),
            QStringLiteral("udf-body-zone"));
  EXPECT_TRUE(run(QStringLiteral("var s = getSelection(); s.rangeCount === 1 && s.isCollapsed &&"
                                 " document.querySelector('#udf-body-zone p').contains(s.anchorNode)"))
                  .toBool());
  typeIntoPage(QStringLiteral("Dava"));
  EXPECT_EQ(firstBodyParagraphText(), QStringLiteral("Dava"));
}

// A press in the top margin puts the caret on the first line, where the press was across it.
TEST(EditorPage_caret, aPressBesideTheTextPlacesTheCaret) {
  ASSERT_TRUE(load(UDFTemplateLibrary::makeBlankA4()));
  leaveNoCaret();
  pressAt(pointInTopMargin(0.5, 0.3));
  typeIntoPage(QStringLiteral("Sayin"));
  EXPECT_EQ(firstBodyParagraphText(), QStringLiteral("Sayin"));

  UDFDocument document;
  document.blocks = {UDFBlock::paragraph(RenderFixtures::textParagraph(u"ilk satır")),
                     UDFBlock::paragraph(RenderFixtures::textParagraph(u"ikinci satır"))};
  ASSERT_TRUE(load(document));
  leaveNoCaret();
  pressAt(pointInTopMargin(0.05, 0.5));
  typeIntoPage(QStringLiteral("X"));
  EXPECT_EQ(firstBodyParagraphText(), QStringLiteral("Xilk satır"));
  leaveNoCaret();
  pressAt(pointInTopMargin(0.9, 0.5));
  typeIntoPage(QStringLiteral("Y"));
  EXPECT_EQ(firstBodyParagraphText(), QStringLiteral("Xilk satırY"));
}

// Installs the presses' geometry in the page. The engine reports the boxes on a sheet fitted to
// a narrow page (a CSS zoom) in the stage's own pixels, so each box is brought to the window's
// pixels here; every point is then checked by the engine's own hit test: it lies outside the
// text, level with the line it is meant to be beside.
void installPressGeometry() {
  run(QStringLiteral(R"(
window.__press = {
  box: function (element) {
    var r = element.getBoundingClientRect();
    var fit = parseFloat(getComputedStyle(document.getElementById('zoom-stage')).zoom) || 1;
    return { l: r.left * fit, t: r.top * fit, r: r.right * fit, b: r.bottom * fit };
  },
  checked: function (x, y, line) {
    var hit = document.elementFromPoint(x, y);
    if (!hit || hit.closest('[contenteditable="true"]')) { return 'the point is in the text or outside the view'; }
    if (line) {
      var box = this.box(line);
      if (!line.contains(document.elementFromPoint((box.l + box.r) / 2, y))) { return 'the point is not level with the line'; }
    }
    return [Math.round(x), Math.round(y)];
  },
  // Scrolls the sheet's left or right edge, and its top or bottom, into view, with nothing in
  // the page holding the caret, as before a press outside the text.
  showSheetEdges: function (right, bottom) {
    if (document.activeElement) { document.activeElement.blur(); }
    getSelection().removeAllRanges();
    var page = document.scrollingElement, view = document.documentElement;
    page.scrollTo(0, 0);
    var sheet = this.box(document.getElementById('page-sheet'));
    page.scrollTo(right ? Math.max(0, sheet.r + 8 - view.clientWidth) : 0, bottom ? Math.max(0, sheet.b + 8 - view.clientHeight) : 0);
  },
  beside: function (selector, side) {
    var line = document.querySelector(selector);
    this.showSheetEdges(side === 'right', false);
    var level = function (box) { return (box.t + box.b) / 2; };
    document.scrollingElement.scrollBy(0, level(this.box(line)) - document.documentElement.clientHeight / 2);
    var sheet = this.box(document.getElementById('page-sheet')), zone = this.box(line.closest('[contenteditable="true"]'));
    return this.checked(side === 'left' ? (sheet.l + zone.l) / 2 : (zone.r + sheet.r) / 2, level(this.box(line)), line);
  },
  aboveTheText: function () {
    this.showSheetEdges(false, false);
    var sheet = this.box(document.getElementById('page-sheet')), zone = this.box(document.getElementById('udf-header-zone'));
    return this.checked((sheet.l + zone.l) / 2, (sheet.t + zone.t) / 2, null);
  },
  belowTheText: function () {
    this.showSheetEdges(true, true);
    var sheet = this.box(document.getElementById('page-sheet')), zone = this.box(document.getElementById('udf-body-zone'));
    return this.checked((zone.r + sheet.r) / 2, (zone.b + sheet.b) / 2, null);
  }
};)"));
}

// The text of the paragraph that holds the caret, and how many of its characters come before
// the caret: "İkinci satır@0".
std::string caretPlace() {
  return caretPageText(QStringLiteral(R"((function () {
  var selection = getSelection();
  if (!selection.rangeCount || !selection.isCollapsed) { return 'no caret'; }
  var node = selection.anchorNode, element = node.nodeType === 1 ? node : node.parentElement;
  var paragraph = element.closest('p');
  if (!paragraph) { return 'outside a paragraph, in ' + element.id; }
  var before = document.createRange();
  before.selectNodeContents(paragraph);
  before.setEnd(node, selection.anchorOffset);
  return paragraph.textContent + '@' + before.toString().length;
})())"))
      .toStdString();
}

// Presses at the point that `where` (a function of the page's __press) finds and says where
// the caret went.
std::string caretAfterPressAt(const QString &where) {
  const QVariant point = run(QStringLiteral("__press.") + where);
  const QVariantList xy = point.toList();
  if (xy.size() != 2) {
    return "no press: " + point.toString().toStdString();
  }
  pressAt(QPoint(xy[0].toInt(), xy[1].toInt()));
  return caretPlace();
}

// A press in the sheet's margin beside a line puts the caret at that line's start or end, a
// press above the text on its first line and one below it on its last, as on paper: on a
// sheet fitted to a narrow page as on one at its true size, at any zoom, after the page is
// widened so that the fit goes away, zoomed again, or narrowed again.
TEST(EditorPage_caret, aPressBesideALineFindsThatLineAtAnyFitAndZoom) {
  using namespace TableBuilders;
  const auto cell = [](const char16_t *text) { return cellOf({UDFBlock::paragraph(RenderFixtures::textParagraph(text))}); };
  UDFDocument document;
  document.header = UDFHeader{.blocks = {UDFBlock::paragraph(RenderFixtures::textParagraph(u"Üst bilgi"))}};
  document.blocks = {UDFBlock::paragraph(RenderFixtures::textParagraph(u"Birinci satır")),
                     UDFBlock::paragraph(RenderFixtures::textParagraph(u"İkinci satır")),
                     UDFBlock::paragraph(RenderFixtures::textParagraph(u"Üçüncü satır")),
                     UDFBlock::table(tableOf({{cell(u"a1"), cell(u"b1")}, {cell(u"a2"), cell(u"b2")}})),
                     UDFBlock::paragraph(RenderFixtures::textParagraph(u"Son satır"))};
  // 700 pixels leave an A4 sheet about 0.8 of its width, as the smallest window does.
  ViewWidth width(700);
  ASSERT_TRUE(load(document));
  installPressGeometry();
  struct Step {
    int viewWidth;
    int zoom;
  };
  for (const Step step : {Step{700, 100}, Step{700, 50}, Step{700, 200}, Step{1000, 200}, Step{1000, 50}, Step{700, 125}}) {
    SCOPED_TRACE(testing::Message() << step.viewWidth << " px wide at " << step.zoom << " %");
    width.set(step.viewWidth);
    zoomTo(step.zoom);
    EXPECT_EQ(caretAfterPressAt(QStringLiteral("beside('#udf-body-zone > p:nth-of-type(2)', 'left')")), "İkinci satır@0");
    EXPECT_EQ(caretAfterPressAt(QStringLiteral("beside('#udf-body-zone > p:nth-of-type(3)', 'right')")), "Üçüncü satır@12");
    EXPECT_EQ(caretAfterPressAt(QStringLiteral("beside('#udf-body-zone tr:nth-child(2)', 'left')")), "a2@0");
    EXPECT_EQ(caretAfterPressAt(QStringLiteral("aboveTheText()")), "Üst bilgi@0");
    EXPECT_EQ(caretAfterPressAt(QStringLiteral("belowTheText()")), "Son satır@9");
  }
}

// Spaces typed into a new document go into its first paragraph; the page does not scroll.
TEST(EditorPage_caret, typedSpacesDoNotScrollThePage) {
  UDFDocument document = UDFTemplateLibrary::makeBlankA4();
  for (int i = 0; i < 80; ++i) {
    document.blocks.push_back(UDFBlock::paragraph(RenderFixtures::textParagraph(u"satır")));
  }
  ASSERT_TRUE(load(document));
  const QString before = firstBodyParagraphText();
  view().setFocus();
  QTest::keyClicks(view().focusProxy(), QStringLiteral("   x"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return firstBodyParagraphText() == before + QStringLiteral("   x"); }, 5000))
      << firstBodyParagraphText().toStdString();
  EXPECT_EQ(run(QStringLiteral("document.scrollingElement.scrollTop")).toInt(), 0);

  // Keys that come while nothing editable has the focus type at the start of the body too.
  ASSERT_TRUE(load(document));
  leaveNoCaret();
  view().setFocus();
  QTest::keyClicks(view().focusProxy(), QStringLiteral("  y"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return firstBodyParagraphText() == QStringLiteral("  y") + before; }, 5000))
      << firstBodyParagraphText().toStdString();
  EXPECT_EQ(run(QStringLiteral("document.scrollingElement.scrollTop")).toInt(), 0);
}

// Lines as a lawyer steps through them with Home and the arrows, from a line's start: "abc",
// an empty line, a line that opens with a tab, "def". Home on the empty line went to the
// document's first line; Down into the line with the tab went past the tab, and Shift+Down from
// before it selected only the tab.
TEST(EditorPage_caret, keysFromALinesStartStayOnTheLines) {
  UDFDocument document;
  UDFParagraph tabbed = RenderFixtures::textParagraph(u"x");
  tabbed.inlines.insert(tabbed.inlines.begin(), UDFInlineNode::tab());
  document.blocks = {UDFBlock::paragraph(RenderFixtures::textParagraph(u"abc")),
                     UDFBlock::paragraph(RenderFixtures::textParagraph(u"")), UDFBlock::paragraph(tabbed),
                     UDFBlock::paragraph(RenderFixtures::textParagraph(u"def"))};
  const struct {
    const char *name;
    int line;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const char *lines;
  } cases[] = {
      {"Home on the empty line", 1, {{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Q, Qt::NoModifier}}, "abc|q|\tx|def"},
      {"Down into the line that opens with a tab",
       1,
       {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_Q, Qt::NoModifier}},
       "abc||q\tx|def"},
      {"Up into the line that opens with a tab", 3, {{Qt::Key_Up, Qt::NoModifier}, {Qt::Key_Q, Qt::NoModifier}}, "abc||q\tx|def"},
      {"Home and Shift+Down from before the tab, then Delete",
       2,
       {{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Delete, Qt::NoModifier}},
       "abc||def"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(document));
    caretAtLineStart(QStringLiteral("#udf-body-zone p:nth-of-type(%1)").arg(c.line + 1));
    pressKeys(c.keys);
    EXPECT_EQ(shownLines().join(QLatin1Char('|')).toStdString(), c.lines);
  }
}
}
