// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFDocumentConverter.h"
#include "tests/support/TableBuilders.h"

#include <gtest/gtest.h>

namespace {

using TableBuilders::cellOf;

// The flags are positional, in the order bold, italic, strikethrough: textRun(" italik", false,
// true) is italic only.
UDFTextRun textRun(const QString &text, bool bold = false, bool italic = false, bool strike = false) {
  UDFTextRun run;
  run.text = text;
  run.bold = bold;
  run.italic = italic;
  run.strikethrough = strike;
  return run;
}

UDFBlock paragraphOf(std::vector<UDFInlineNode> inlines) {
  UDFParagraph p;
  p.inlines = std::move(inlines);
  return UDFBlock::paragraph(std::move(p));
}

UDFBlock text(const QString &t) { return paragraphOf({UDFInlineNode::text(textRun(t))}); }

// asParagraph() points into the block, so these settings change the block that is returned. Items
// given the same list and level count on from each other, as "1. x" and "2. y" do across a table.
UDFBlock numbered(const QString &t, qint64 list, qint64 level) {
  UDFBlock block = text(t);
  block.asParagraph()->numbered = true;
  block.asParagraph()->listId = list;
  block.asParagraph()->listLevel = level;
  return block;
}

UDFBlock tableOf(std::vector<std::vector<UDFTableCell>> rows) { return UDFBlock::table(TableBuilders::tableOf(std::move(rows))); }

// Takes bare blocks, so a case depends on nothing but the defaults of an empty document.
std::string markdown(std::vector<UDFBlock> blocks) {
  UDFDocument document;
  document.blocks = std::move(blocks);
  return UDFDocumentConverter::exportMarkdown(document).toStdString();
}

TEST(MarkdownExport_rules, table) {
  UDFInlineImage image;
  // Longer than the 32 characters the marker keeps, so the expected text shows the data cut and
  // closed with "...".
  image.base64Data = QString(40, QLatin1Char('A'));
  UDFField field;
  field.name = QStringLiteral("ad");
  UDFBlock bullet = text(QStringLiteral("b"));
  bullet.asParagraph()->bulleted = true;
  bullet.asParagraph()->listLevel = 1;
  // Indentation is two blanks a level, so level 2 gives four. This level would ask for two
  // billion; the expected 198 are those of 99 levels.
  UDFBlock hostile = numbered(QStringLiteral("h"), 1, 1'000'000'000);

  // Blocks are joined by one empty line, and some bring line ends of their own. A table ends in
  // two, so four stand between it and the next item; a page break is "\n---\n", so three stand on
  // either side of the dashes. A table without rows adds nothing, not even the joining blank line.
  // The first row always serves as the header, and one without cells still yields a single empty
  // column. An empty bold run gives "****", whereas a bold run of blanks gives just the blanks.
  const struct {
    const char *what;
    std::vector<UDFBlock> blocks;
    std::string expected;
  } cases[] = {
      {"two paragraphs", {text("a"), text("b")}, "a\n\nb"},
      {"numbering runs on after a table",
       {numbered("x", 5, 2), tableOf({{cellOf({text("t")})}}), numbered("y", 5, 2)},
       "    1. x\n\n| t |\n| --- |\n\n\n\n    2. y"},
      {"emphasis nesting",
       {paragraphOf({UDFInlineNode::text(textRun("x", true, true)), UDFInlineNode::text(textRun("y", true, true, true)),
                     UDFInlineNode::text(textRun("", true))})},
       "***x***~~***y***~~****"},
      // Delimiters stand tight to the text: blanks at either end stay outside them.
      {"emphasis around blanks",
       {paragraphOf({UDFInlineNode::text(textRun("KONU : ", true)), UDFInlineNode::text(textRun("Tebligat")),
                     UDFInlineNode::text(textRun(" italik", false, true)), UDFInlineNode::text(textRun("  ", true))})},
       "**KONU :** Tebligat *italik*  "},
      {"field without value", {paragraphOf({UDFInlineNode::field(field)})}, "`{ad}`"},
      {"image marker",
       {paragraphOf({UDFInlineNode::image(image)})},
       std::string("![Görsel](data:image/png;base64,").append(32, 'A').append("...)")},
      {"bullet", {bullet}, "  - b"},
      {"hostile level stays bounded", {hostile}, std::string(198, ' ').append("1. h")},
      {"pipe table",
       {tableOf({{cellOf({text("A")}), cellOf({text("B")})}, {cellOf({text("1")}), cellOf({text("2|3")})}})},
       "| A | B |\n| --- | --- |\n| 1 | 2\\|3 |\n\n"},
      {"cell paragraphs join with a blank", {tableOf({{cellOf({text("x"), text("y")})}})}, "| x y |\n| --- |\n\n"},
      {"first row without cells", {tableOf({{}, {cellOf({text("z")})}})}, "|  |\n|  |\n| z |\n\n"},
      {"table without rows", {text("a"), tableOf({}), text("b")}, "a\n\nb"},
      {"page break", {text("a"), UDFBlock::pageBreak(), text("b")}, "a\n\n\n---\n\n\nb"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(markdown(c.blocks), c.expected) << c.what;
  }
}

}
