// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "tests/core/convert/pdf/PdfTestSupport.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace PdfTestSupport;

namespace {

QByteArray exportedPDF(const UDFDocument &document) {
  auto pdf = UDFDocumentConverter::exportVectorPDF(document, QStringLiteral("Belge"));
  EXPECT_TRUE(pdf.ok()) << (pdf.ok() ? "" : pdf.error().describe().toStdString());
  return pdf.ok() ? *pdf : QByteArray();
}

void expectNear(const QSizeF &actual, double width, double height, const char *oracle) {
  EXPECT_NEAR(actual.width(), width, 1.0) << oracle;
  EXPECT_NEAR(actual.height(), height, 1.0) << oracle;
}

// How often each word occurs, words being runs of letters and digits.
QHash<QString, int> wordCounts(const QString &text) {
  static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
  QHash<QString, int> counts;
  for (auto it = word.globalMatch(text); it.hasNext();) {
    ++counts[it.next().captured()];
  }
  return counts;
}

}

// Every page takes the paper of the document in its orientation, within a point, by QtPdf and
// by pdfinfo; the second page comes from a page break. Margins wider than the page (which
// leave the engine without an answer when passed on as they are) still give the paper.
TEST(UDFVectorPDF, everyPageHasThePaperInItsOrientation) {
  struct Case {
    const char *mediaSizeName;
    UDFPaperOrientation orientation;
    double width;
    double height;
    double margin = 56.69;
  };
  const Case cases[] = {
      {"1", UDFPaperOrientation::portrait, 595.28, 841.89},         {"1", UDFPaperOrientation::landscape, 841.89, 595.28},
      {"2", UDFPaperOrientation::landscape, 595.28, 419.53},        {"3", UDFPaperOrientation::portrait, 612.0, 792.0},
      {"4", UDFPaperOrientation::landscape, 1008.0, 612.0},         {"5", UDFPaperOrientation::portrait, 841.89, 1190.55},
      {" ISO-A5\n", UDFPaperOrientation::portrait, 419.53, 595.28}, {"B5", UDFPaperOrientation::portrait, 595.28, 841.89},
      {"1", UDFPaperOrientation::portrait, 595.28, 841.89, 5000.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.mediaSizeName) + (c.orientation == UDFPaperOrientation::portrait ? " portrait" : " landscape"));
    UDFDocument document = documentOf({QStringLiteral("Birinci sayfa")});
    document.blocks.push_back(UDFBlock::pageBreak());
    document.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("İkinci sayfa"))));
    document.pageFormat.mediaSizeName = QString::fromLatin1(c.mediaSizeName);
    document.pageFormat.paperOrientation = c.orientation;
    document.pageFormat.leftMargin = document.pageFormat.rightMargin = c.margin;
    document.pageFormat.topMargin = document.pageFormat.bottomMargin = c.margin;
    const QByteArray pdf = exportedPDF(document);

    const QList<QSizeF> qtPdf = qtPdfPageSizes(pdf);
    const QList<QSizeF> pdfinfo = pdfinfoPageSizes(pdf);
    ASSERT_EQ(qtPdf.size(), 2);
    ASSERT_EQ(pdfinfo.size(), 2);
    for (int page = 0; page < 2; ++page) {
      expectNear(qtPdf[page], c.width, c.height, "QtPdf");
      expectNear(pdfinfo[page], c.width, c.height, "pdfinfo");
    }
  }
}

// The four margins of the page format bound the text: the first line starts at the top and left
// margins, a right-aligned line ends at the right margin, and a full page stops within a line
// of the bottom margin, in both orientations.
TEST(UDFVectorPDF, textStaysBetweenTheFourMargins) {
  struct Case {
    UDFPaperOrientation orientation;
    double left, right, top, bottom;
  };
  const Case cases[] = {
      {UDFPaperOrientation::portrait, 100.0, 50.0, 150.0, 200.0},
      {UDFPaperOrientation::landscape, 30.0, 120.0, 40.0, 60.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.left);
    UDFDocument document;
    document.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("Sağa"), UDFAlignment::right)));
    for (int i = 0; i < 80; ++i) {
      document.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("Satır %1").arg(i))));
    }
    UDFPageFormat &format = document.pageFormat;
    format.paperOrientation = c.orientation;
    format.leftMargin = c.left;
    format.rightMargin = c.right;
    format.topMargin = c.top;
    format.bottomMargin = c.bottom;
    const Pages pages = pdfWords(exportedPDF(document));
    ASSERT_GE(pages.sizes.size(), 2);
    ASSERT_FALSE(pages.words.isEmpty());

    const Word &rightAligned = pages.words.first();
    EXPECT_EQ(rightAligned.text, QStringLiteral("Sağa"));
    EXPECT_NEAR(rightAligned.box.right(), format.pageWidthPt() - c.right, 2.0);
    EXPECT_NEAR(rightAligned.box.top(), c.top, 3.0);
    double lowestOnFirstPage = 0.0;
    for (const Word &word : pages.words) {
      const QSizeF page = pages.sizes[word.page];
      EXPECT_GE(word.box.left(), c.left - 1.0) << word.text.toStdString();
      EXPECT_LE(word.box.right(), page.width() - c.right + 1.0) << word.text.toStdString();
      EXPECT_GE(word.box.top(), c.top - 3.0) << word.text.toStdString();
      EXPECT_LE(word.box.bottom(), page.height() - c.bottom + 1.0) << word.text.toStdString();
      if (word.page == 0) {
        lowestOnFirstPage = std::max(lowestOnFirstPage, word.box.bottom());
      }
    }
    EXPECT_NEAR(pages.words[1].box.left(), c.left, 2.0);
    EXPECT_GT(lowestOnFirstPage, pages.sizes[0].height() - c.bottom - 30.0);
  }
}

// Turkish letters in the body, a table, the header and the footer come out of pdftotext as written.
TEST(UDFVectorPDF, turkishTextIsExtractable) {
  UDFDocument document = documentOf({QStringLiteral("ÇAĞRI ŞÜKRÜ ÖZGÜR İĞDIR ılık çiğ öğün şüphe"),
                                     QStringLiteral("Davacı vekili Av. Gülşen Işık’ın dilekçesidir.")});
  UDFTableCell cell;
  cell.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("Hücredeki ığdır"))));
  UDFTableRow row;
  row.cells.push_back(cell);
  UDFTable table;
  table.rows.push_back(row);
  document.blocks.push_back(UDFBlock::table(table));
  UDFHeader header;
  header.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("Üst bilgi: T.C. İSTANBUL"))));
  document.header = header;
  UDFFooter footer;
  footer.blocks.push_back(UDFBlock::paragraph(paragraphOf(QStringLiteral("Alt bilgi: Çorum"))));
  document.footer = footer;

  const QString text = pdfText(exportedPDF(document));
  for (const char *expected : {"ÇAĞRI ŞÜKRÜ ÖZGÜR İĞDIR ılık çiğ öğün şüphe", "Davacı vekili Av. Gülşen Işık’ın dilekçesidir.",
                               "Hücredeki ığdır", "Üst bilgi: T.C. İSTANBUL", "Alt bilgi: Çorum"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\nin:\n" << text.toStdString();
  }
}

// Inline images and the page background are embedded at their own pixel sizes, and a page of
// several megabytes (past setHtml's limit) renders.
TEST(UDFVectorPDF, imagesAreEmbedded) {
  UDFDocument document = documentOf({QStringLiteral("Resimli belge")});
  UDFInlineImage small;
  small.base64Data = pngBase64(QSize(48, 32), Qt::red);
  small.width = 48.0;
  small.height = 32.0;
  UDFParagraph withImage = paragraphOf(QStringLiteral("Mühür: "));
  withImage.inlines.push_back(UDFInlineNode::image(small));
  document.blocks.push_back(UDFBlock::paragraph(withImage));

  // Noise does not compress, so this image alone makes the page larger than 2 MB.
  QImage noise(900, 900, QImage::Format_RGB32);
  quint32 state = 12345;
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      noise.setPixel(x, y, state >> 8);
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  noise.save(&buffer, "PNG");
  ASSERT_GT(png.toBase64().size(), 2 * 1024 * 1024);
  UDFInlineImage large;
  large.base64Data = QString::fromLatin1(png.toBase64());
  large.width = 300.0;
  large.height = 300.0;
  UDFParagraph withLarge;
  withLarge.inlines.push_back(UDFInlineNode::image(large));
  document.blocks.push_back(UDFBlock::paragraph(withLarge));

  UDFBackgroundImage background;
  background.source = QStringLiteral("filigran.png");
  background.base64Data = pngBase64(QSize(64, 80), Qt::blue);
  document.backgroundImage = background;

  const QByteArray pdf = exportedPDF(document);
  QList<QSize> sizes = pdfImageSizes(pdf);
  const auto has = [&](QSize size) { return sizes.contains(size); };
  EXPECT_TRUE(has(QSize(48, 32)));
  EXPECT_TRUE(has(QSize(900, 900)));
  EXPECT_TRUE(has(QSize(64, 80)));
  EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Mühür:")));
}

// Real documents render on their own paper, with every word of their plain text in the PDF.
TEST(UDFVectorPDF, realSamplesRenderTheirText) {
  VELK_NEEDS_SAMPLES();
  for (const char *name : {"cover-letter.udf", "fee-letter.udf", "authority-table-image.udf"}) {
    SCOPED_TRACE(name);
    const auto document = UDFDocumentService::openFile(TestPaths::sample(QString::fromLatin1(name)));
    ASSERT_TRUE(document.ok());
    const QByteArray pdf = exportedPDF(*document);
    const QList<QSizeF> sizes = pdfinfoPageSizes(pdf);
    ASSERT_FALSE(sizes.isEmpty());
    for (const QSizeF &size : sizes) {
      expectNear(size, document->pageFormat.pageWidthPt(), document->pageFormat.pageHeightPt(), "pdfinfo");
    }
    const QHash<QString, int> inPdf = wordCounts(pdfText(pdf));
    const QHash<QString, int> inDocument = wordCounts(document->plainText().remove(QStringLiteral("--- SAYFA SONU ---")));
    ASSERT_FALSE(inDocument.isEmpty());
    for (auto it = inDocument.cbegin(); it != inDocument.cend(); ++it) {
      EXPECT_GE(inPdf.value(it.key()), it.value()) << it.key().toStdString();
    }
  }
  const auto withImage = UDFDocumentService::openFile(TestPaths::sample(QStringLiteral("authority-table-image.udf")));
  ASSERT_TRUE(withImage.ok());
  EXPECT_FALSE(pdfImageSizes(exportedPDF(*withImage)).isEmpty());
}

// A bound shorter than any load fails with the PDF error instead of waiting, and the engine
// still renders afterwards.
TEST(UDFVectorPDF, aLoadThatOutlastsTheBoundFails) {
  const UDFDocument document = documentOf({QStringLiteral("Zaman aşımı")});
  const auto late = UDFDocumentConverter::exportVectorPDF(document, QStringLiteral("Belge"), std::chrono::milliseconds(1));
  ASSERT_FALSE(late.ok());
  EXPECT_EQ(late.error().code, UDFConversionError::Code::pdfRenderFailed);
  EXPECT_EQ(late.error().describe(), QStringLiteral("PDF oluşturulamadı: Sayfa 0.001 saniye içinde yüklenemedi."));
  EXPECT_TRUE(pdfText(exportedPDF(document)).contains(QStringLiteral("Zaman aşımı")));
}

// Off the main thread the export refuses instead of touching the web engine.
TEST(UDFVectorPDF, refusesToRunOffTheMainThread) {
  std::optional<UDFResult<QByteArray, UDFConversionError>> result;
  std::thread worker([&] { result.emplace(UDFDocumentConverter::exportVectorPDF(documentOf({}), QString())); });
  worker.join();
  ASSERT_TRUE(result.has_value());
  ASSERT_FALSE(result->ok());
  EXPECT_EQ(result->error().describe(), QStringLiteral("PDF oluşturulamadı: Ana iş parçacığında çağrılmadı."));
}
