// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/scan/UDFScanImageOps.h"
#include "core/scan/UDFScanImportConstants.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Checks the import constants and the picture operations used on scans: the size a page takes when
// embedded, the shrinking of large pictures and the JPEG encoding. Sizes are compared with tables
// of worked cases, and the encoder's bytes with those of a separate Qt writer. That comparison
// needs a picture that is the same on every call and changes with the quality, so the pixels are
// random but come from a fixed seed.
QImage noise(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      image.setPixel(x, y, random.generate() | 0xFF000000u);
  return image;
}

// The reference for the encoder test. It takes Qt's whole-number quality, where encodeJPEG takes a
// fraction.
QByteArray jpegAtQuality(const QImage &image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.write(image);
  return bytes;
}

}

TEST(ScanImportConstants_values, matchTheImportRules) {
  using namespace UDFScanImportConstants;
  struct Case {
    const char *name;
    double value;
    double expected;
  };
  // The expected numbers are written out again on purpose: changing a constant fails here until
  // the table is changed too.
  const Case cases[] = {
      {"PDF render scale", pdfRenderScale, 2.0},
      {"longest embedded edge in pixels", double(maxEmbeddedLongEdge), 1500.0},
      {"JPEG quality", jpegQuality, 0.84},
      {"embedded page width in points", embeddedPageWidth, 465.0},
      {"largest embedded page height in points", maxEmbeddedPageHeight, 700.0},
      {"smallest height-to-width ratio", minHeightToWidthRatio, 0.05},
  };
  for (const Case &c : cases)
    EXPECT_DOUBLE_EQ(c.value, c.expected) << c.name;
  // Compares the text; a plain equality check would compare two pointers.
  EXPECT_STREQ(recognitionLanguages, "tur+eng");
}

TEST(ScanImageOps_embeddedPictureSize, followsTheWidthAndHeightLimits) {
  struct Case {
    QSize pixels;
    double width;
    double height;
  };
  // The width starts at 465 and the height follows the ratio: 1000 by 1414 gives 465 × 1.414 =
  // 657.51. Where that passes 700, the height is held there and the width follows: 1000 by 2000
  // would be 930 high, so it becomes 700 with a width of 350. With no width, one pixel is assumed,
  // the ratio is 100, and 700 / 100 leaves 7.
  const Case cases[] = {
      {{1000, 1414}, 465.0, 657.51},                               // A-series page: full width
      {{1000, 2000}, 350.0, 700.0},                                // twice as high as wide: height limit
      {{1000, 1000}, 465.0, 465.0},  {{2000, 1000}, 465.0, 232.5}, // landscape
      {{930, 1400}, 465.0, 700.0},                                 // exactly at the height limit: width kept
      {{0, 100}, 7.0, 700.0},                                      // no width: divided by one pixel
      {{1000, 0}, 465.0, 0.0},
  };
  for (const Case &c : cases) {
    const QSizeF size = UDFScanImageOps::embeddedPictureSize(c.pixels);
    EXPECT_NEAR(size.width(), c.width, 1e-9) << c.pixels.width() << "x" << c.pixels.height();
    EXPECT_NEAR(size.height(), c.height, 1e-9) << c.pixels.width() << "x" << c.pixels.height();
  }
}

TEST(ScanImageOps_downscaleIfHuge, scalesOnlyPastTheLongEdgeLimit) {
  struct Case {
    QSize in;
    QSize out;
  };
  // Both sides are multiplied by 1500 over the longer edge, whichever that is, and rounded to
  // whole pixels: 1501 by 1001 gives 1001 × 1500 / 1501 = 1000.33, so 1000.
  const Case cases[] = {
      {{3000, 1000}, {1500, 500}},                               // twice the limit: half of each side
      {{1000, 3000}, {500, 1500}}, {{1500, 1500}, {1500, 1500}}, // at the limit: untouched
      {{1500, 200}, {1500, 200}},  {{1501, 1001}, {1500, 1000}}, // 1000.33 rounds down
      {{1503, 1001}, {1500, 999}},                               // 998.99 rounds up
      {{6000, 1}, {1500, 1}},                                    // 0.25 would round to zero: at least one pixel
  };
  for (const Case &c : cases) {
    QImage image(c.in, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QImage scaled = UDFScanImageOps::downscaleIfHuge(image, 1500);
    EXPECT_EQ(scaled.size(), c.out) << c.in.width() << "x" << c.in.height();
  }
  QImage small(10, 10, QImage::Format_Grayscale8);
  small.fill(Qt::black);
  // Below the limit the picture must come back equal in its pixels too, and still in grey, not
  // merely in size.
  EXPECT_EQ(UDFScanImageOps::downscaleIfHuge(small, 1500), small);
}

TEST(ScanImageOps_encodeJPEG, writesAJpegAtTheGivenQuality) {
  const QImage image = noise(QSize(120, 80));
  const QByteArray jpeg = UDFScanImageOps::encodeJPEG(image, UDFScanImportConstants::jpegQuality);
  // Stops here if the bytes don't open like a JPEG, since decoding and comparing them would then
  // tell nothing more.
  ASSERT_TRUE(jpeg.startsWith("\xFF\xD8\xFF"));
  const QImage decoded = QImage::fromData(jpeg, "JPEG");
  EXPECT_EQ(decoded.size(), image.size());
  // 0.84 is the writer's quality 84: the bytes match that and no neighbour.
  EXPECT_EQ(jpeg, jpegAtQuality(image, 84));
  // The neighbours show that the match above means something: if the quality made no difference to
  // this picture, any value would pass.
  EXPECT_NE(jpeg, jpegAtQuality(image, 83));
  EXPECT_NE(jpeg, jpegAtQuality(image, 85));
  // A null picture yields empty bytes, which is how a caller can tell that nothing was encoded.
  EXPECT_TRUE(UDFScanImageOps::encodeJPEG(QImage(), 0.84).isEmpty());
}
