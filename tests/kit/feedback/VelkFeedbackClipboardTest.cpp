// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackService.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// These checks put different content on the application clipboard and read it back as a feedback
// screenshot. PNG bytes must come through untouched, other image content must come back as PNG,
// and content without a readable image must give no screenshot. The steps share one clipboard, and
// each replaces what the one before left there.
QByteArray encoded(const QImage &image, const char *format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QImage sample() {
  QImage image(8, 6, QImage::Format_ARGB32);
  image.fill(QColor(10, 200, 30));
  return image;
}

}

TEST(FeedbackClipboard_read, prefersPngThenTiffThenAnyImage) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  const QByteArray png = encoded(sample(), "PNG");

  // The clipboard takes ownership of the mime data, so nothing here deletes it.
  auto *withPng = new QMimeData;
  withPng->setData(QStringLiteral("image/png"), png);
  clipboard->setMimeData(withPng);
  std::optional<VelkFeedbackScreenshot> shot = VelkFeedbackService::readScreenshotFromClipboard();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->data, png) << "PNG is used as it is";
  EXPECT_EQ(shot->mimeType, QStringLiteral("image/png"));
  EXPECT_TRUE(shot->filename.startsWith(QStringLiteral("clipboard-")) && shot->filename.endsWith(QStringLiteral(".png")));
  EXPECT_FALSE(shot->id.isNull());

  const QByteArray tiff = encoded(sample(), "TIFF");
  // Writing TIFF needs a Qt image plugin. Without it encoded() returns no bytes and this step is
  // skipped.
  if (!tiff.isEmpty()) {
    auto *emptyPng = new QMimeData;
    // An image/png entry with no bytes must not win over the usable TIFF beside it.
    emptyPng->setData(QStringLiteral("image/png"), QByteArray());
    emptyPng->setData(QStringLiteral("image/tiff"), tiff);
    clipboard->setMimeData(emptyPng);
    shot = VelkFeedbackService::readScreenshotFromClipboard();
    ASSERT_TRUE(shot);
    QImage decoded;
    // The TIFF must have been re-encoded, as the result is loaded strictly as PNG.
    ASSERT_TRUE(decoded.loadFromData(shot->data, "PNG"));
    EXPECT_EQ(decoded.size(), QSize(8, 6));
  }

  auto *imageOnly = new QMimeData;
  imageOnly->setImageData(sample());
  clipboard->setMimeData(imageOnly);
  shot = VelkFeedbackService::readScreenshotFromClipboard();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(shot->data.startsWith("\x89PNG"));

  auto *text = new QMimeData;
  text->setText(QStringLiteral("no image"));
  clipboard->setMimeData(text);
  EXPECT_EQ(VelkFeedbackService::readScreenshotFromClipboard(), std::nullopt);
  auto *broken = new QMimeData;
  // The type promises an image but the bytes cannot be decoded, which must give nullopt and not a
  // screenshot without content.
  broken->setData(QStringLiteral("image/tiff"), "not a tiff");
  clipboard->setMimeData(broken);
  EXPECT_EQ(VelkFeedbackService::readScreenshotFromClipboard(), std::nullopt);
}
