// SPDX-License-Identifier: LicenseRef-Proprietary
// Every command that changes the form of the text, or puts in or takes out a block, is one step of
// the page's one editing history, between the steps of the text typed before and after it, in
// Chromium as the bridge sends the commands.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFAlignment.h"
#include "core/model/UDFInlineImage.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <string>

// A namespace of its own: the page tests share a unity batch, and their helpers share names.
namespace EditorPageCommandHistory {

using namespace EditorPageSupport;
using Kind = UDFEditorCommand::Kind;

const QString kOnePixelPNG = QStringLiteral(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

QString loadedBlock(int index) { return QStringLiteral("#udf-body-zone [data-udf-load-index=\"%1\"]").arg(index); }

UDFTableCell cellOf(const char16_t *text) {
  return RenderFixtures::plainCell({RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(text))});
}

// A centred line, an indented one, a lined table of two rows and two columns, a line with a
// picture, and a last line in bold.
UDFDocument fiveBlocks() {
  UDFDocument document;
  UDFParagraph first = RenderFixtures::textParagraph(u"Bir satır");
  first.alignment = UDFAlignment::center;
  UDFParagraph second = RenderFixtures::textParagraph(u"İki satır");
  second.leftIndent = 36;
  UDFTableRow top;
  top.rowType = QStringLiteral("headerRow");
  top.cells = {cellOf(u"a"), cellOf(u"b")};
  UDFTableRow bottom;
  bottom.cells = {cellOf(u"c"), cellOf(u"d")};
  for (UDFTableRow *row : {&top, &bottom}) {
    for (UDFTableCell &cell : row->cells) {
      cell.border = QStringLiteral("borderCell");
      cell.borderSpec = 15;
    }
  }
  UDFParagraph pictured = RenderFixtures::textParagraph(u"Resim ");
  UDFInlineImage picture;
  picture.base64Data = kOnePixelPNG;
  picture.width = 40.0;
  picture.height = 40.0;
  pictured.inlines.push_back(UDFInlineNode::image(picture));
  UDFParagraph last = RenderFixtures::textParagraph(u"Son satır");
  last.inlines.front().asText()->bold = true;
  document.blocks = {RenderFixtures::paragraphBlock(first), RenderFixtures::paragraphBlock(second),
                     UDFBlock::table(UDFTable::make(QStringLiteral("Sabit"), 2, {}, QStringLiteral("borderCell"), {top, bottom})),
                     RenderFixtures::paragraphBlock(pictured), RenderFixtures::paragraphBlock(last)};
  return document;
}

// The body as the page shows it: each paragraph's lines with their labels and its alignment,
// indent and line height, each piece of text in its face, colours and marks, each cell's lines
// and fill, each picture's width, each page break.
const QString kShownBody = QStringLiteral(R"(
(function () {
  var out = [];
  document.querySelectorAll('#udf-body-zone p.udf-p, #udf-body-zone td, #udf-body-zone img,'
    + ' #udf-body-zone [data-udf-page-break="true"], #udf-body-zone table').forEach(function (element) {
    var style = getComputedStyle(element);
    if (element.tagName === 'P') {
      var texts = [], walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
      while (walker.nextNode()) {
        var node = walker.currentNode, face = getComputedStyle(node.parentNode);
        texts.push(JSON.stringify(node.nodeValue) + '{' + [face.fontFamily, face.fontSize, face.fontWeight, face.fontStyle,
          face.textDecorationLine, face.color, face.backgroundColor, face.verticalAlign].join(' ') + '}');
      }
      out.push('p ' + [style.textAlign, style.marginLeft, style.lineHeight].join(' ') + ': ' + texts.join(''));
    } else if (element.tagName === 'TD') {
      out.push('td ' + [style.borderTopStyle, style.borderTopWidth, style.backgroundColor].join(' '));
    } else if (element.tagName === 'IMG') {
      out.push('img ' + style.width);
    } else {
      out.push(element.tagName.toLowerCase());
    }
  });
  return out.join('\n');
})())");

// The page and its save at one step.
struct Step {
  std::string shown;
  std::string saved;
};

Step now(const UDFDocument &document) {
  return {run(kShownBody).toString().toStdString(), UDFXMLSerializer::serialize(savedByThePage(document)).toStdString()};
}

void expectStep(const Step &actual, const Step &expected, const char *what) {
  EXPECT_EQ(actual.shown, expected.shown) << what;
  EXPECT_EQ(actual.saved, expected.saved) << what;
}

void execute(const UDFEditorCommand &command) {
  view().controller()->execute(command);
  run(QStringLiteral("0")); // the command ran before this answer arrives
}

// Typed at the end of the second line, whatever the command did to it.
void typeAtTheSecondLinesEnd(Qt::Key key) {
  select(loadedBlock(1), 1000);
  pressKeys({{key, Qt::NoModifier}});
}

// Whether the page tells the application that its content is what the file holds, in the end.
bool reportedUnmodified() {
  return QTest::qWaitFor([] { return !messages().modified.empty() && !messages().modified.back(); }, 5000);
}

const auto all = [] { pressKeys({{Qt::Key_A, Qt::ControlModifier}}); };
const auto aWord = [] { select(loadedBlock(0), 0, 3); };
const auto aCaret = [] { select(loadedBlock(0), 3); };
const auto aCell = [] { select(QStringLiteral("#udf-body-zone td"), 1); };
const auto thePicture = [] { run(QStringLiteral("document.querySelector('#udf-body-zone img').click()")); };

std::function<void()> sends(UDFEditorCommand command) {
  return [command] { execute(command); };
}

std::function<void()> runs(const char *script) {
  return [script] { run(QString::fromLatin1(script)); };
}

// A letter typed, a command, a letter typed: undo, pressed three times, gives back each step before
// in turn, down to the file as loaded, which the page then says it is again, and redo, given three
// times, each step after. The command keeps the letter typed before it and is kept by the one typed
// after it.
TEST(EditorPage_commandHistory, eachCommandIsOneStepBetweenTheTypingAroundIt) {
  const UDFDocument document = fiveBlocks();
  const struct {
    const char *name;
    std::function<void()> select;
    std::function<void()> command;
  } cases[] = {
      {"numbered list", all, sends(UDFEditorCommand::toggleNumberedList(UDFNumberType::numberDot))},
      {"numbered list in letters", all, sends(UDFEditorCommand::toggleNumberedList(UDFNumberType::charBigDot))},
      {"bulleted list", all, sends(UDFEditorCommand::toggleBulletList(UDFBulletType::ellipse))},
      {"bulleted list of arrows", aCaret, sends(UDFEditorCommand::toggleBulletList(UDFBulletType::arrow))},
      {"indent increased", all, sends(UDFEditorCommand::plain(Kind::increaseIndent))},
      {"indent decreased", all, sends(UDFEditorCommand::plain(Kind::decreaseIndent))},
      {"line spacing", all, sends(UDFEditorCommand::lineSpacing(2.0))},
      {"centred", all, sends(UDFEditorCommand::align(UDFAlignment::center))},
      {"left", all, sends(UDFEditorCommand::align(UDFAlignment::left))},
      {"right", aCaret, sends(UDFEditorCommand::align(UDFAlignment::right))},
      {"justified", all, sends(UDFEditorCommand::align(UDFAlignment::justify))},
      {"face", all, sends(UDFEditorCommand::fontFamily(QStringLiteral("Arial")))},
      {"size", all, sends(UDFEditorCommand::fontSize(16))},
      {"text colour", aWord, sends(UDFEditorCommand::textColor(QStringLiteral("#ff0000")))},
      {"highlight", aWord, sends(UDFEditorCommand::highlightColor(QStringLiteral("#ffff00")))},
      {"bold", all, sends(UDFEditorCommand::plain(Kind::bold))},
      {"italic", aWord, sends(UDFEditorCommand::plain(Kind::italic))},
      {"underline", aWord, sends(UDFEditorCommand::plain(Kind::underline))},
      {"struck through", aWord, sends(UDFEditorCommand::plain(Kind::strikethrough))},
      {"subscript", aWord, sends(UDFEditorCommand::plain(Kind::subscriptText))},
      {"superscript", aWord, sends(UDFEditorCommand::plain(Kind::superscriptText))},
      {"formatting cleared", all, sends(UDFEditorCommand::plain(Kind::clearFormatting))},
      {"field", aCaret, sends(UDFEditorCommand::insertField(QStringLiteral("Ad"), QStringLiteral("Ayşe")))},
      {"page break", aCaret, sends(UDFEditorCommand::plain(Kind::insertPageBreak))},
      {"picture", aCaret, sends(UDFEditorCommand::insertImage(kOnePixelPNG, QStringLiteral("image/png"), 60))},
      {"table", aCaret, sends(UDFEditorCommand::insertTable(2, 3, true))},
      {"row below", aCell, sends(UDFEditorCommand::tableAddRow(true))},
      {"row above", aCell, sends(UDFEditorCommand::tableAddRow(false))},
      {"column right", aCell, sends(UDFEditorCommand::tableAddColumn(true))},
      {"column left", aCell, sends(UDFEditorCommand::tableAddColumn(false))},
      {"row deleted", aCell, sends(UDFEditorCommand::plain(Kind::tableDeleteRow))},
      {"column deleted", aCell, sends(UDFEditorCommand::plain(Kind::tableDeleteColumn))},
      {"table deleted", aCell, sends(UDFEditorCommand::plain(Kind::tableDelete))},
      {"borders", aCell, sends(UDFEditorCommand::plain(Kind::tableToggleBorders))},
      {"cell fill", aCell, sends(UDFEditorCommand::tableCellFill(QStringLiteral("#eeeeee")))},
      {"Tab into a new row", [] { select(QStringLiteral("#udf-body-zone tr:last-child td:last-child"), 1); },
       [] {
         pressKeys({{Qt::Key_Tab, Qt::NoModifier}});
       }},
      {"picture resized", thePicture, runs("document.querySelector('#img-resize-bar button[data-udf-value=\"1.15\"]').click()")},
      {"picture removed", thePicture,
       runs("document.querySelector('#img-resize-bar button[data-udf-action=\"remove\"]').click()")},
      // In the first line and a cell, the caret in the line the letter was typed into.
      {"replace all", [] { select(loadedBlock(1), 2); },
       sends(UDFEditorCommand::replaceAll(QStringLiteral("b"), QStringLiteral("BB")))},
      {"replace all with nothing", aWord, sends(UDFEditorCommand::replaceAll(QStringLiteral("SON"), QString()))},
      {"replace all in a cell alone", aWord, sends(UDFEditorCommand::replaceAll(QStringLiteral("d"), QStringLiteral("dört")))},
      {"replace", aWord, sends(UDFEditorCommand::replaceCurrent(QStringLiteral("bir"), QStringLiteral("Üç")))},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(document));
    view().setFocus();
    const Step loaded = now(document);
    typeAtTheSecondLinesEnd(Qt::Key_X);
    const Step typed = now(document);
    c.select();
    c.command();
    const Step commanded = now(document);
    EXPECT_NE(commanded.saved, typed.saved) << "the command changed nothing";
    EXPECT_NE(commanded.saved.find("İki satırx"), std::string::npos) << "the letter typed before the command";
    typeAtTheSecondLinesEnd(Qt::Key_Y);
    const Step last = now(document);

    pressKeys({{Qt::Key_Z, Qt::ControlModifier}});
    expectStep(now(document), commanded, "the letter after, undone");
    pressKeys({{Qt::Key_Z, Qt::ControlModifier}});
    expectStep(now(document), typed, "the command undone");
    execute(UDFEditorCommand::plain(Kind::undo));
    expectStep(now(document), loaded, "the letter before, undone");
    EXPECT_TRUE(reportedUnmodified());

    execute(UDFEditorCommand::plain(Kind::redo));
    expectStep(now(document), typed, "the letter before, redone");
    pressKeys({{Qt::Key_Y, Qt::ControlModifier}});
    expectStep(now(document), commanded, "the command redone");
    execute(UDFEditorCommand::plain(Kind::redo));
    expectStep(now(document), last, "the letter after, redone");
  }
}

// A command over a long body held in groups, scrolled to its end (the first line, which carries the
// command, off screen in a group the engine skips): one undo takes it back from every paragraph and
// the letter typed before it stays; redo gives it back to every one.
TEST(EditorPage_commandHistory, aCommandOverALongBodyIsOneStep) {
  UDFDocument document;
  for (int i = 0; i < 1200; ++i) {
    document.blocks.push_back(RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"Satır")));
  }
  const struct {
    const char *name;
    std::function<void()> command;
    const char *changed;
  } cases[] = {
      {"Ctrl+A and a numbered list",
       [] {
         pressKeys({{Qt::Key_A, Qt::ControlModifier}});
         execute(UDFEditorCommand::toggleNumberedList(UDFNumberType::numberDot));
       },
       "document.querySelectorAll('#udf-body-zone p[data-udf-numbered=\"true\"] > .udf-list-marker').length"},
      {"replace all", sends(UDFEditorCommand::replaceAll(QStringLiteral("satır"), QStringLiteral("SATIR"))),
       "Array.from(document.querySelectorAll('#udf-body-zone p')).filter(p => p.textContent.startsWith('SATIR')).length"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(load(document));
    ASSERT_GT(run(QStringLiteral("document.querySelectorAll('#udf-body-zone .udf-block-group').length")).toInt(), 0);
    view().setFocus();
    typeAtTheSecondLinesEnd(Qt::Key_X);
    const Step typed = now(document);
    run(QStringLiteral("Array.from(document.querySelectorAll('#udf-body-zone p')).pop().scrollIntoView()"));
    c.command();
    EXPECT_EQ(run(QString::fromLatin1(c.changed)).toInt(), 1200);
    const Step commanded = now(document);
    pressKeys({{Qt::Key_Z, Qt::ControlModifier}});
    expectStep(now(document), typed, "undone");
    EXPECT_EQ(run(QString::fromLatin1(c.changed)).toInt(), 0);
    pressKeys({{Qt::Key_Y, Qt::ControlModifier}});
    expectStep(now(document), commanded, "redone");
    EXPECT_EQ(run(QString::fromLatin1(c.changed)).toInt(), 1200);
  }
}

}
