// SPDX-License-Identifier: LicenseRef-Proprietary
// Documents from the editor page or a hostile file may carry numbers no page can have: every
// writer still produces its format with finite numbers, and never converts an out-of-range real
// to an integer (which the sanitizer build checks).
#include "core/container/UDFZipArchive.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Puts one chosen value into the real-number fields of a document and runs it through the UDF,
// HTML, Markdown, DOCX and RTF writers. paragraphWith fills a paragraph with a list, a tab stop, a
// text run and an image, and documentWith places it both at the top level and inside table cells,
// so both paths through a writer meet the value. The outputs other than Markdown are then searched
// by hasNonFiniteNumber.
UDFParagraph paragraphWith(double value) {
  UDFParagraph p;
  p.size = value;
  p.lineSpacing = value;
  p.leftIndent = value;
  p.rightIndent = value;
  p.firstLineIndent = value;
  p.spaceAbove = value;
  p.spaceBelow = value;
  p.numbered = true;
  p.listId = std::numeric_limits<qint64>::max();
  p.listLevel = std::numeric_limits<qint64>::min();
  p.tabSet = {UDFTabStop{value, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}};
  p.inlines.push_back(UDFInlineNode::text(UDFTextRun{.text = QStringLiteral("metin"), .size = value}));
  UDFInlineImage image;
  image.base64Data = QStringLiteral("iVBORw0KGgo=");
  image.width = value;
  image.height = value;
  p.inlines.push_back(UDFInlineNode::image(image));
  return p;
}

// Every length, size and count of the model at `value` (integers at their extremes).
UDFDocument documentWith(double value) {
  UDFDocument document;
  document.blocks.push_back(UDFBlock::paragraph(paragraphWith(value)));
  UDFTableCell cell;
  cell.borderWidth = value;
  cell.colSpan = std::numeric_limits<qint64>::max();
  cell.rowSpan = std::numeric_limits<qint64>::max();
  cell.blocks.push_back(UDFBlock::paragraph(paragraphWith(value)));
  UDFTableRow row;
  row.height = value;
  // Each cell claims the largest qint64 as its span, so plainly adding the two spans would
  // overflow 64 bits, although the table has only two columns.
  row.cells = {cell, cell};
  UDFTable table;
  table.columnCount = 2;
  table.columnSpans = {value, value};
  table.rows = {row};
  document.blocks.push_back(UDFBlock::table(table));
  UDFPageFormat &page = document.pageFormat;
  page.leftMargin = page.rightMargin = page.topMargin = page.bottomMargin = value;
  page.headerFOffset = page.footerFOffset = value;
  return document;
}

// A "nan" or "inf" written as a number (not inside a word or an RTF control word).
bool hasNonFiniteNumber(const QString &text) {
  // The look-around rejects a match next to a word character or after a backslash: "finance"
  // passes, while "=nan" before a quote or "-inf" is caught. Being static, the pattern is compiled
  // once for all calls.
  static const QRegularExpression number(QStringLiteral("(?<![\\\\\\w])(nan|inf|infinity)(?!\\w)"),
                                         QRegularExpression::CaseInsensitiveOption);
  return number.match(text).hasMatch();
}

TEST(Export_extremeNumbers, everyWriterGivesFiniteOutput) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // Each value strains a different step. 1e308 is finite but becomes infinite when doubled, 9.3e18
  // lies just above the qint64 range (about 9.22e18), and -4e9 is below the 32-bit range.
  const double values[] = {std::numeric_limits<double>::quiet_NaN(),  inf,  -inf,   1e308, -1e308,
                           std::numeric_limits<double>::denorm_min(), -0.0, 9.3e18, -4e9};
  for (const double value : values) {
    // Names the value in each failure message below, which would otherwise not tell which pass of
    // the loop failed.
    SCOPED_TRACE(value);
    const UDFDocument document = documentWith(value);

    const auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
    ASSERT_TRUE(archive.ok());
    // Reopening proves the archive is readable by our own parser, and the text comparison shows
    // that no content was dropped along with an unusable number.
    const auto reopened = UDFDocumentService::openData(*archive);
    ASSERT_TRUE(reopened.ok()) << describeError(reopened.error()).toStdString();
    EXPECT_FALSE(hasNonFiniteNumber(*reopened->rawContentXML));
    EXPECT_EQ(reopened->plainText(), document.plainText());

    EXPECT_FALSE(hasNonFiniteNumber(UDFDocumentConverter::exportHTML(document, QStringLiteral("t"))));
    // Markdown is only required to be non-empty; its text is not searched for numbers.
    EXPECT_FALSE(UDFDocumentConverter::exportMarkdown(document).isEmpty());

    const auto docx = UDFDocumentConverter::exportDOCX(document);
    ASSERT_TRUE(docx.ok()) << docx.error().describe().toStdString();
    const auto parts = UDFZipArchive::readEntries(*docx);
    ASSERT_TRUE(parts.ok());
    // A DOCX file is itself a ZIP archive, so its parts have to be unpacked before their text can
    // be searched.
    for (const UDFZipEntry &part : *parts) {
      EXPECT_FALSE(hasNonFiniteNumber(QString::fromUtf8(part.data()))) << part.name().toStdString();
    }

    const auto rtf = UDFDocumentConverter::exportRTF(document);
    ASSERT_TRUE(rtf.ok()) << rtf.error().describe().toStdString();
    // Latin-1 maps each byte to one character, so no byte of the RTF is lost in decoding before
    // the search.
    EXPECT_FALSE(hasNonFiniteNumber(QString::fromLatin1(*rtf)));
  }
}

}
