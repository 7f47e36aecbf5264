// SPDX-License-Identifier: LicenseRef-Proprietary
// A screenshot from the clipboard, as PNG.
#include "kit/feedback/VelkFeedbackService.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

namespace VelkFeedbackService {

namespace {

// Clipboard images come from other programs: decode with a cap on the memory they may claim.
constexpr int decodeLimitMB = 256;

// Turns an image on the clipboard into a PNG screenshot ready to attach.
// readScreenshotFromClipboard() tries PNG bytes, then TIFF bytes, then whatever image Qt can
// offer, and stops at the first that yields data. The two re-encoding paths end in pngOf(), whose
// empty result stands for failure and lets the next source have its turn.
QByteArray pngOf(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    return {};
  }
  return bytes;
}

QByteArray pngFromTiff(const QByteArray &tiff) {
  if (tiff.isEmpty()) {
    return {};
  }
  QBuffer buffer;
  buffer.setData(tiff);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "tiff");
  reader.setAllocationLimit(decodeLimitMB);
  // A failed or over-limit decode reads as a null image, which pngOf() turns into empty bytes.
  return pngOf(reader.read());
}

}

std::optional<VelkFeedbackScreenshot> readScreenshotFromClipboard() {
  const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
  if (mime == nullptr) {
    return std::nullopt;
  }
  QByteArray png = mime->data(QStringLiteral("image/png"));
  if (png.isEmpty()) {
    png = pngFromTiff(mime->data(QStringLiteral("image/tiff")));
  }
  if (png.isEmpty() && mime->hasImage()) {
    png = pngOf(qvariant_cast<QImage>(mime->imageData()));
  }
  if (png.isEmpty()) {
    return std::nullopt;
  }
  // Two pastes within one second get the same file name; the fresh UUID still tells them apart.
  const qint64 seconds = QDateTime::currentSecsSinceEpoch();
  return VelkFeedbackScreenshot{QUuid::createUuid(), QStringLiteral("clipboard-%1.png").arg(seconds), QStringLiteral("image/png"),
                                png};
}

}
