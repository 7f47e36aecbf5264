// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFDocumentConverter.h"

#include <gtest/gtest.h>

namespace {

// The reference points into the document, which must outlive it. The block must be a paragraph,
// since the pointer is not checked; an index past the end throws.
const UDFParagraph &paragraph(const UDFDocument &document, size_t index) { return *document.blocks.at(index).asParagraph(); }

UDFStyledRun styledRun(qsizetype start, qsizetype length) {
  UDFStyledRun run;
  run.start = start;
  run.length = length;
  return run;
}

// Unlike an empty line of plain text, which gets a run and a font, this paragraph has neither.
TEST(StyledTextImport_lines, emptyTextGivesOneBareParagraph) {
  const UDFDocument document = UDFDocumentConverter::documentFromAttributedString(UDFStyledText{});
  ASSERT_EQ(document.blocks.size(), 1u);
  const UDFParagraph &p = paragraph(document, 0);
  EXPECT_FALSE(p.family.has_value());
  EXPECT_FALSE(p.size.has_value());
  EXPECT_TRUE(p.inlines.empty());
}

TEST(StyledTextImport_lines, runsAlignmentColoursAndBlankLines) {
  UDFStyledText styled;
  styled.string = QStringLiteral("Kalın eğik\n\nsol\r\nsağ\u2028son");
  // Offsets count UTF-16 units of the string: 0 to 5 is "Kalın ", 6 to 9 "eğik", 12 to 14 "sol".
  // The line ends at 10 and 11 and everything from 15 on belong to no run, so those lines show the
  // defaults.
  UDFStyledRun first = styledRun(0, 6);
  first.font = UDFStyledFont{QStringLiteral("Liberation Serif"), 14, true, true};
  first.foreground = UDFStyledColor{1.0, 0.5, 0.0};
  UDFStyledParagraphStyle centred;
  centred.alignment = UDFStyledParagraphStyle::Alignment::center;
  centred.spacingAfter = 6;
  first.paragraphStyle = centred;
  UDFStyledRun second = styledRun(6, 4);
  second.underline = 1;
  UDFStyledRun natural = styledRun(12, 3);
  natural.paragraphStyle = UDFStyledParagraphStyle{};
  styled.runs = {first, second, natural};

  const UDFDocument document = UDFDocumentConverter::documentFromAttributedString(styled);
  // Two line feeds in a row leave an empty paragraph between them, CR LF ends one line, and U+2028
  // ends another: "Kalın eğik", "", "sol", "sağ", "son".
  ASSERT_EQ(document.blocks.size(), 5u);
  const UDFParagraph &top = paragraph(document, 0);
  // The style comes from the first run; the second run of this line carries none and does not undo
  // it.
  EXPECT_EQ(top.alignment, UDFAlignment::center);
  EXPECT_DOUBLE_EQ(top.spaceBelow, 6.0);
  ASSERT_EQ(top.inlines.size(), 2u);
  const UDFTextRun &bold = *top.inlines[0].asText();
  EXPECT_EQ(bold.text, QStringLiteral("Kalın "));
  EXPECT_EQ(bold.family, QStringLiteral("Liberation Serif"));
  EXPECT_EQ(bold.size, 14.0);
  EXPECT_TRUE(bold.bold && bold.italic);
  EXPECT_EQ(bold.foreground, (UDFARGBColor{255, 128, 0, 255})) << "0.5 × 255 rounds half away from zero";
  const UDFTextRun &underlined = *top.inlines[1].asText();
  EXPECT_TRUE(underlined.underline);
  // A run without a font gets the default family.
  EXPECT_EQ(underlined.family, QStringLiteral("Times New Roman"));

  const UDFParagraph &blank = paragraph(document, 1);
  EXPECT_TRUE(blank.inlines.empty());
  EXPECT_EQ(blank.alignment, UDFAlignment::left);
  // The default spacing: the 6 points and the centring of the paragraph above do not carry over to
  // a line no run covers.
  EXPECT_DOUBLE_EQ(blank.spaceBelow, 4.0);
  EXPECT_EQ(paragraph(document, 2).alignment, UDFAlignment::left) << "natural alignment reads as left";
  EXPECT_EQ(paragraph(document, 3).plainText(), QStringLiteral("sağ\u2028")) << "U+2028 ends a line but stays in it";
  EXPECT_EQ(paragraph(document, 4).plainText(), QStringLiteral("son"));
}

}
