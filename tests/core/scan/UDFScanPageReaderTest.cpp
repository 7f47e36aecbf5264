// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ScanFixturesSupport.h"

#include "core/scan/UDFScanImportConstants.h"
#include "core/scan/UDFScanPageReader.h"
#include "tests/support/UnwrittenPipe.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QList<QImage> readAll(UDFScanPageReader &reader) {
  QList<QImage> pages;
  while (std::optional<QImage> page = reader.next())
    pages.append(*page);
  return pages;
}

UDFScanPageReader openOrFail(const QString &path) {
  auto reader = UDFScanPageReader::open(path, UDFScanImportConstants::maxPagePixels);
  if (!reader.ok())
    ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << reader.error().describe().toStdString();
  return std::move(reader).value();
}

// A valid PDF whose page tree is empty.
QByteArray pdfWithoutPages() {
  QByteArray pdf("%PDF-1.4\n");
  QList<qsizetype> offsets;
  const QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"};
  for (qsizetype i = 0; i < objects.size(); ++i) {
    offsets.append(pdf.size());
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 3\n0000000000 65535 f \n";
  for (qsizetype offset : offsets)
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

}

TEST(ScanPageReader_pdf, rendersEveryPageAtTwiceItsSizeOnOpaqueWhite) {
  QTemporaryDir dir;
  // Whatever the case of its name's extension.
  for (const QString &name : {QStringLiteral("scan.pdf"), QStringLiteral("SCAN.PDF")}) {
    const QString path = dir.filePath(name);
    ASSERT_TRUE(ScanFixtures::writeTextPdf(path, {{QStringLiteral("Birinci")}, {}}));
    UDFScanPageReader reader = openOrFail(path);
    EXPECT_EQ(reader.remaining(), 2);
    const QList<QImage> pages = readAll(reader);
    ASSERT_EQ(pages.size(), 2) << name.toStdString();
    EXPECT_EQ(reader.remaining(), 0);
    for (const QImage &page : pages) {
      EXPECT_EQ(page.size(), QSize(1190, 1684)); // A4 as written: 595 x 842 points, doubled
      // Where the page draws nothing the paper is opaque white, not transparent.
      EXPECT_EQ(page.pixel(5, 5), qRgba(255, 255, 255, 255));
      EXPECT_EQ(qRound(page.dotsPerMeterX() * 0.0254), 144);
    }
    // Text was drawn on the first page only.
    bool dark = false;
    const QImage grey = pages[0].convertToFormat(QImage::Format_Grayscale8);
    for (int y = 100; y < 200 && !dark; ++y)
      for (int x = 100; x < 500 && !dark; ++x)
        dark = grey.constScanLine(y)[x] < 100;
    EXPECT_TRUE(dark);
  }
}

TEST(ScanPageReader_pdf, pixelSizeRoundsHalvesAwayFromZeroAndIsAtLeastOne) {
  struct Case {
    QSizeF points;
    QSize pixels;
  };
  const Case cases[] = {
      {{595.276, 841.89}, {1191, 1684}},
      {{100.25, 10.75}, {201, 22}}, // exact halves round up
      {{0.2, 0.25}, {1, 1}},        // 0.4 rounds to 0, 0.5 to 1
      {{0.0, -3.0}, {1, 1}},
      {{612, 792}, {1224, 1584}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(UDFScanPageReader::pdfPixelSize(c.points), c.pixels) << c.points.width() << "x" << c.points.height();
}

TEST(ScanPageReader_pdf, skipsAPageBeyondThePixelCap) {
  // A 200-inch page at the render scale would need 28800 x 28800 pixels (over 3 GB).
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("huge.pdf"));
  ASSERT_TRUE(ScanFixtures::writeTextPdf(path, {{QStringLiteral("bir")}, {QStringLiteral("iki")}, {QStringLiteral("üç")}},
                                         {QSizeF(595, 842), QSizeF(14400, 14400), QSizeF(595, 842)}));
  UDFScanPageReader reader = openOrFail(path);
  EXPECT_EQ(reader.remaining(), 3);
  const QList<QImage> pages = readAll(reader);
  ASSERT_EQ(pages.size(), 2);
  for (const QImage &page : pages)
    EXPECT_EQ(page.size(), QSize(1190, 1684));
}

TEST(ScanPageReader_tiff, yieldsEveryFrameInOrder) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("scan.tif"));
  const QList<int> greys = {0x20, 0x80, 0xE0};
  QList<QImage> frames;
  for (int grey : greys) {
    QImage frame(300 + grey, 200, QImage::Format_Grayscale8);
    frame.fill(QColor(grey, grey, grey));
    frames.append(frame);
  }
  ASSERT_TRUE(ScanFixtures::writeFile(path, ScanFixtures::multiFrameTiff(frames)));
  UDFScanPageReader reader = openOrFail(path);
  EXPECT_EQ(reader.remaining(), 3);
  const QList<QImage> pages = readAll(reader);
  ASSERT_EQ(pages.size(), 3);
  for (qsizetype i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].size(), frames[i].size());
    EXPECT_EQ(qGray(pages[i].pixel(10, 10)), greys[i]);
  }
}

TEST(ScanPageReader_tiff, skipsAFrameBeyondThePixelCapWithoutDecodingIt) {
  // 48 million grey pixels: within the image reader's own allocation limit, beyond our cap.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("scan.tiff"));
  const QSize huge(8000, 6000);
  ASSERT_GT(qint64(huge.width()) * huge.height(), UDFScanImportConstants::maxPagePixels);
  ASSERT_TRUE(ScanFixtures::writeFile(
      path, ScanFixtures::multiFrameTiff({ScanFixtures::whiteFrame(QSize(40, 30)), ScanFixtures::whiteFrame(huge),
                                          ScanFixtures::whiteFrame(QSize(50, 20))})));
  const int allocationLimit = QImageReader::allocationLimit();
  UDFScanPageReader reader = openOrFail(path);
  const QList<QImage> pages = readAll(reader);
  // The decoders' own allocation limit stays in force for frames that declare no size.
  EXPECT_EQ(QImageReader::allocationLimit(), allocationLimit);
  EXPECT_GT(allocationLimit, 0);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(pages[0].size(), QSize(40, 30));
  EXPECT_EQ(pages[1].size(), QSize(50, 20));
}

TEST(ScanPageReader_image, readsASingleImageFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.png"));
  ASSERT_TRUE(ScanFixtures::blankPage().save(path));
  UDFScanPageReader reader = openOrFail(path);
  const QList<QImage> pages = readAll(reader);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0].size(), QSize(1191, 1684));
}

// A source is told by its bytes, never by its name: a PDF named as a picture is rendered as the
// PDF it is (an A4 page doubled: 1190 pixels wide), and a picture named as a TIFF or a PDF is
// decoded as the picture it is (1191 pixels wide).
TEST(ScanPageReader_sources, aSourceIsToldByItsBytesNotItsName) {
  QTemporaryDir dir;
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  ASSERT_TRUE(ScanFixtures::blankPage().save(&buffer, "PNG"));
  const QString pdfAsPicture = dir.filePath(QStringLiteral("taranmış sayfa.png"));
  ASSERT_TRUE(ScanFixtures::writeTextPdf(pdfAsPicture, {{QStringLiteral("Birinci")}}));
  ASSERT_TRUE(ScanFixtures::writeFile(dir.filePath(QStringLiteral("sayfa.tif")), png));
  ASSERT_TRUE(ScanFixtures::writeFile(dir.filePath(QStringLiteral("sayfa.pdf")), png));
  const struct {
    const char *what;
    QString path;
    QSize page;
  } cases[] = {
      {"a PDF named as a picture", pdfAsPicture, QSize(1190, 1684)},
      {"a picture named as a TIFF", dir.filePath(QStringLiteral("sayfa.tif")), QSize(1191, 1684)},
      {"a picture named as a PDF", dir.filePath(QStringLiteral("sayfa.pdf")), QSize(1191, 1684)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    auto reader = UDFScanPageReader::open(c.path, UDFScanImportConstants::maxPagePixels);
    ASSERT_TRUE(reader.ok()) << reader.error().describe().toStdString();
    const QList<QImage> pages = readAll(*reader);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].size(), c.page);
  }
}

TEST(ScanPageReader_errors, unreadableFilesFailWithTheirOwnError) {
  QTemporaryDir dir;
  struct Case {
    QString name;
    QByteArray bytes; // nothing written when null
    UDFScanImportErrc expected;
  };
  // A file that cannot be read at all is told apart from one the decoders cannot decode.
  const UnwrittenPipe pipe(dir.filePath(QStringLiteral("boru.tif")));
  const Case cases[] = {
      {QStringLiteral("missing.pdf"), QByteArray(), UDFScanImportErrc::sourceUnreadable},
      // Named as a PDF, but no PDF by its bytes, nor a picture.
      {QStringLiteral("text.pdf"), QByteArray("not a pdf at all"), UDFScanImportErrc::imageSourceUnreadable},
      {QStringLiteral("empty.pdf"), pdfWithoutPages(), UDFScanImportErrc::pdfUnreadable},
      // A PDF by its bytes, whatever its name says.
      {QStringLiteral("empty.png"), pdfWithoutPages(), UDFScanImportErrc::pdfUnreadable},
      {QStringLiteral("missing.tif"), QByteArray(), UDFScanImportErrc::sourceUnreadable},
      {QStringLiteral("boru.tif"), QByteArray(), UDFScanImportErrc::sourceUnreadable},
      {QStringLiteral("."), QByteArray(), UDFScanImportErrc::sourceUnreadable},
      {QStringLiteral("notes.txt"), QByteArray("plain words"), UDFScanImportErrc::imageSourceUnreadable},
  };
  for (const Case &c : cases) {
    const QString path = dir.filePath(c.name);
    if (!c.bytes.isNull()) {
      ASSERT_TRUE(ScanFixtures::writeFile(path, c.bytes));
    }
    const auto reader = UDFScanPageReader::open(path, UDFScanImportConstants::maxPagePixels);
    ASSERT_FALSE(reader.ok()) << c.name.toStdString();
    EXPECT_EQ(reader.error().code, c.expected) << c.name.toStdString();
  }
}

TEST(ScanPageReader_tiff, aTiffWhoseFramesCannotBeDecodedYieldsNoPage) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("broken.tif"));
  // A TIFF signature followed by a directory offset that points past the end.
  ASSERT_TRUE(ScanFixtures::writeFile(path, QByteArray("II*\0garbage", 11)));
  auto reader = UDFScanPageReader::open(path, UDFScanImportConstants::maxPagePixels);
  ASSERT_TRUE(reader.ok());
  EXPECT_FALSE(reader->next().has_value());
  EXPECT_EQ(reader->remaining(), 0);
}
