// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"

#include "FormatTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

using FormatTestSupport::contentOnly;
using FormatTestSupport::poolOf;

namespace {

const char *const editorSamples[] = {
    "cover-letter.udf", "cover-letter.older.udf", "cover-letter.v26.udf",
    "fee-letter.udf",   "fee-letter.older.udf",   "authority-table-image.udf",
};
// Also written by the court's editor; its archive was rewritten since.
const char *const courtMinutes = "court-minutes.udf";

// The text pool of a content.xml as an XML reader sees it.
QString poolInFile(const QByteArray &xml) {
  const QString text = QString::fromUtf8(xml);
  const qsizetype start = text.indexOf(u"<![CDATA[") + 9;
  return text.mid(start, text.indexOf(u"]]></content>") - start)
      .replace(QStringLiteral("]]]]><![CDATA[>"), QStringLiteral("]]>"));
}

UDFDocument parsedSample(const QByteArray &xml) {
  auto result = UDFXMLParser::parse(xml);
  EXPECT_TRUE(result.ok()) << (result.ok() ? std::string() : result.error().describe().toStdString());
  return result.ok() ? *std::move(result) : UDFDocument{};
}

TEST(XMLSamples_editor, textIsThePoolAndRoundTripsAreStable) {
  VELK_NEEDS_SAMPLES();
  for (const char *name : editorSamples) {
    SCOPED_TRACE(name);
    const QByteArray original = FormatTestSupport::contentXMLOfSample(QString::fromUtf8(name));
    ASSERT_FALSE(original.isEmpty());
    const UDFDocument read = parsedSample(original);
    ASSERT_FALSE(read.blocks.empty());
    EXPECT_EQ(read.rawContentXMLData, original);

    // The editor's offsets tile the pool (which may end with one line feed no element covers);
    // each paragraph's last run covered its line feed, which the reader drops.
    // (An image stands on one pool unit whatever character the producer put there; the editor
    // puts U+00B8.)
    QString filePool = poolInFile(original);
    const QString readPool = poolOf(read);
    for (qsizetype i = 0; i < std::min(readPool.size(), filePool.size()); ++i) {
      if (readPool[i] == QChar(0xFFFC)) {
        filePool[i] = QChar(0xFFFC);
      }
    }
    EXPECT_TRUE(filePool == readPool || filePool == readPool + u'\n') << readPool.toStdString() << "\n---\n"
                                                                      << filePool.toStdString();

    // Writing and reading back keeps the text and every element; a second round changes nothing.
    const QByteArray written = UDFXMLSerializer::serializeToData(read);
    EXPECT_TRUE(FormatTestSupport::xmllintComplaints(written).isEmpty());
    const UDFDocument reread = parsedSample(written);
    EXPECT_EQ(reread.plainText(), read.plainText());
    EXPECT_EQ(reread.stats(), read.stats());
    EXPECT_EQ(reread.styles, read.styles);
    EXPECT_EQ(reread.pageFormat.mediaSizeName, read.pageFormat.mediaSizeName);
    const QByteArray rewritten = UDFXMLSerializer::serializeToData(reread);
    EXPECT_EQ(rewritten, written);
    EXPECT_EQ(contentOnly(parsedSample(rewritten)), contentOnly(reread));
    // What we wrote holds its own text pool exactly.
    EXPECT_EQ(poolInFile(written).remove(QChar(0x200B)), poolOf(reread));
  }
}

// Each element's place in the pool, in file order: its name, startOffset and length as written.
QStringList placesInPool(const QByteArray &xml) {
  QStringList places;
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    const QXmlStreamAttributes attributes = reader.readNext() == QXmlStreamReader::StartElement ? reader.attributes()
                                                                                                : QXmlStreamAttributes();
    if (attributes.hasAttribute(QStringLiteral("startOffset"))) {
      places.append(QStringList{reader.name().toString(), attributes.value(QStringLiteral("startOffset")).toString(),
                                attributes.value(QStringLiteral("length")).toString()}
                        .join(u' '));
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return places;
}

// A save of a file the court's editor wrote puts every element where the file had it, over what
// it covered: a mark folded into its run included, so that no offset after it moves.
TEST(XMLSamples_editor, aSaveKeepsEveryElementsPlaceInThePool) {
  VELK_NEEDS_SAMPLES();
  std::vector<const char *> written(std::begin(editorSamples), std::end(editorSamples));
  written.push_back(courtMinutes);
  for (const char *name : written) {
    SCOPED_TRACE(name);
    const QByteArray original = FormatTestSupport::contentXMLOfSample(QString::fromUtf8(name));
    const QByteArray saved = UDFXMLSerializer::serializeToData(parsedSample(original));
    EXPECT_EQ(placesInPool(saved).join(u'\n').toStdString(), placesInPool(original).join(u'\n').toStdString());
  }
}

TEST(XMLSamples_editor, coverLetterDetails) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument read = parsedSample(FormatTestSupport::contentXMLOfSample(QStringLiteral("cover-letter.udf")));
  EXPECT_EQ(read.formatID, QStringLiteral("1.8"));
  EXPECT_EQ(read.pageFormat.leftMargin, 70.875);
  EXPECT_EQ(read.styles.size(), 2u);
  EXPECT_EQ(read.styles[0].fontAttributeKey,
            QStringLiteral("javax.swing.plaf.FontUIResource[family=Dialog,name=Dialog,style=plain,size=12]"));
  EXPECT_TRUE(read.plainText().contains(QStringLiteral("ARABULUCULUK DAİRE BAŞKANLIĞINA")));
  EXPECT_TRUE(read.plainText().contains(QStringLiteral("[Bugün()]")));
  const UDFParagraph &title = *read.blocks.at(4).asParagraph();
  EXPECT_EQ(title.alignment, UDFAlignment::center);
  EXPECT_EQ(title.inlines.at(0).asText()->text, QStringLiteral("T.C"));
  EXPECT_TRUE(title.inlines.at(0).asText()->bold);
  EXPECT_EQ(title.inlines.at(0).asText()->size, 11.0);
}

TEST(XMLSamples_editor, authorityTableImageDetails) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument read = parsedSample(FormatTestSupport::contentXMLOfSample(QStringLiteral("authority-table-image.udf")));
  const UDFTable *table = nullptr;
  for (const UDFBlock &block : read.blocks) {
    if (block.asTable()) {
      table = block.asTable();
    }
  }
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->columnCount, 3);
  EXPECT_EQ(table->border, QStringLiteral("borderNone"));
  bool sawImage = false;
  for (const UDFTableRow &row : table->rows) {
    for (const UDFTableCell &cell : row.cells) {
      EXPECT_EQ(cell.border, QStringLiteral("borderNone"));
      EXPECT_EQ(cell.borderSpec, 0);
      EXPECT_EQ(cell.borderWidth, 0.5);
      for (const UDFBlock &block : cell.blocks) {
        for (const UDFInlineNode &node : block.asParagraph() ? block.asParagraph()->inlines : std::vector<UDFInlineNode>{}) {
          if (const UDFInlineImage *image = node.asImage()) {
            sawImage = true;
            EXPECT_EQ(image->mimeType, QStringLiteral("image/png"));
            EXPECT_GT(image->base64Data.size(), 100);
          }
        }
      }
    }
  }
  EXPECT_TRUE(sawImage);
  // Real files store the added spacing: "0.14999998" is 1.15 times single spacing.
  bool sawSpacing = false;
  for (const UDFBlock &block : read.blocks) {
    if (block.asParagraph() && std::abs(block.asParagraph()->lineSpacing - 1.15) < 1e-6) {
      sawSpacing = true;
    }
  }
  EXPECT_TRUE(sawSpacing);
}

TEST(XMLSamples_broken, parseWithOffsetsClamped) {
  VELK_NEEDS_SAMPLES();
  // Offsets stop short of the pool: the uncovered text belongs to no element.
  {
    const QByteArray xml = FormatTestSupport::contentXMLOfSample(QStringLiteral("broken-uncovered-text.udf"));
    const UDFDocument read = parsedSample(xml);
    ASSERT_FALSE(read.blocks.empty());
    const QString pool = poolInFile(xml);
    EXPECT_EQ(pool.size(), 1011);
    EXPECT_LT(read.plainText().size(), 900);
    EXPECT_TRUE(pool.startsWith(read.plainText().left(40)));
    const QByteArray written = UDFXMLSerializer::serializeToData(read);
    EXPECT_TRUE(FormatTestSupport::xmllintComplaints(written).isEmpty());
    EXPECT_EQ(parsedSample(written).plainText(), read.plainText());
  }
  // A negative length, overlapping runs, runs out of order, and coverage one unit past the pool.
  {
    const QByteArray xml = FormatTestSupport::contentXMLOfSample(QStringLiteral("broken-overlapping-offsets.udf"));
    const UDFDocument read = parsedSample(xml);
    const QString pool = poolInFile(xml);
    const UDFParagraph *clauses = nullptr;
    for (const UDFBlock &block : read.blocks) {
      const UDFParagraph *p = block.asParagraph();
      if (p && p->inlines.size() == 3 && p->alignment == UDFAlignment::justify) {
        clauses = p;
      }
    }
    ASSERT_NE(clauses, nullptr);
    EXPECT_EQ(clauses->inlines[0].asText()->text, pool.mid(722, 264));
    EXPECT_EQ(clauses->inlines[1].asText()->text, pool.mid(938, 57));
    EXPECT_TRUE(clauses->inlines[2].asText()->text.isEmpty()); // length -8: the element's own (empty) text
    // Every run lies inside the pool.
    QString all;
    for (const UDFBlock &block : read.blocks) {
      if (const UDFParagraph *p = block.asParagraph()) {
        for (const UDFInlineNode &node : p->inlines) {
          if (const UDFTextRun *run = node.asText()) {
            EXPECT_TRUE(pool.contains(run->text));
          }
        }
      }
    }
    const QByteArray written = UDFXMLSerializer::serializeToData(read);
    EXPECT_TRUE(FormatTestSupport::xmllintComplaints(written).isEmpty());
    const UDFDocument reread = parsedSample(written);
    EXPECT_EQ(reread.plainText(), read.plainText());
    EXPECT_EQ(poolInFile(written).remove(QChar(0x200B)), poolOf(reread));
  }
}

TEST(XMLSamples_damaged, truncatedOrAlteredFilesNeverBreakTheReaderOrTheWriter) {
  VELK_NEEDS_SAMPLES();
  // Whatever the reader makes of a damaged file, the writer turns into a file the reader
  // accepts again.
  const char replacements[] = {'\0', '<', '"', '9', '-', '\xFF'};
  for (const char *name : {"authority-table-image.udf", "broken-overlapping-offsets.udf"}) {
    SCOPED_TRACE(name);
    const QByteArray original = FormatTestSupport::contentXMLOfSample(QString::fromUtf8(name));
    ASSERT_FALSE(original.isEmpty());
    int accepted = 0;
    for (qsizetype at = 0; at < original.size(); at += 37) {
      QByteArray altered = original;
      altered[at] = replacements[(at / 37) % sizeof(replacements)];
      for (const QByteArray &input : {original.left(at), altered}) {
        const auto read = UDFXMLParser::parse(input);
        if (!read.ok()) {
          EXPECT_FALSE(read.error().describe().isEmpty());
          continue;
        }
        ++accepted;
        const auto reread = UDFXMLParser::parse(UDFXMLSerializer::serializeToData(*read));
        EXPECT_TRUE(reread.ok()) << "at " << at;
      }
    }
    // Most single-byte changes inside attribute values and text still read.
    EXPECT_GT(accepted, 20);
  }
}

}
