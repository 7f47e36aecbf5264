// SPDX-License-Identifier: LicenseRef-Proprietary
// What the print dialog starts from, and what reaches the printer or the file it chose: the
// print form's own PDF, with the print service's options for the choices made in the dialog.
#include "app/editor/UDFEditorPrinting.h"
#include "app/editor/UDFPrinterDelivery.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <QFile>
#include <QPageRanges>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Options = UDFPrinterDelivery::Options;

UDFDocument twoPagesOn(UDFPaperSize paper, UDFPaperOrientation orientation) {
  UDFDocument document;
  document.pageFormat.setPaperSize(paper);
  document.pageFormat.paperOrientation = orientation;
  document.blocks = {RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"Birinci sayfa")),
                     UDFBlock::pageBreak(),
                     RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"İkinci sayfa"))};
  return document;
}

QByteArray option(const Options &options, const char *name) {
  for (const auto &[key, value] : options) {
    if (key == name) {
      return value;
    }
  }
  return QByteArrayLiteral("(none)");
}

}

// A printer keeps a standard paper upright: a landscape document reaches it as upright paper
// turned, which is also what the print service is told.
TEST(EditorPrinting, thePrinterStartsFromTheDocumentsPaperUprightAndTurned) {
  struct Case {
    const char *name;
    UDFPaperSize paper;
    UDFPaperOrientation orientation;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation printed;
    const char *landscapeOption;
  };
  const Case cases[] = {
      {"A4 portrait", UDFPaperSize::a4, UDFPaperOrientation::portrait, QPageSize::A4, QPageLayout::Portrait, "(none)"},
      {"A5 landscape", UDFPaperSize::a5, UDFPaperOrientation::landscape, QPageSize::A5, QPageLayout::Landscape, ""},
      {"Letter portrait", UDFPaperSize::letter, UDFPaperOrientation::portrait, QPageSize::Letter, QPageLayout::Portrait,
       "(none)"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    QPrinter printer(QPrinter::HighResolution);
    UDFEditorPrinting::preparePrinter(printer, twoPagesOn(c.paper, c.orientation).pageFormat, QStringLiteral("Dilekçe"));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), c.size);
    EXPECT_EQ(printer.pageLayout().orientation(), c.printed);
    EXPECT_EQ(printer.docName(), QStringLiteral("Dilekçe"));
    const Options options = UDFPrinterDelivery::jobOptions(printer);
    EXPECT_EQ(option(options, "media"), QPageSize(c.size).key().toUtf8());
    EXPECT_EQ(option(options, "landscape"), QByteArray(c.landscapeOption));
  }
}

TEST(EditorPrinting, theDialogsChoicesBecomeThePrintServicesOptions) {
  QPrinter printer(QPrinter::HighResolution);
  UDFEditorPrinting::preparePrinter(printer, twoPagesOn(UDFPaperSize::a4, UDFPaperOrientation::portrait).pageFormat,
                                    QStringLiteral("Dilekçe"));
  Options options = UDFPrinterDelivery::jobOptions(printer);
  EXPECT_EQ(option(options, "copies"), QByteArray("(none)"));
  EXPECT_EQ(option(options, "page-ranges"), QByteArray("(none)"));

  printer.setCopyCount(3);
  printer.setCollateCopies(true);
  printer.setPrintRange(QPrinter::PageRange);
  QPageRanges ranges;
  ranges.addRange(2, 3);
  ranges.addPage(5);
  printer.setPageRanges(ranges);
  printer.setPageOrder(QPrinter::LastPageFirst);
  options = UDFPrinterDelivery::jobOptions(printer);
  EXPECT_EQ(option(options, "copies"), QByteArray("3"));
  EXPECT_EQ(option(options, "Collate"), QByteArray("True"));
  EXPECT_EQ(option(options, "sides"), QByteArray("one-sided")); // no printer here takes another
  EXPECT_EQ(option(options, "page-ranges"), QByteArray("2-3,5"));
  EXPECT_EQ(option(options, "outputorder"), QByteArray("reverse"));
}

// Print to file writes the print form's PDF byte for byte: its text stays text, as in the export.
TEST(EditorPrinting, printToFileWritesThePrintFormAsItIs) {
  const UDFDocument document = twoPagesOn(UDFPaperSize::a5, UDFPaperOrientation::landscape);
  const auto printForm = UDFPDFPrintJob::runAndWait(document, std::chrono::seconds(90));
  ASSERT_TRUE(printForm.ok());
  QTemporaryDir folder;
  QPrinter printer(QPrinter::HighResolution);
  UDFEditorPrinting::preparePrinter(printer, document.pageFormat, QStringLiteral("Dilekçe"));
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString path = folder.filePath(QStringLiteral("dilekçe.pdf"));
  printer.setOutputFileName(path);

  QFuture<std::optional<QString>> delivered = UDFPrinterDelivery::deliver(printForm.value(), printer, QStringLiteral("Dilekçe"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.isFinished(); }, 30000));
  EXPECT_EQ(delivered.result(), std::nullopt);
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), printForm.value());
  QPdfDocument pdf;
  ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
  ASSERT_EQ(pdf.pageCount(), 2);
  EXPECT_TRUE(pdf.getAllText(1).text().contains(QStringLiteral("İkinci sayfa")));

  // A file that cannot be written says why, and nothing claims it printed.
  printer.setOutputFileName(folder.filePath(QStringLiteral("yok/dilekçe.pdf")));
  delivered = UDFPrinterDelivery::deliver(printForm.value(), printer, QStringLiteral("Dilekçe"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.isFinished(); }, 30000));
  EXPECT_NE(delivered.result(), std::nullopt);
}
