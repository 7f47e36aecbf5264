// SPDX-License-Identifier: LicenseRef-Proprietary
// Our DOCX and RTF read back by our own import as the document they were written from: each
// paragraph's indents (the court's hanging indent among them) and tab stops, and the font of the
// run that closes each paragraph, by which an empty line is sized. (LibreOffice's prints of the same
// files are held to our print in the court layout tests.)
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "tests/support/IndentShapes.h"
#include "tests/support/LibreOfficeOracle.h"
#include "tests/support/TabSetText.h"
#include "tests/support/TableBuilders.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WordProcessorFormats.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Each paragraph of `blocks` in reading order, a table's cells included.
std::vector<const UDFParagraph *> allParagraphs(const std::vector<UDFBlock> &blocks) {
  std::vector<const UDFParagraph *> found;
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph()) {
      found.push_back(p);
    } else if (const UDFTable *table = block.asTable()) {
      for (const UDFTableRow &row : table->rows) {
        for (const UDFTableCell &cell : row.cells) {
          const std::vector<const UDFParagraph *> inner = allParagraphs(cell.blocks);
          found.insert(found.end(), inner.begin(), inner.end());
        }
      }
    }
  }
  return found;
}

const UDFParagraph *paragraphStarting(const std::vector<UDFBlock> &blocks, const QString &first) {
  for (const UDFParagraph *p : allParagraphs(blocks)) {
    if (p->plainText().startsWith(first)) {
      return p;
    }
  }
  return nullptr;
}

// A paragraph's indents and tab set as the court's editor holds them, each length to the twip.
std::string layoutOf(const UDFParagraph &p) {
  UDFParagraph stated = p;
  for (UDFTabStop &stop : stated.tabSet) {
    stop.position = std::round(stop.position * 20.0) / 20.0;
  }
  const auto length = [](double points) { return QString::number(std::round(points * 20.0) / 20.0).toStdString(); };
  return "LeftIndent=" + length(p.leftIndent) + " FirstLineIndent=" + length(p.firstLineIndent) +
         " Hanging=" + length(p.hanging) + " TabSet=\"" + TabSetText::of(stated) + "\"";
}

UDFDocument documentOf(std::vector<UDFBlock> blocks) {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(QString());
  document.blocks = std::move(blocks);
  return document;
}

// Every shape comes back with its own left, first-line and hanging indents and the stops counted
// from its own left indent: a first line set in as well as the others is not folded into the left
// indent (which moved the stops by as much), nor a first line out from the others made a hanging
// indent; in a table cell too.
TEST(WordProcessorRoundTrip_indents, everyShapeKeepsItsIndentsAndStops) {
  const UDFDocument sent = documentOf(IndentShapes::blocks());
  for (const WordProcessorFormats::Format &format : WordProcessorFormats::all) {
    const UDFDocument back = WordProcessorFormats::roundTrip(sent, format);
    for (const IndentShapes::Shape &shape : IndentShapes::all()) {
      SCOPED_TRACE(std::string(format.extension) + ", " + shape.what);
      const UDFParagraph *found = paragraphStarting(back.blocks, shape.first);
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(layoutOf(*found), layoutOf(IndentShapes::paragraphOf(shape)));
    }
  }
}

// How a paragraph closes: the font, size and flags of the run that closes it, what the run leaves
// out taken from the paragraph and the document; a paragraph without one closes in its own font.
std::string closingOf(const UDFParagraph &p, const UDFStyleDefinition &defaults) {
  static const UDFTextRun unformatted;
  const UDFTextRun *closing = p.closingRun() != nullptr ? p.closingRun() : &unformatted;
  std::string text = (closing->family.value_or(p.family.value_or(defaults.family)) + u' ' +
                      QString::number(closing->size.value_or(p.size.value_or(defaults.size))))
                         .toStdString();
  const std::pair<bool, const char *> flags[] = {
      {closing->bold, " bold"}, {closing->italic, " italic"}, {closing->underline, " underline"}};
  for (const auto &[on, word] : flags) {
    text += on ? word : "";
  }
  return text;
}

// How each line of `document` closes, with the text after its last line break, in reading order, a
// table's cells included. A paragraph's line break comes back from RTF as a paragraph of its own: the
// lines before its last are each "(line break)", which `expectSameClosings` passes over.
std::vector<std::string> closingsOf(const UDFDocument &document) {
  std::vector<std::string> closings;
  for (const UDFParagraph *p : allParagraphs(document.blocks)) {
    const QString text = p->plainText();
    for (qsizetype breaks = text.count(u'\n'); breaks > 0; --breaks) {
      closings.push_back("(line break)");
    }
    closings.push_back(text.section(u'\n', -1).toStdString() + " | " + closingOf(*p, document.defaultStyle()));
  }
  return closings;
}

enum class Lines { all, empty };

void expectSameClosings(const UDFDocument &back, const UDFDocument &sent, Lines compared = Lines::all) {
  const std::vector<std::string> after = closingsOf(back);
  const std::vector<std::string> before = closingsOf(sent);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] != "(line break)" && (compared == Lines::all || before[i].starts_with(" | "))) {
      EXPECT_EQ(after[i], before[i]) << "line " << i;
    }
  }
}

UDFInlineNode closingRun(std::optional<QString> family, double size, bool bold = false, bool italic = false) {
  UDFTextRun run;
  run.family = std::move(family);
  run.size = size;
  run.bold = bold;
  run.italic = italic;
  return UDFInlineNode::text(run);
}

UDFParagraph paragraphWith(std::vector<UDFInlineNode> inlines) {
  UDFParagraph p;
  p.inlines = std::move(inlines);
  return p;
}

// Lines closed as court files close them: an empty first line of 14 points, empty lines of 11
// points and in another face in a document of 12, a heading whose mark is larger, bold, than its
// text, a line without a closing run, a cell's empty line.
UDFDocument closedLines() {
  UDFTextRun text;
  text.text = QStringLiteral("Metin");
  const UDFInlineNode textRun = UDFInlineNode::text(text);
  const std::vector<UDFBlock> cell = {UDFBlock::paragraph(paragraphWith({closingRun(std::nullopt, 11.0)}))};
  return documentOf({
      UDFBlock::paragraph(paragraphWith({closingRun(std::nullopt, 14.0)})),
      UDFBlock::paragraph(paragraphWith({textRun})),
      UDFBlock::paragraph(paragraphWith({closingRun(std::nullopt, 11.0)})),
      UDFBlock::paragraph(paragraphWith({closingRun(QStringLiteral("Arial"), 11.0, false, true)})),
      UDFBlock::paragraph(paragraphWith({textRun, closingRun(QStringLiteral("Arial"), 14.0, true)})),
      UDFBlock::table(TableBuilders::tableOf({{TableBuilders::cellOf(cell)}})),
      UDFBlock::paragraph(paragraphWith({textRun})),
  });
}

// Empty lines come back as high as they were, in their closing runs' size and face, and a line of
// text closed in another font closes in it again.
TEST(WordProcessorRoundTrip_closingRuns, emptyLinesAndLastLinesCloseInTheFontTheyClosedIn) {
  const UDFDocument sent = closedLines();
  for (const WordProcessorFormats::Format &format : WordProcessorFormats::all) {
    SCOPED_TRACE(format.extension);
    expectSameClosings(WordProcessorFormats::roundTrip(sent, format), sent);
  }
}

// LibreOffice's own DOCX and RTF of our files, which state each paragraph's mark as word
// processors do, read back with every empty line as high as it was, in the face it had. (Its marks
// of lines with text are its own: its default font where ours stated none, and in its RTF the
// text's font whatever ours stated.)
TEST(WordProcessorRoundTrip_libreOffice, itsFilesOfOursCloseEveryLineAsItWas) {
  if (!LibreOfficeOracle::enabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
  }
  const UDFDocument sent = closedLines();
  for (const WordProcessorFormats::Format &format : WordProcessorFormats::all) {
    SCOPED_TRACE(format.extension);
    const QString extension = QString::fromLatin1(format.extension);
    const QByteArray theirs = LibreOfficeOracle::converted(WordProcessorFormats::exported(sent, format), extension, extension);
    const auto back = UDFDocumentConverter::importData(theirs, extension);
    ASSERT_TRUE(back.ok());
    expectSameClosings(back->document, sent, Lines::empty);
  }
}

// The real court files' lines close as they did through our DOCX and RTF: their empty lines of 11
// points stay 11 points high.
TEST(WordProcessorRoundTrip_closingRuns, realSamplesCloseAsTheyDid) {
  VELK_NEEDS_SAMPLES();
  const QDir samples = QFileInfo(TestPaths::sample(QStringLiteral("court-minutes.udf"))).absoluteDir();
  int compared = 0;
  for (const QString &name : samples.entryList({QStringLiteral("*.udf")}, QDir::Files, QDir::Name)) {
    // A broken file's text runs across its elements' bounds: its lines are not the court's.
    if (name.startsWith(QLatin1String("broken-"))) {
      continue;
    }
    const auto opened = UDFDocumentService::openData(TestPaths::readSample(name));
    ASSERT_TRUE(opened.ok()) << name.toStdString();
    for (const WordProcessorFormats::Format &format : WordProcessorFormats::all) {
      SCOPED_TRACE(name.toStdString() + ", " + format.extension);
      expectSameClosings(WordProcessorFormats::roundTrip(*opened, format), *opened);
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

}
