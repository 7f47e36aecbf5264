// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFImageTranscoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace UDFImageTranscoder {

std::optional<QByteArray> toPNG(const QByteArray &bytes) {
  QBuffer input;
  input.setData(bytes);
  QImageReader reader(&input);
  const QImage decoded = reader.read();
  if (decoded.isNull()) {
    return std::nullopt;
  }
  QByteArray png;
  QBuffer output(&png);
  output.open(QIODevice::WriteOnly);
  if (!decoded.save(&output, "PNG")) {
    return std::nullopt;
  }
  return png;
}

}
