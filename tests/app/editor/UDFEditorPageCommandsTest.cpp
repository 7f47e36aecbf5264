// SPDX-License-Identifier: LicenseRef-Proprietary
// The page's editing commands, run in Chromium as the bridge sends them.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/model/UDFARGBColor.h"
#include "core/model/UDFTextRun.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;
using Kind = UDFEditorCommand::Kind;

void execute(const UDFEditorCommand &command) {
  view().controller()->execute(command);
  run(QStringLiteral("0")); // the command ran before this answer arrives
}

QString text(const QString &script) { return run(script).toString(); }

const QString kOnePixelPNG = QStringLiteral(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

QString paragraphs(const QString &body) {
  QString markup;
  for (const QString &line : body.split(QLatin1Char('|'))) {
    markup += QLatin1String("<p class=\"udf-p\">") + line + QLatin1String("</p>");
  }
  return markup;
}

TEST(EditorPage_transformCase, turkishLetterPairs) {
  const struct {
    const char *before;
    const char *mode;
    const char *after;
  } cases[] = {
      {"istanbul", "upper", "İSTANBUL"},
      {"ırmak izmir", "title", "Irmak İzmir"},
      {"İSTANBUL IRMAK", "lower", "istanbul ırmak"},
      {"DİYARBAKIR ılıca", "title", "Diyarbakır Ilıca"},
      {"aynen", "other", "aynen"},
  };
  for (const auto &c : cases) {
    const QString before = QString::fromUtf8(c.before);
    ASSERT_TRUE(loadBodyMarkup(paragraphs(before)));
    select(QStringLiteral("#udf-body-zone p"), 0, int(before.size()));
    execute(UDFEditorCommand::transformCase(QString::fromLatin1(c.mode)));
    EXPECT_EQ(text(QStringLiteral("document.querySelector('#udf-body-zone p').textContent")), QString::fromUtf8(c.after))
        << c.before << " " << c.mode;
  }
}

TEST(EditorPage_lists, toggleAndRenumber) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\" data-udf-left-indent=\"12\">a</p>") +
                             paragraphs(QStringLiteral("b|ara|c"))));
  const QString markers = QStringLiteral(
      "Array.from(document.querySelectorAll('#udf-body-zone p')).map(function (p) {"
      " var m = p.querySelector('[data-udf-marker]'); return m ? m.textContent : '-'; }).join('|')");
  for (const int index : {0, 1, 3}) {
    select(QStringLiteral("#udf-body-zone p:nth-of-type(%1)").arg(index + 1), 0);
    execute(UDFEditorCommand::toggleNumberedList(index == 3 ? UDFNumberType::romanBigDot : UDFNumberType::numberDot));
  }
  // The third item of the list, in its own numbering style.
  EXPECT_EQ(text(markers), QStringLiteral("1. |2. |-|III. "));

  select(QStringLiteral("#udf-body-zone p:nth-of-type(1)"), 1);
  execute(UDFEditorCommand::toggleNumberedList(UDFNumberType::numberDot));
  EXPECT_EQ(text(markers), QStringLiteral("-|1. |-|II. "));
  // Off again: the former indent, with the list id and level left in place.
  EXPECT_EQ(text(QStringLiteral("var p = document.querySelector('#udf-body-zone p'); [p.style.marginLeft,"
                                " p.getAttribute('data-udf-list-id'), p.getAttribute('data-udf-list-level'),"
                                " String(p.hasAttribute('data-udf-numbered'))].join(',')")),
            QStringLiteral("12pt,1,0,false"));

  select(QStringLiteral("#udf-body-zone p:nth-of-type(3)"), 1);
  execute(UDFEditorCommand::toggleBulletList(UDFBulletType::arrow));
  EXPECT_EQ(text(markers), QString::fromUtf8("-|1. |➤ |II. "));
}

// The labels of the body's list items, "-" for a paragraph without one.
const QString kMarkers = QStringLiteral(
    "Array.from(document.querySelectorAll('#udf-body-zone p')).map(function (p) {"
    " var m = p.querySelector('[data-udf-marker]'); return m ? m.textContent : '-'; }).join('|')");

// Enter at the end of an item, in the middle of one and Backspace joining two: each
// structural edit relabels the list at once; typed text goes after the new label.
TEST(EditorPage_lists, structuralEditsRenumberAtOnce) {
  UDFDocument document;
  document.blocks = {UDFBlock::paragraph(RenderFixtures::numberedParagraph(u"birinci", 1, 0)),
                     UDFBlock::paragraph(RenderFixtures::numberedParagraph(u"ikinci", 1, 0)),
                     UDFBlock::paragraph(RenderFixtures::textParagraph(u"son"))};
  ASSERT_TRUE(load(document));
  EXPECT_EQ(text(kMarkers), QStringLiteral("1. |2. |-"));
  view().setFocus();
  select(QStringLiteral("#udf-body-zone p"), 10); // the end of "1. birinci"
  pressKeys({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Y, Qt::NoModifier}});
  EXPECT_EQ(text(kMarkers), QStringLiteral("1. |2. |3. |-"));
  EXPECT_EQ(text(QStringLiteral("document.querySelectorAll('#udf-body-zone p')[1].textContent")), QStringLiteral("2. y"));
  pressKeys({{Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}});
  EXPECT_EQ(text(kMarkers), QStringLiteral("1. |2. |-"));
  EXPECT_EQ(bodyText(snapshot().value_or(QString())), QStringLiteral("birinciy\nikinci\nson"));
}

// The labels and indents of the body's paragraphs, one "label@indent" each.
const QString kLabelsAndIndents = QStringLiteral(
    "Array.from(document.querySelectorAll('#udf-body-zone p')).map(function (p) {"
    " var m = p.querySelector('[data-udf-marker]');"
    " return (m ? m.textContent : '-') + '@' + getComputedStyle(p).marginLeft; }).join('|')");

// Items of every numbering and bullet style, a level down: after Enter in each list the page
// labels and indents every item as the renderer does when the saved document opens again.
TEST(EditorPage_lists, anEditedListIsLabelledAsItsSaveOpens) {
  UDFDocument document;
  qint64 listId = 3;
  for (const UDFNumberType type : UDFNumberType::allCases()) {
    for (const char16_t *text : {u"birinci", u"ikinci"}) {
      UDFParagraph item = RenderFixtures::numberedParagraph(text, listId, 1);
      item.numberType = type;
      item.leftIndent = 6;
      document.blocks.push_back(UDFBlock::paragraph(item));
    }
    ++listId;
  }
  for (const UDFBulletType type : UDFBulletType::allCases()) {
    UDFParagraph item = RenderFixtures::textParagraph(u"madde");
    item.bulleted = true;
    item.bulletType = type;
    item.listId = listId++;
    item.listLevel = 2;
    document.blocks.push_back(UDFBlock::paragraph(item));
  }
  ASSERT_TRUE(load(document));
  view().setFocus();
  const int lists = int(UDFNumberType::allCases().size());
  for (int list = 0; list < lists; ++list) {
    // Enter at the end of each list's first item: a new item between its two.
    run(QStringLiteral("(function () { var p = document.querySelectorAll('#udf-body-zone p')[%1];"
                       " var text = p.lastChild; var r = document.createRange(); r.setStart(text, text.length);"
                       " getSelection().removeAllRanges(); getSelection().addRange(r); })()")
            .arg(3 * list));
    pressKeys({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Y, Qt::NoModifier}});
  }
  const QString edited = text(kLabelsAndIndents);
  EXPECT_TRUE(edited.contains(QStringLiteral("iii) ")) && edited.contains(QStringLiteral("C. "))) << edited.toStdString();
  ASSERT_TRUE(load(savedByThePage(document)));
  EXPECT_EQ(edited.toStdString(), text(kLabelsAndIndents).toStdString());
}

const QString kShownTexts = QStringLiteral(
    "Array.from(document.querySelectorAll('#udf-body-zone p')).map(function (p) { return p.textContent; }).join('|')");

// Which body paragraphs the saved document numbers, as "1" or "0" each.
QString savedNumbering() {
  const auto applied = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), UDFDocument{});
  EXPECT_TRUE(applied.ok());
  QString flags;
  for (const UDFBlock &block : applied.ok() ? applied->blocks : std::vector<UDFBlock>{}) {
    flags += block.asParagraph() && block.asParagraph()->numbered ? u'1' : u'0';
  }
  return flags;
}

// Whether the caret stands after the label of its paragraph, not before it or in it.
const QString kCaretAfterItsLabel = QStringLiteral(
    "(function () { var s = getSelection(); var p = s.anchorNode && (s.anchorNode.nodeType === 1 ? s.anchorNode"
    " : s.anchorNode.parentNode).closest('p'); var m = p && p.querySelector('[data-udf-marker]');"
    " if (!m) { return false; } var r = document.createRange(); r.setStartAfter(m);"
    " return s.isCollapsed && r.comparePoint(s.anchorNode, s.anchorOffset) >= 0; })()");

UDFDocument twoItemsAndAParagraph() {
  UDFDocument document;
  document.blocks = {UDFBlock::paragraph(RenderFixtures::numberedParagraph(u"birinci", 1, 0)),
                     UDFBlock::paragraph(RenderFixtures::numberedParagraph(u"ikinci", 1, 0)),
                     UDFBlock::paragraph(RenderFixtures::textParagraph(u"son"))};
  return document;
}

// Keys that bring the caret to the start of an item's line leave it at the start of the
// item's text, after the label: what is typed there is shown where it is saved.
TEST(EditorPage_lists, theCaretAtALinesStartTypesIntoTheItemsText) {
  const struct {
    const char *what;
    int paragraph, offset; // where the caret stands before the keys, in characters of the text
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const char *shown;
    const char *saved;
  } cases[] = {
      {"Ctrl+Home", 2, 1, {{Qt::Key_Home, Qt::ControlModifier}}, "1. xbirinci|2. ikinci|son", "xbirinci\nikinci\nson"},
      {"Home", 1, 9, {{Qt::Key_Home, Qt::NoModifier}}, "1. birinci|2. xikinci|son", "birinci\nxikinci\nson"},
      {"Left to the text's start", 1, 4, {{Qt::Key_Left, Qt::NoModifier}}, "1. birinci|2. xikinci|son", "birinci\nxikinci\nson"},
      {"Right from the end of the item above",
       0,
       10,
       {{Qt::Key_Right, Qt::NoModifier}},
       "1. birinci|2. xikinci|son",
       "birinci\nxikinci\nson"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(load(twoItemsAndAParagraph()));
    view().setFocus();
    select(QStringLiteral("#udf-body-zone p:nth-child(%1)").arg(c.paragraph + 1), c.offset);
    pressKeys(c.keys);
    // Where the caret is drawn, before anything is typed.
    EXPECT_TRUE(QTest::qWaitFor([] { return run(kCaretAfterItsLabel).toBool(); }, 2000));
    pressKeys({{Qt::Key_X, Qt::NoModifier}});
    EXPECT_EQ(text(kShownTexts).toStdString(), c.shown);
    EXPECT_EQ(bodyText(snapshot().value_or(QString())).toStdString(), c.saved);
    EXPECT_EQ(savedNumbering(), QStringLiteral("110"));
  }
}

// Enter on an empty item ends the list there: the line becomes a plain paragraph, and a
// second Enter makes a plain one too; Enter on an item with text still makes the next item.
TEST(EditorPage_lists, enterOnAnEmptyItemEndsTheList) {
  ASSERT_TRUE(load(twoItemsAndAParagraph()));
  view().setFocus();
  select(QStringLiteral("#udf-body-zone p:nth-child(2)"), 9); // the end of "2. ikinci"
  pressKeys({{Qt::Key_Return, Qt::NoModifier}});
  EXPECT_EQ(text(kMarkers), QStringLiteral("1. |2. |3. |-"));
  pressKeys({{Qt::Key_Return, Qt::NoModifier}});
  EXPECT_EQ(text(kMarkers), QStringLiteral("1. |2. |-|-"));
  EXPECT_EQ(text(QStringLiteral("document.querySelectorAll('#udf-body-zone p')[2].style.marginLeft")), QStringLiteral("0pt"));
  pressKeys({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Z, Qt::NoModifier}});
  EXPECT_EQ(text(kMarkers), QStringLiteral("1. |2. |-|-|-"));
  EXPECT_EQ(text(kShownTexts).toStdString(), "1. birinci|2. ikinci||z|son");
  EXPECT_EQ(bodyText(snapshot().value_or(QString())).toStdString(), "birinci\nikinci\n\nz\nson");
  EXPECT_EQ(savedNumbering(), QStringLiteral("11000"));

  // A bullet list ends the same way, its bullet gone from the line in the page and the file.
  UDFDocument bullets;
  UDFParagraph item = RenderFixtures::textParagraph(u"madde");
  item.bulleted = true;
  item.bulletType = UDFBulletType::ellipse;
  bullets.blocks = {UDFBlock::paragraph(item)};
  ASSERT_TRUE(load(bullets));
  view().setFocus();
  select(QStringLiteral("#udf-body-zone p"), 7); // the end of "• madde"
  pressKeys({{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Z, Qt::NoModifier}});
  EXPECT_EQ(text(kShownTexts).toStdString(), "\u2022 madde|z");
  const auto applied = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), UDFDocument{});
  ASSERT_TRUE(applied.ok());
  ASSERT_EQ(applied->blocks.size(), 2u);
  EXPECT_TRUE(applied->blocks[0].asParagraph()->bulleted);
  EXPECT_FALSE(applied->blocks[1].asParagraph()->bulleted);
}

// A list toggle over a selection of several paragraphs makes all of them items, and takes
// them all out again when all of them are.
TEST(EditorPage_lists, toggleOverSeveralParagraphs) {
  ASSERT_TRUE(loadBodyMarkup(paragraphs(QStringLiteral("bir|iki|üç|dört"))));
  select(QStringLiteral("#udf-body-zone p:nth-child(2)"), 0);
  execute(UDFEditorCommand::toggleNumberedList(UDFNumberType::numberDot));
  EXPECT_EQ(text(kMarkers), QStringLiteral("-|1. |-|-"));
  run(QStringLiteral("var ps = document.querySelectorAll('#udf-body-zone p'); var r = document.createRange();"
                     " r.setStart(ps[0].firstChild, 1); r.setEnd(ps[2].lastChild, 1);"
                     " getSelection().removeAllRanges(); getSelection().addRange(r);"));
  execute(UDFEditorCommand::toggleNumberedList(UDFNumberType::numberDot));
  EXPECT_EQ(text(kMarkers), QStringLiteral("1. |2. |3. |-"));
  execute(UDFEditorCommand::toggleBulletList(UDFBulletType::ellipse));
  EXPECT_EQ(text(kMarkers), QString::fromUtf8("• |• |• |-"));
  execute(UDFEditorCommand::toggleBulletList(UDFBulletType::ellipse));
  EXPECT_EQ(text(kMarkers), QStringLiteral("-|-|-|-"));
}

// The first text run of the body's first paragraph, as the document saves it.
UDFTextRun firstRun() {
  const auto applied = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), UDFDocument{});
  EXPECT_TRUE(applied.ok());
  const UDFParagraph *paragraph = applied.ok() && !applied->blocks.empty() ? applied->blocks.front().asParagraph() : nullptr;
  const UDFTextRun *run = paragraph && !paragraph->inlines.empty() ? paragraph->inlines.front().asText() : nullptr;
  EXPECT_NE(run, nullptr);
  return run ? *run : UDFTextRun{};
}

// A size chosen after a face or a colour keeps them; after colour then size, one undo takes
// back the size alone and a second the colour.
TEST(EditorPage_fontSize, keepsFaceAndColourAndUndoesOneStepAtATime) {
  ASSERT_TRUE(loadBodyMarkup(paragraphs(QStringLiteral("Dava dilekçesi"))));
  select(QStringLiteral("#udf-body-zone p"), 0, 14);
  execute(UDFEditorCommand::fontFamily(QStringLiteral("Arial")));
  execute(UDFEditorCommand::fontSize(14));
  UDFTextRun run = firstRun();
  EXPECT_EQ(run.text, QStringLiteral("Dava dilekçesi"));
  EXPECT_EQ(run.family.value_or(QString()), QStringLiteral("Arial"));
  EXPECT_EQ(run.size.value_or(0), 14.0);

  ASSERT_TRUE(loadBodyMarkup(paragraphs(QStringLiteral("Dava dilekçesi"))));
  select(QStringLiteral("#udf-body-zone p"), 0, 14);
  const std::optional<double> plainSize = firstRun().size;
  execute(UDFEditorCommand::textColor(QStringLiteral("#ff0000")));
  execute(UDFEditorCommand::fontSize(16));
  run = firstRun();
  EXPECT_EQ(run.size.value_or(0), 16.0);
  EXPECT_EQ(run.foreground, UDFARGBColor::parse(QStringLiteral("#ff0000")));
  execute(UDFEditorCommand::plain(Kind::undo));
  run = firstRun();
  EXPECT_EQ(run.size, plainSize);
  EXPECT_EQ(run.foreground, UDFARGBColor::parse(QStringLiteral("#ff0000")));
  execute(UDFEditorCommand::plain(Kind::redo));
  EXPECT_EQ(firstRun().size.value_or(0), 16.0);
  execute(UDFEditorCommand::plain(Kind::undo));
  execute(UDFEditorCommand::plain(Kind::undo));
  run = firstRun();
  EXPECT_EQ(run.size, plainSize);
  EXPECT_FALSE(run.foreground.has_value());

  // At a caret, the size goes with the text typed there.
  ASSERT_TRUE(loadBodyMarkup(paragraphs(QStringLiteral("ab"))));
  view().setFocus();
  select(QStringLiteral("#udf-body-zone p"), 1);
  execute(UDFEditorCommand::fontSize(20));
  pressKeys({{Qt::Key_X, Qt::NoModifier}});
  const auto typed = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), UDFDocument{});
  ASSERT_TRUE(typed.ok());
  const auto &inlines = typed->blocks.front().asParagraph()->inlines;
  const auto x = std::find_if(inlines.begin(), inlines.end(),
                              [](const UDFInlineNode &node) { return node.asText() && node.asText()->text == u"x"; });
  ASSERT_NE(x, inlines.end());
  EXPECT_EQ(x->asText()->size.value_or(0), 20.0);
}

TEST(EditorPage_paragraph, indentAlignmentAndSpacing) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\" data-udf-left-indent=\"230\">a</p>")));
  const QString indent = QStringLiteral("document.querySelector('#udf-body-zone p').getAttribute('data-udf-left-indent')");
  select(QStringLiteral("#udf-body-zone p"), 0);
  execute(UDFEditorCommand::plain(Kind::increaseIndent));
  EXPECT_EQ(text(indent), QStringLiteral("240"));
  for (int i = 0; i < 15; ++i) {
    view().controller()->execute(UDFEditorCommand::plain(Kind::decreaseIndent));
  }
  run(QStringLiteral("0"));
  EXPECT_EQ(text(indent), QStringLiteral("0"));

  run(QStringLiteral("VelkUDF.setAlignment(9)"));
  EXPECT_EQ(text(QStringLiteral("var p = document.querySelector('#udf-body-zone p');"
                                " getComputedStyle(p).textAlign + ',' + p.getAttribute('data-udf-align')")),
            QStringLiteral("start,9")); // the engine's initial value, which is left here
  execute(UDFEditorCommand::lineSpacing(1.5));
  EXPECT_EQ(text(QStringLiteral("document.querySelector('#udf-body-zone p').getAttribute('data-udf-line-spacing')")),
            QStringLiteral("1.5"));
  run(QStringLiteral("VelkUDF.setZoom(125)"));
  EXPECT_EQ(text(QStringLiteral("document.getElementById('zoom-stage').style.transform")), QStringLiteral("scale(1.25)"));
}

TEST(EditorPage_tables, insertChangeAndDelete) {
  ASSERT_TRUE(loadBodyMarkup(paragraphs(QStringLiteral("önce"))));
  select(QStringLiteral("#udf-body-zone p"), 4);
  execute(UDFEditorCommand::insertTable(1, 1, false));
  const QString cells = QStringLiteral(
      "Array.from(document.querySelectorAll('#udf-body-zone table tr')).map(function (r) {"
      " return r.getAttribute('data-udf-row-type') + ':' + Array.from(r.cells).map(function (c) {"
      " return c.getAttribute('data-udf-border-spec') + c.style.borderTopStyle; }).join(','); }).join('|')");
  EXPECT_EQ(text(cells), QStringLiteral("headerRow:0none"));

  select(QStringLiteral("#udf-body-zone td p"), 0);
  execute(UDFEditorCommand::tableAddRow(true));
  execute(UDFEditorCommand::tableAddColumn(false));
  execute(UDFEditorCommand::plain(Kind::tableToggleBorders));
  EXPECT_EQ(text(cells), QStringLiteral("headerRow:15solid,15solid|headerRow:15solid,15solid"));
  execute(UDFEditorCommand::tableCellFill(QStringLiteral("#eeeeee")));
  EXPECT_EQ(text(QStringLiteral("document.querySelectorAll('#udf-body-zone td')[1].getAttribute('data-udf-fill-color')")),
            QStringLiteral("#eeeeee"));

  execute(UDFEditorCommand::plain(Kind::tableDeleteColumn));
  EXPECT_EQ(text(cells), QStringLiteral("headerRow:15solid|headerRow:15solid"));
  select(QStringLiteral("#udf-body-zone td p"), 0);
  execute(UDFEditorCommand::plain(Kind::tableDeleteRow));
  EXPECT_EQ(text(cells), QStringLiteral("headerRow:15solid"));
  select(QStringLiteral("#udf-body-zone td p"), 0);
  execute(UDFEditorCommand::plain(Kind::tableDeleteRow));
  EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('#udf-body-zone table').length")).toInt(), 0);
}

// The rows of the body's first table, each a list of its cells' texts ("_" for an empty one).
std::string tableTexts() {
  return run(QStringLiteral("Array.from(document.querySelector('#udf-body-zone table').rows).map(function (r) {"
                            " return Array.from(r.cells).map(function (c) { return c.textContent || '_'; }).join(','); })"
                            ".join('|')"))
      .toString()
      .toStdString();
}

// A table is inserted to be filled in: what is typed next goes into its first cell, Tab goes on
// cell by cell and from the last cell into a new row, Shift+Tab goes back.
TEST(EditorPage_tables, typingAndTabFillTheInsertedTable) {
  ASSERT_TRUE(loadBodyMarkup(paragraphs(QStringLiteral("önce"))));
  view().setFocus();
  select(QStringLiteral("#udf-body-zone p"), 4);
  execute(UDFEditorCommand::insertTable(2, 2, true));
  pressKeys({{Qt::Key_A, Qt::NoModifier},
             {Qt::Key_Tab, Qt::NoModifier},
             {Qt::Key_B, Qt::NoModifier},
             {Qt::Key_Tab, Qt::NoModifier},
             {Qt::Key_C, Qt::NoModifier},
             {Qt::Key_Tab, Qt::NoModifier},
             {Qt::Key_D, Qt::NoModifier},
             {Qt::Key_Tab, Qt::NoModifier},
             {Qt::Key_E, Qt::NoModifier},
             {Qt::Key_Backtab, Qt::ShiftModifier},
             {Qt::Key_F, Qt::NoModifier}});
  EXPECT_EQ(tableTexts(), "a,b|c,df|e,_");
  EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('#udf-body-zone td p').length")).toInt(), 6)
      << "each letter went into its cell's paragraph";
  EXPECT_EQ(text(QStringLiteral("document.querySelector('#udf-body-zone > p').textContent")), QStringLiteral("önce"));
  EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('#udf-body-zone span.udf-tab').length")).toInt(), 0);
  EXPECT_EQ(text(QStringLiteral("Array.from(document.querySelectorAll('#udf-body-zone tr')).map(function (r) {"
                                " return r.getAttribute('data-udf-row-type'); }).join(',')")),
            QStringLiteral("headerRow,dataRow,dataRow"));

  // Shift+Tab in the first cell stays there.
  select(QStringLiteral("#udf-body-zone td"), 0);
  pressKeys({{Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_G, Qt::NoModifier}});
  EXPECT_EQ(tableTexts(), "ga,b|c,df|e,_");
}

// Each cell of the body's tables as the page draws it: its sides' widths, styles and colours.
std::string shownCellLines() {
  return text(QStringLiteral("Array.from(document.querySelectorAll('#udf-body-zone td')).map(function (cell) {"
                             " var style = getComputedStyle(cell);"
                             " return ['top', 'right', 'bottom', 'left'].map(function (side) {"
                             "   return ['width', 'style', 'color'].map(function (part) {"
                             "     return style.getPropertyValue('border-' + side + '-' + part); }).join(' '); }).join(', ');"
                             "}).join('\\n')"))
      .toStdString();
}

// A table the command makes, with lines and without, shows the lines its save holds: a reopening
// of the saved document draws every cell alike, and the file holds the usual thin black lines, or
// none, on every cell.
TEST(EditorPage_tables, aNewTableShowsTheLinesItsSaveHolds) {
  for (const bool lined : {true, false}) {
    UDFDocument document;
    UDFParagraph paragraph;
    UDFTextRun word;
    word.text = QStringLiteral("önce");
    paragraph.inlines.push_back(UDFInlineNode::text(word));
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
    ASSERT_TRUE(load(document));
    select(QStringLiteral("#udf-body-zone p"), 4);
    execute(UDFEditorCommand::insertTable(2, 2, lined));
    const std::string shown = shownCellLines();
    const UDFDocument saved = savedByThePage(document);
    const UDFTable *table = saved.blocks.size() > 1 ? saved.blocks.at(1).asTable() : nullptr;
    ASSERT_NE(table, nullptr);
    for (const UDFTableRow &row : table->rows) {
      for (const UDFTableCell &cell : row.cells) {
        EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(cell.border)
                      .arg(cell.borderSpec)
                      .arg(cell.borderStyle.rawValue())
                      .arg(cell.borderWidth)
                      .arg(cell.borderColor ? cell.borderColor->cssHex() : QStringLiteral("-"))
                      .toStdString(),
                  lined ? "borderCell 15 borderStyle-solid 0.75 #000000" : "borderNone 0 borderStyle-solid 0.75 #000000");
      }
    }
    ASSERT_TRUE(load(saved));
    EXPECT_EQ(shownCellLines(), shown) << lined;
  }
}

TEST(EditorPage_tables, addColumnLeftInAShortRow) {
  ASSERT_TRUE(loadBodyMarkup(
      QStringLiteral("<table class=\"udf-table\"><tbody><tr><td><p class=\"udf-p\">a</p></td><td><p class=\"udf-p\">b</p></td>"
                     "<td><p class=\"udf-p\">c</p></td></tr><tr><td><p class=\"udf-p\">x</p></td></tr></tbody></table>")));
  select(QStringLiteral("#udf-body-zone td:nth-child(3) p"), 0);
  execute(UDFEditorCommand::tableAddColumn(false));
  EXPECT_EQ(text(QStringLiteral(
                "Array.from(document.querySelectorAll('#udf-body-zone tr')).map(function (r) {"
                " return Array.from(r.cells).map(function (c) { return c.textContent || '_'; }).join(''); }).join('|')")),
            QStringLiteral("ab_c|_x"));
}

// A table holding a table in its cell: its borders and its rows are its own, not its nested
// table's. Borders toggled leave the nested table's cells as they were, and deleting the outer
// table's only row takes the whole table out, the nested one with it, not leaving a table of
// nothing but the nested one's rows.
TEST(EditorPage_tables, aTableHoldingATableChangesItsOwnRowsAndCellsAlone) {
  const QString nested = QStringLiteral(
      "<table class=\"udf-table\" data-udf-border=\"borderNone\"><tbody><tr><td><p class=\"udf-p\">dış</p>"
      "<table class=\"udf-table\"><tbody><tr><td style=\"border: none\"><p class=\"udf-p\">iç bir</p></td></tr>"
      "<tr><td style=\"border: none\"><p class=\"udf-p\">iç iki</p></td></tr></tbody></table></td></tr></tbody></table>"
      "<p class=\"udf-p\">son</p>");
  const QString cellLines = QStringLiteral(
      "Array.from(document.querySelectorAll('#udf-body-zone td')).map(function (c) {"
      " return (c.getAttribute('data-udf-border-spec') || '-') + c.style.borderTopStyle; }).join('|')");
  ASSERT_TRUE(loadBodyMarkup(nested));
  select(QStringLiteral("#udf-body-zone td p"), 1);
  execute(UDFEditorCommand::plain(Kind::tableToggleBorders));
  EXPECT_EQ(text(cellLines), QStringLiteral("15solid|-none|-none"));

  select(QStringLiteral("#udf-body-zone td p"), 1);
  execute(UDFEditorCommand::plain(Kind::tableDeleteRow));
  EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('#udf-body-zone table, #udf-body-zone tr').length")).toInt(), 0);
  EXPECT_EQ(bodyText(snapshot().value_or(QString())), QStringLiteral("son"));
}

TEST(EditorPage_inserts, fieldPageBreakImageAndTab) {
  ASSERT_TRUE(loadBodyMarkup(paragraphs(QStringLiteral("metin"))));
  select(QStringLiteral("#udf-body-zone p"), 5);
  execute(UDFEditorCommand::insertField(QString(), QString()));
  EXPECT_EQ(text(QStringLiteral("var f = document.querySelector('#udf-body-zone .udf-field');"
                                " f.getAttribute('data-udf-field-name') + '=' + f.textContent")),
            QStringLiteral("Alan={}"));
  execute(UDFEditorCommand::insertImage(kOnePixelPNG, QStringLiteral("image/png"), 100.7));
  EXPECT_EQ(text(QStringLiteral("var i = document.querySelector('#udf-body-zone img.udf-img');"
                                " i.style.width + ',' + i.getAttribute('data-udf-width')")),
            QStringLiteral("100pt,100.00"));
  pressKeys({{Qt::Key_Tab, Qt::NoModifier}});
  EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('#udf-body-zone span.udf-tab').length")).toInt(), 1);
  execute(UDFEditorCommand::plain(Kind::insertPageBreak));
  EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('#udf-body-zone [data-udf-page-break=\"true\"]').length")).toInt(), 1);
}

// Names and values are text, not markup: each comes back exactly as given.
TEST(EditorPage_inserts, fieldNamesAndValuesStayText) {
  ASSERT_TRUE(loadBodyMarkup(paragraphs(QStringLiteral("metin"))));
  select(QStringLiteral("#udf-body-zone p"), 5);
  execute(UDFEditorCommand::insertField(QStringLiteral("A & \"B\" &lt;"), QStringLiteral("x &lt; y & <b>z</b> &amp;")));
  EXPECT_EQ(text(QStringLiteral("var f = document.querySelector('#udf-body-zone .udf-field');"
                                " f.getAttribute('data-udf-field-name') + '=' + f.textContent")),
            QStringLiteral("A & \"B\" &lt;=x &lt; y & <b>z</b> &amp;"));
  EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('#udf-body-zone .udf-field b').length")).toInt(), 0);
}

TEST(EditorPage_images, resizeWithinLimitsAndTheBarKeepsTheSelection) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral(
      "<p class=\"udf-p\">x<img class=\"udf-img\" data-udf-width=\"40\" data-udf-height=\"20\" style=\"width:40pt\" "
      "src=\"data:image/"
      "png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\"></p>")));
  const QString width = QStringLiteral("document.querySelector('#udf-body-zone img').getAttribute('data-udf-width')");
  run(QStringLiteral("document.querySelector('#udf-body-zone img').click()"));
  run(QStringLiteral("VelkUDF.resizeSelectedImage(0.85)"));
  EXPECT_EQ(text(width), QStringLiteral("40"));
  run(QStringLiteral("document.querySelector('#udf-body-zone img').setAttribute('data-udf-width', '480')"));
  // The bar's buttons are wired by the page script itself (no inline handlers).
  run(QStringLiteral("document.querySelector('#img-resize-bar button[data-udf-value=\"1.15\"]').click()"));
  EXPECT_EQ(text(width), QStringLiteral("500"));
  EXPECT_EQ(text(QStringLiteral("document.getElementById('img-resize-bar').style.display")), QStringLiteral("flex"));
  EXPECT_FALSE(run(QStringLiteral("document.querySelector('#udf-body-zone img').hasAttribute('data-udf-height')")).toBool());
  run(QStringLiteral("document.querySelector('#udf-body-zone p').click()"));
  EXPECT_EQ(text(QStringLiteral("document.getElementById('img-resize-bar').style.display")), QStringLiteral("none"));
}

// A picture that states no size of its own (one pasted in) is saved, and resized, at the size
// it is laid out at, whatever the zoom and the fit of the sheet to a narrow page draw it at.
TEST(EditorPage_images, aPictureWithoutAStatedSizeKeepsItsSizeAtAnyZoomAndFit) {
  ViewWidth width(1000);
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\">x<img class=\"udf-img\" src=\"data:image/png;base64,") +
                             kOnePixelPNG + QStringLiteral("\"></p>")));
  const struct {
    int viewWidth;
    int zoom;
  } cases[] = {{1000, 150}, {1000, 50}, {700, 100}, {700, 200}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewWidth << " px wide at " << c.zoom << " %");
    width.set(c.viewWidth);
    zoomTo(c.zoom);
    // 100 by 60 pixels are 75 by 45 points.
    run(QStringLiteral("var i = document.querySelector('#udf-body-zone img'); i.removeAttribute('data-udf-width');"
                       " i.style.width = '100px'; i.style.height = '60px'"));
    const QJsonObject picture = QJsonDocument::fromJson(snapshot().value_or(QString()).toUtf8())
                                    .object()[QLatin1String("bodyBlocks")][0][QLatin1String("paragraph")]
                                             [QLatin1String("inlines")][1]
                                    .toObject();
    EXPECT_EQ(picture[QLatin1String("width")].toDouble(), 75);
    EXPECT_EQ(picture[QLatin1String("height")].toDouble(), 45);
    run(QStringLiteral("document.querySelector('#udf-body-zone img').click();"
                       " document.querySelector('#img-resize-bar button[data-udf-value=\"0.85\"]').click()"));
    EXPECT_EQ(text(QStringLiteral("document.querySelector('#udf-body-zone img').getAttribute('data-udf-width')")),
              QStringLiteral("64"));
  }
}

TEST(EditorPage_search, findReplaceAndReplaceAll) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\" data-udf-numbered=\"true\">"
                                            "<span data-udf-marker=\"true\" contenteditable=\"false\">A.B </span>"
                                            "a.b axb A.B</p>")));
  EXPECT_EQ(run(QStringLiteral("VelkUDF.replaceAll('a.b', 'z')")).toInt(), 2);
  EXPECT_EQ(text(QStringLiteral("document.querySelector('#udf-body-zone p').textContent")), QStringLiteral("A.B z axb z"));
  EXPECT_EQ(run(QStringLiteral("VelkUDF.replaceAll('', 'z')")).toInt(), 0);

  EXPECT_TRUE(run(QStringLiteral("VelkUDF.find('AXB', false)")).toBool());
  EXPECT_EQ(text(QStringLiteral("window.getSelection().toString()")), QStringLiteral("axb"));
  EXPECT_FALSE(run(QStringLiteral("VelkUDF.replaceCurrent('axb', 'y')")).toBool()); // replaced, no further match
  EXPECT_EQ(bodyText(snapshot().value_or(QString())), QStringLiteral("z y z"));
  EXPECT_FALSE(run(QStringLiteral("VelkUDF.find('', false)")).toBool());
}

// Replace and Replace All pair i with the dotted capital I and the dotless i with I, as Turkish
// does; Replace All says how many places it replaced.
TEST(EditorPage_search, replaceWithTurkishLetterCase) {
  ASSERT_TRUE(loadBodyMarkup(
      paragraphs(QStringLiteral("ASLİYE HUKUK MAHKEMESİNE|asliye ceza mahkemesine|ISPARTA ve ıSPARTA ile İsparta"))));
  EXPECT_EQ(run(QStringLiteral("VelkUDF.replaceAll('asliye', 'Sulh')")).toInt(), 2);
  EXPECT_EQ(run(QStringLiteral("VelkUDF.replaceAll('ısparta', 'Bursa')")).toInt(), 2);
  EXPECT_EQ(bodyText(snapshot().value_or(QString())),
            QStringLiteral("Sulh HUKUK MAHKEMESİNE\nSulh ceza mahkemesine\nBursa ve Bursa ile İsparta"));

  // The first Replace finds, the next replaces what it found and finds the next.
  run(QStringLiteral("getSelection().removeAllRanges()"));
  EXPECT_TRUE(run(QStringLiteral("VelkUDF.replaceCurrent('mahkemesine', 'MAHKEMESİ')")).toBool());
  EXPECT_EQ(text(QStringLiteral("getSelection().toString()")), QStringLiteral("MAHKEMESİNE"));
  EXPECT_TRUE(run(QStringLiteral("VelkUDF.replaceCurrent('mahkemesine', 'MAHKEMESİ')")).toBool());
  EXPECT_EQ(bodyText(snapshot().value_or(QString())).split(QLatin1Char('\n')).value(0), QStringLiteral("Sulh HUKUK MAHKEMESİ"));

  QSignalSpy replaced(view().controller(), &UDFEditorWebViewController::replacedAll);
  execute(UDFEditorCommand::replaceAll(QStringLiteral("HUKUK"), QStringLiteral("İcra")));
  ASSERT_TRUE(replaced.count() == 1 || replaced.wait(5000));
  EXPECT_EQ(replaced.first().first().toLongLong(), 1);
}

TEST(EditorPage_keys, controlBItalicUnderlineToggleOnce) {
  ASSERT_TRUE(loadBodyMarkup(paragraphs(QStringLiteral("kelime"))));
  view().setFocus();
  select(QStringLiteral("#udf-body-zone p"), 0, 6);
  pressKeys({{Qt::Key_B, Qt::ControlModifier}, {Qt::Key_I, Qt::ControlModifier}, {Qt::Key_U, Qt::ControlModifier}});
  const QString json = snapshot().value_or(QString());
  EXPECT_TRUE(json.contains(QLatin1String("\"bold\":true"))) << json.toStdString();
  EXPECT_TRUE(json.contains(QLatin1String("\"italic\":true")));
  EXPECT_TRUE(json.contains(QLatin1String("\"underline\":true")));
}

TEST(EditorPage_typing, shiftEnterSavesTwoParagraphs) {
  ASSERT_TRUE(loadBodyMarkup(paragraphs(QStringLiteral("ab"))));
  view().setFocus();
  select(QStringLiteral("#udf-body-zone p"), 2);
  pressKeys({{Qt::Key_Return, Qt::ShiftModifier}, {Qt::Key_C, Qt::NoModifier}, {Qt::Key_D, Qt::NoModifier}});
  EXPECT_EQ(bodyText(snapshot().value_or(QString())), QStringLiteral("ab\ncd"));
}

TEST(EditorPage_policy, markupInTheDocumentRunsNoScript) {
  ASSERT_TRUE(
      loadBodyMarkup(QStringLiteral("<p class=\"udf-p\"><img src=\"data:image/png;base64,AAAA\" onerror=\"window.ran = 1\">"
                                    "<a href=\"javascript:window.ran = 2\" id=\"link\">bağ</a></p>")));
  run(QStringLiteral("document.getElementById('link').click()"));
  wait(200);
  EXPECT_EQ(text(QStringLiteral("String(window.ran)")), QStringLiteral("undefined"));
}

}
