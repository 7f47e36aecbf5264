// SPDX-License-Identifier: LicenseRef-Proprietary
// What the page's commands insert is the renderer's markup of the block it stands for, and a save
// reads it back as that block.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorCommand.h"
#include "app/editor/UDFEditorScriptText.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/model/UDFField.h"
#include "core/model/UDFInlineImage.h"
#include "core/render/UDFHTMLRenderer.h"

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;
using Kind = UDFEditorCommand::Kind;

void perform(const UDFEditorCommand &command) {
  view().controller()->execute(command);
  run(QStringLiteral("0")); // the command ran before this answer arrives
}

const QString kDotPNG = QStringLiteral(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

// An element as the engine reads it, alike for two equal elements whatever the order of their
// attributes: its tag, its attributes sorted (a style as the engine states it), what it holds.
// `skipped` names attributes left out.
const QString kShapeOf = QStringLiteral(R"(
function shapeOf(node, skipped) {
  if (node.nodeType !== 1) { return JSON.stringify(node.nodeValue); }
  var attributes = Array.from(node.attributes).filter(function (a) { return skipped.indexOf(a.name) < 0; })
    .map(function (a) { return a.name + '=' + JSON.stringify(a.name === 'style' ? node.style.cssText : a.value); }).sort();
  return '<' + node.localName + ' ' + attributes.join(' ') + '>' +
    Array.from(node.childNodes).map(function (child) { return shapeOf(child, skipped); }).join('') + '</' + node.localName + '>';
})");

QString jsList(const QStringList &names) {
  QStringList quoted;
  for (const QString &name : names) {
    quoted << UDFEditorScriptText::jsString(name);
  }
  return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
}

std::string shapeFrom(const QString &nodeExpression, const QStringList &skipped) {
  return run(QStringLiteral("(function () { %1 var node = %2; return node ? shapeOf(node, %3) : 'none'; })()")
                 .arg(kShapeOf, nodeExpression, jsList(skipped)))
      .toString()
      .toStdString();
}

// The element that `selector` finds in `markupExpression`, read by the page's engine.
std::string markupShape(const QString &markupExpression, const QString &selector, const QStringList &skipped = {}) {
  return shapeFrom(QStringLiteral("(function () { var template = document.createElement('template');"
                                  " template.innerHTML = %1; return template.content.querySelector(%2); })()")
                       .arg(markupExpression, UDFEditorScriptText::jsString(selector)),
                   skipped);
}

// The element that `selector` finds on the page.
std::string shownShape(const QString &selector, const QStringList &skipped = {}) {
  return shapeFrom(QStringLiteral("document.querySelector(%1)").arg(UDFEditorScriptText::jsString(selector)), skipped);
}

// The element that `selector` finds in the renderer's markup of `blocks`.
std::string renderedShape(const std::vector<UDFBlock> &blocks, const QString &selector, const QStringList &skipped = {}) {
  return markupShape(UDFEditorScriptText::jsString(UDFHTMLRenderer::renderBlocksHTML(blocks, UDFDocument{}.defaultStyle(), true)),
                     selector, skipped);
}

// From here on the page keeps the markup it hands the engine to insert, as it hands it over: the
// engine then fits it to its place (drops a declaration the place has already, states the place's
// font on an inline element), and the save reads what it made of it.
void recordInsertedMarkup() {
  run(QStringLiteral("window.insertedMarkup = ''; var insert = document.execCommand.bind(document);"
                     " document.execCommand = function (name, showUI, value) {"
                     "   if (name === 'insertHTML') { window.insertedMarkup = value; }"
                     "   return insert(name, showUI, value); }; 0"));
}

// The element that `selector` finds in the markup the page last handed the engine to insert.
std::string insertedShape(const QString &selector, const QStringList &skipped = {}) {
  return markupShape(QStringLiteral("window.insertedMarkup"), selector, skipped);
}

UDFBlock alone(UDFInlineNode node) {
  UDFParagraph paragraph;
  paragraph.inlines.push_back(std::move(node));
  return UDFBlock::paragraph(std::move(paragraph));
}

UDFDocument oneLine(const QString &text) {
  UDFParagraph paragraph;
  UDFTextRun run;
  run.text = text;
  paragraph.inlines.push_back(UDFInlineNode::text(run));
  UDFDocument document;
  document.blocks.push_back(UDFBlock::paragraph(paragraph));
  return document;
}

// The empty line a command inserts: the paragraph that one stating none of its values is read as,
// in the document's font.
UDFParagraph emptyLine() {
  const UDFStyleDefinition style = UDFDocument{}.defaultStyle();
  UDFParagraph line;
  line.lineSpacing = 1.15;
  line.spaceBelow = 4.0;
  line.family = style.family;
  line.size = style.size;
  return line;
}

// The inlines of the saved document's first block.
std::vector<UDFInlineNode> firstLineInlines(const UDFDocument &saved) {
  const UDFParagraph *paragraph = saved.blocks.empty() ? nullptr : saved.blocks.front().asParagraph();
  return paragraph ? paragraph->inlines : std::vector<UDFInlineNode>{};
}

void loadWithCaretAfter(const UDFDocument &document, int offset) {
  ASSERT_TRUE(load(document));
  recordInsertedMarkup();
  select(QStringLiteral("#udf-body-zone p"), offset);
}

// The line a page break comes with, and those of a new table, its cells and its new rows, are the
// renderer's empty line.
TEST(EditorPage_insertedBlocks, pageBreaksAndEmptyLinesAreTheRenderersMarkup) {
  const UDFDocument document = oneLine(QStringLiteral("metin"));
  const UDFBlock line = UDFBlock::paragraph(emptyLine());
  const std::string renderedLine = renderedShape({line}, QStringLiteral("p"));

  loadWithCaretAfter(document, 5);
  perform(UDFEditorCommand::plain(Kind::insertPageBreak));
  EXPECT_EQ(insertedShape(QStringLiteral(".udf-page-break")),
            renderedShape({UDFBlock::pageBreak()}, QStringLiteral(".udf-page-break")));
  EXPECT_EQ(insertedShape(QStringLiteral(".udf-page-break + p")), renderedLine);
  EXPECT_EQ(savedByThePage(document).blocks, (std::vector<UDFBlock>{document.blocks.front(), UDFBlock::pageBreak(), line}));

  loadWithCaretAfter(document, 5);
  perform(UDFEditorCommand::insertTable(1, 1, false));
  EXPECT_EQ(insertedShape(QStringLiteral("td p")), renderedLine);
  EXPECT_EQ(insertedShape(QStringLiteral("table + p")), renderedLine);
  select(QStringLiteral("#udf-body-zone td p"), 0);
  perform(UDFEditorCommand::tableAddRow(true));
  EXPECT_EQ(shownShape(QStringLiteral("#udf-body-zone tr:last-child td p")), renderedLine);
  const UDFDocument saved = savedByThePage(document);
  ASSERT_EQ(saved.blocks.size(), 3U);
  const UDFTable *table = saved.blocks.at(1).asTable();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rows.size(), 2U);
  for (const UDFTableRow &row : table->rows) {
    EXPECT_EQ(row.cells.at(0).blocks, std::vector<UDFBlock>{line});
  }
  EXPECT_EQ(saved.blocks.at(2), line);
}

// A field and a picture are the renderer's elements with the values the command was given, and a
// typed tab becomes the renderer's box (its style left aside: the page lays the box out to its
// stop there).
TEST(EditorPage_insertedBlocks, fieldsPicturesAndTabsAreTheRenderersMarkup) {
  const UDFDocument document = oneLine(QStringLiteral("metin"));
  struct FieldCase {
    QString name;
    QString value;
    QString savedName;
    QString savedValue;
  };
  const FieldCase fields[] = {
      {QString(), QString(), QStringLiteral("Alan"), QStringLiteral("{}")},
      {QStringLiteral("Ad"), QString(), QStringLiteral("Ad"), QStringLiteral("{Ad}")},
      {QStringLiteral("A & \"B\" &lt;"), QStringLiteral("x &lt; y & <b>z</b> &amp;"), QStringLiteral("A & \"B\" &lt;"),
       QStringLiteral("x &lt; y & <b>z</b> &amp;")},
  };
  for (const FieldCase &c : fields) {
    loadWithCaretAfter(document, 5);
    perform(UDFEditorCommand::insertField(c.name, c.value));
    UDFField field;
    field.name = c.savedName;
    field.value = c.savedValue;
    EXPECT_EQ(insertedShape(QStringLiteral(".udf-field")),
              renderedShape({alone(UDFInlineNode::field(field))}, QStringLiteral(".udf-field")))
        << c.name.toStdString();
    const std::vector<UDFInlineNode> inlines = firstLineInlines(savedByThePage(document));
    const UDFField *saved = inlines.size() > 1 ? inlines.at(1).asField() : nullptr;
    ASSERT_NE(saved, nullptr) << c.name.toStdString();
    EXPECT_EQ(QStringList({saved->name, saved->type, saved->value}),
              QStringList({c.savedName, QStringLiteral("text"), c.savedValue}));
  }

  loadWithCaretAfter(document, 5);
  perform(UDFEditorCommand::insertImage(kDotPNG, QStringLiteral("image/png"), 100.7));
  UDFInlineImage picture;
  picture.base64Data = kDotPNG;
  picture.width = 100.0;
  // The height is the shown picture's, measured by the save: the dot is square.
  const QStringList measuredAtTheSave{QStringLiteral("data-udf-height")};
  EXPECT_EQ(insertedShape(QStringLiteral("img"), measuredAtTheSave),
            renderedShape({alone(UDFInlineNode::image(picture))}, QStringLiteral("img"), measuredAtTheSave));
  const std::vector<UDFInlineNode> withPicture = firstLineInlines(savedByThePage(document));
  ASSERT_EQ(withPicture.size(), 2U);
  picture.height = 100.0;
  EXPECT_EQ(withPicture.back(), UDFInlineNode::image(picture));

  loadWithCaretAfter(document, 5);
  view().setFocus();
  pressKeys({{Qt::Key_Tab, Qt::NoModifier}});
  EXPECT_EQ(shownShape(QStringLiteral("#udf-body-zone span.udf-tab"), {QStringLiteral("style")}),
            renderedShape({alone(UDFInlineNode::tab())}, QStringLiteral("span.udf-tab"), {QStringLiteral("style")}));
  const std::vector<UDFInlineNode> withTab = firstLineInlines(savedByThePage(document));
  ASSERT_EQ(withTab.size(), 2U);
  EXPECT_NE(withTab.back().asTab(), nullptr);
}

}
