// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxImageRegistry.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace {

struct StoredImage {
  QByteArray bytes;
  QString extension;
};

// The bytes as the package can carry them: JPEG and PNG as they are, anything else that
// decodes re-encoded as PNG.
std::optional<StoredImage> storable(const QByteArray &bytes) {
  if (bytes.startsWith("\xFF\xD8\xFF")) {
    return StoredImage{bytes, QStringLiteral("jpg")};
  }
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) {
    return StoredImage{bytes, QStringLiteral("png")};
  }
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
  return StoredImage{png, QStringLiteral("png")};
}

}

std::optional<UDFDocxImageRegistry::Registered> UDFDocxImageRegistry::registerImage(const UDFInlineImage &image) {
  const QByteArray bytes = QByteArray::fromBase64(image.base64Data.toLatin1());
  if (bytes.isEmpty()) {
    return std::nullopt;
  }
  std::optional<StoredImage> stored = storable(bytes);
  if (!stored) {
    return std::nullopt;
  }
  const qint64 number = m_counter++;
  const QString id = QStringLiteral("rId") + QString::number(number + 10);
  const QString fileName = QStringLiteral("image") + QString::number(number) + QLatin1Char('.') + stored->extension;
  m_media.append({QStringLiteral("word/media/") + fileName, std::move(stored->bytes)});
  m_relationships.append({id, QStringLiteral("media/") + fileName});
  return Registered{id, number};
}
