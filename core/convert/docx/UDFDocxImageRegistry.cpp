// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxImageRegistry.h"

#include "core/backends/UDFBackEnds.h"
#include "core/model/UDFImagePixelSize.h"

#include <QByteArray>

namespace {

// Turns the Base64 images of an export into package media. registerImage decodes the data, has
// storable pick or produce JPEG or PNG bytes, and only then takes a number and appends the media
// entry and its relationship. A refused image therefore leaves the counter and both lists
// untouched.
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
  std::optional<QByteArray> png = UDFBackEnds::installed().pngEncoder(bytes);
  if (!png) {
    return std::nullopt;
  }
  return StoredImage{std::move(*png), QStringLiteral("png")};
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
  // The first image has number 1, so its id is rId11 and its file image1.png or image1.jpg.
  // takeRelationships leaves the counter alone, so numbers do not repeat from one part to the
  // next.
  const QString id = QStringLiteral("rId") + QString::number(number + 10);
  const QString fileName = QStringLiteral("image") + QString::number(number) + QLatin1Char('.') + stored->extension;
  // Measured before the next statement moves the bytes away.
  const std::optional<QSize> pixels = UDFImagePixelSize::of(stored->bytes);
  m_media.append({QStringLiteral("word/media/") + fileName, std::move(stored->bytes)});
  // Relationship targets are relative to word/, archive names are not.
  m_relationships.append({id, QStringLiteral("media/") + fileName});
  return Registered{id, number, pixels};
}
