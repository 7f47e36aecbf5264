// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/scan/UDFScanImageOps.h"

#include "core/scan/UDFScanImportConstants.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace UDFScanImageOps {

// Prepares page pictures: limits their pixels, encodes them and works out their size in points.
// The functions share no state and report failure through what they return, the unscaled image or
// empty bytes.
QImage downscaleIfHuge(const QImage &image, int maxLongEdge) {
  const int longEdge = std::max(image.width(), image.height());
  if (image.isNull() || maxLongEdge <= 0 || longEdge <= maxLongEdge)
    return image;
  const double scale = static_cast<double>(maxLongEdge) / longEdge;
  // With a limit of 1500, 3000 by 4500 becomes 1000 by 1500. A 10000 by 2 strip would round to a
  // height of 0, so each side is held at 1.
  const int width = std::max(1, static_cast<int>(std::lround(image.width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(image.height() * scale)));
  const QImage scaled = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return scaled.isNull() ? image : scaled;
}

QByteArray encodeJPEG(const QImage &image, double quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly))
    return {};
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100.0)));
  if (!writer.write(image))
    return {};
  return bytes;
}

QSizeF embeddedPictureSize(QSize pixels) {
  using namespace UDFScanImportConstants;
  const double ratio = static_cast<double>(pixels.height()) / std::max(pixels.width(), 1);
  const double height = ratio * embeddedPageWidth;
  // A page twice as high as wide would be 930 points high at full width, so it becomes 350 by 700.
  if (height > maxEmbeddedPageHeight)
    return QSizeF(maxEmbeddedPageHeight / std::max(ratio, minHeightToWidthRatio), maxEmbeddedPageHeight);
  return QSizeF(embeddedPageWidth, height);
}

}
