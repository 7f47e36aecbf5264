// SPDX-License-Identifier: LicenseRef-Proprietary
// The sizes read from the images' own headers match what Qt's image readers report for the same
// bytes (the oracle), on the samples' pictures and on PNG and JPEG files of several kinds.
#include "core/model/UDFImagePixelSize.h"
#include "core/container/UDFZipArchive.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Compares UDFImagePixelSize::of, which takes an image's size from its header bytes, with the size
// Qt reports for the same bytes. Pictures come from two sources: those embedded in the sample
// documents, and ones encoded on the spot by Qt's writers in chosen shapes and formats. A second
// test damages valid PNG and JPEG data at chosen offsets, or offers other formats, and expects no
// size.
QSize qtSize(const QByteArray &bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  return QImageReader(&buffer).size();
}

// Encodes in memory and returns the bytes. A failed write is reported but does not stop the
// caller, which then goes on with whatever was written. A non-empty comment is stored as image
// text and makes the header part longer.
QByteArray encoded(const QImage &image, const char *format, bool progressive = false, const QString &comment = {}) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setProgressiveScanWrite(progressive);
  if (!comment.isEmpty()) {
    writer.setText(QStringLiteral("Description"), comment);
  }
  EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  return bytes;
}

QImage filled(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
  // A new QImage has uninitialised pixels, so it is filled before being encoded.
  image.fill(Qt::darkCyan);
  return image;
}

// Every picture the real documents hold (Base64 in content.xml).
QList<QByteArray> samplePictures() {
  QList<QByteArray> pictures;
  // Captures up to the next quote, so an empty attribute gives no match.
  const QRegularExpression imageData(QStringLiteral("imageData=\"([^\"]+)\""));
  const QDir samples(TestPaths::sample(QString()));
  for (const QString &name : samples.entryList({QStringLiteral("*.udf")}, QDir::Files)) {
    const auto entries = UDFZipArchive::readEntries(TestPaths::readSample(name));
    // Archives that cannot be read are passed over, as the aim is to gather pictures and not to
    // test the archive reader.
    if (!entries) {
      continue;
    }
    for (const UDFZipEntry &entry : entries.value()) {
      if (entry.name() != QLatin1String("content.xml")) {
        continue;
      }
      for (const auto &match : imageData.globalMatch(QString::fromUtf8(entry.data()))) {
        pictures.append(QByteArray::fromBase64(match.captured(1).toLatin1()));
      }
    }
  }
  return pictures;
}

TEST(ImagePixelSize_headers, matchQtReadersOnRealAndGeneratedImages) {
  VELK_NEEDS_SAMPLES();
  const QList<QByteArray> real = samplePictures();
  // Without this check, finding no pictures would leave the generated images alone to pass the
  // test.
  ASSERT_FALSE(real.isEmpty());
  struct Case {
    const char *what;
    QByteArray bytes;
  };
  std::vector<Case> cases;
  for (const QByteArray &picture : real) {
    cases.push_back({"sample picture", picture});
  }
  cases.push_back({"png rgb", encoded(filled(317, 41, QImage::Format_RGB32), "PNG")});
  cases.push_back({"png alpha", encoded(filled(1, 2000, QImage::Format_ARGB32), "PNG")});
  // A width of 70000 does not fit in 16 bits, so the four-byte PNG field has to be read in full.
  // JPEG stores its dimensions in two bytes and could not hold it.
  cases.push_back({"png grey", encoded(filled(70000, 1, QImage::Format_Grayscale8), "PNG")});
  cases.push_back({"jpeg baseline", encoded(filled(640, 480, QImage::Format_RGB32), "JPEG")});
  cases.push_back({"jpeg progressive", encoded(filled(123, 457, QImage::Format_RGB32), "JPEG", true)});
  cases.push_back({"jpeg grey", encoded(filled(9, 3, QImage::Format_Grayscale8), "JPEG")});
  // The long text puts a large segment ahead of the frame header, which the reader must step over
  // by its length.
  cases.push_back({"jpeg with a comment before the frame",
                   encoded(filled(300, 200, QImage::Format_RGB32), "JPEG", false, QString(5000, QLatin1Char('x')))});
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const QSize expected = qtSize(c.bytes);
    // If Qt itself could not read the size there would be nothing to compare with.
    ASSERT_TRUE(expected.isValid());
    EXPECT_EQ(UDFImagePixelSize::of(c.bytes), std::optional<QSize>(expected));
  }
}

TEST(ImagePixelSize_headers, nothingForOtherOrBrokenData) {
  const QByteArray png = encoded(filled(20, 10, QImage::Format_RGB32), "PNG");
  const QByteArray jpeg = encoded(filled(20, 10, QImage::Format_RGB32), "JPEG");
  QByteArray emptyPng = png;
  // A PNG begins with an 8-byte signature, a 4-byte length and the 4-byte type IHDR, so bytes 16
  // to 19 hold the width and 20 to 23 the height.
  emptyPng.replace(16, 4, QByteArray(4, '\0'));
  // FF C0 marks a baseline frame header, whose position the two cut JPEG cases are measured from.
  const qsizetype frame = jpeg.indexOf("\xFF\xC0");
  ASSERT_GT(frame, 0);
  // Places a start-of-scan segment straight after the two-byte start marker, ahead of the frame.
  // The length 4 is given because the literal contains a zero byte, where a plain C string would
  // end.
  QByteArray scanFirst = jpeg.left(2) + QByteArray("\xFF\xDA\x00\x02", 4) + jpeg.mid(2);

  struct Case {
    const char *what;
    QByteArray bytes;
  };
  // The cuts fall inside the size fields: 20 bytes of PNG hold the width but not the height, and
  // six bytes from the JPEG frame marker end after the first height byte. A segment length counts
  // its own two bytes, so 1 cannot be valid.
  const std::vector<Case> cases{
      {"empty", {}},
      {"gif", QByteArray("GIF89a\x04\x00\x04\x00\x00\x00\x00", 13)},
      {"bmp", encoded(filled(4, 4, QImage::Format_RGB32), "BMP")},
      {"png cut before the size", png.left(20)},
      {"png of zero width", emptyPng},
      {"png without IHDR first", png.left(12) + "IDAT" + png.mid(16)},
      {"jpeg cut inside the frame header", jpeg.left(frame + 6)},
      {"jpeg cut before the frame", jpeg.left(frame)},
      {"jpeg whose scan comes first", scanFirst},
      {"jpeg segment length below two", QByteArray("\xFF\xD8\xFF\xE0\x00\x01\xFF\xC0", 8)},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(UDFImagePixelSize::of(c.bytes), std::nullopt) << c.what;
  }
}

}
