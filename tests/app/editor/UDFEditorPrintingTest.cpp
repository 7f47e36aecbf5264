// SPDX-License-Identifier: LicenseRef-Proprietary
// Printing the print form's pages with the printer as the print dialog would hand it back, to a
// PDF file instead of a device, read back with QtPdf.
#include "app/editor/UDFEditorPrinting.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct PrintCase {
  const char *name;
  UDFPaperSize paper;
  UDFPaperOrientation orientation;
  double left;
  double top;
  QSizeF pagePt; // as printed, orientation applied
};

UDFDocument twoPagesOn(const PrintCase &printCase) {
  UDFDocument document;
  document.pageFormat.setPaperSize(printCase.paper);
  document.pageFormat.paperOrientation = printCase.orientation;
  document.pageFormat.leftMargin = printCase.left;
  document.pageFormat.topMargin = printCase.top;
  document.blocks = {RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"Birinci sayfa")),
                     UDFBlock::pageBreak(),
                     RenderFixtures::paragraphBlock(RenderFixtures::textParagraph(u"İkinci sayfa"))};
  return document;
}

// The box of the page's ink, in points: the engine hands the printer its pages as pictures, so
// the text is found by its pixels (one per point).
QRectF inkBox(QPdfDocument &pdf, int page) {
  const QSize size = pdf.pagePointSize(page).toSize();
  // The rendering leaves paper without ink transparent.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.drawImage(0, 0, pdf.render(page, size));
  painter.end();
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 160) {
        box = box.united(QRect(x, y, 1, 1));
      }
    }
  }
  return QRectF(box);
}

TEST(EditorPrinting, pagePrintedWithTheDocumentsPaperOrientationAndMargins) {
  const PrintCase cases[] = {
      {"A4 portrait", UDFPaperSize::a4, UDFPaperOrientation::portrait, 70.87, 56.69, {595.28, 841.89}},
      {"A5 landscape", UDFPaperSize::a5, UDFPaperOrientation::landscape, 30, 100, {595.28, 419.53}},
      {"Letter, wide margins", UDFPaperSize::letter, UDFPaperOrientation::portrait, 144, 144, {612, 792}},
  };
  QTemporaryDir folder;
  for (const PrintCase &printCase : cases) {
    SCOPED_TRACE(printCase.name);
    const UDFDocument document = twoPagesOn(printCase);
    const auto printForm = UDFPDFPrintJob::runAndWait(document, std::chrono::seconds(90));
    ASSERT_TRUE(printForm.ok());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder.filePath(QString::fromLatin1(printCase.name) + QStringLiteral(".pdf"));
    printer.setOutputFileName(path);
    UDFEditorPrinting::preparePrinter(printer, document.pageFormat, QStringLiteral("Dilekçe"));
    ASSERT_TRUE(UDFEditorPrinting::printPages(printForm.value(), printer));

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 2); // the page break starts a page
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Dilekçe"));
    for (int page = 0; page < 2; ++page) {
      const QSizeF size = pdf.pagePointSize(page);
      EXPECT_NEAR(size.width(), printCase.pagePt.width(), 1.0) << page;
      EXPECT_NEAR(size.height(), printCase.pagePt.height(), 1.0) << page;
      // The text starts at the margins: the print form's pages fill the sheets, no margin added.
      const QRectF text = inkBox(pdf, page);
      ASSERT_FALSE(text.isEmpty()) << page;
      EXPECT_NEAR(text.left(), printCase.left, 3.0) << page;
      EXPECT_GE(text.top(), printCase.top - 1.0) << page;
      EXPECT_LE(text.top(), printCase.top + 12.0) << page;
    }
  }
}

}
