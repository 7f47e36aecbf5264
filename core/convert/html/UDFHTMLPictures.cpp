// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLPictures.h"

#include "core/model/UDFImagePixelSize.h"

#include <QUrl>

namespace UDFHTMLPictures {
namespace {

// Reads `length` bytes, at most four, from the last to the first: 2C 01 gives 0x012C, 300. The
// caller checks beforehand that they lie inside `bytes`.
quint32 littleEndian(QByteArrayView bytes, qsizetype at, int length) {
  quint32 value = 0;
  for (int i = length - 1; i >= 0; --i) {
    value = (value << 8) | quint8(bytes[at + i]);
  }
  return value;
}

}

bool isDataURL(QStringView url) { return url.trimmed().startsWith(u"data:", Qt::CaseInsensitive); }

// The bytes a data URL holds, or nothing when it is another kind of address, has no comma or holds
// broken Base64.
std::optional<QByteArray> dataURLBytes(QStringView url) {
  const QStringView trimmed = url.trimmed();
  if (!isDataURL(trimmed)) {
    return std::nullopt;
  }
  const qsizetype comma = trimmed.indexOf(u',');
  if (comma < 0) {
    return std::nullopt;
  }
  // Skips the five characters of "data:", leaving for example "image/png;base64".
  const QStringView header = trimmed.mid(5, comma - 5);
  const QStringView data = trimmed.mid(comma + 1);
  if (header.endsWith(u";base64", Qt::CaseInsensitive)) {
    QByteArray compact;
    compact.reserve(data.size());
    for (const QChar c : data) {
      if (!c.isSpace()) {
        // A character outside ASCII becomes "?", which is not in the Base64 alphabet, so decoding
        // fails instead of taking its low byte for a valid digit.
        compact += char(c.unicode() < 128 ? c.unicode() : '?');
      }
    }
    // Without the abort flag Qt would skip invalid characters and return altered bytes.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        compact, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
      return std::nullopt;
    }
    return decoded.decoded;
  }
  return QByteArray::fromPercentEncoding(data.toUtf8());
}

// Goes by the leading bytes alone, so a wrong file name or declared type has no effect.
std::optional<QString> pictureType(QByteArrayView bytes) {
  if (bytes.startsWith("\xFF\xD8\xFF") || bytes.startsWith("\x89PNG\r\n\x1A\n")) {
    // The signature is not enough for JPEG and PNG: a picture whose pixel size cannot be read is
    // refused.
    if (!UDFImagePixelSize::of(bytes)) {
      return std::nullopt;
    }
    return bytes.startsWith("\xFF\xD8\xFF") ? QStringLiteral("image/jpeg") : QStringLiteral("image/png");
  }
  // Width and height are two bytes each at 6 and 8, which is why ten bytes are needed.
  if ((bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) && bytes.size() >= 10) {
    return littleEndian(bytes, 6, 2) > 0 && littleEndian(bytes, 8, 2) > 0 ? std::optional(QStringLiteral("image/gif"))
                                                                          : std::nullopt;
  }
  if (bytes.startsWith("BM") && bytes.size() >= 26) {
    // Tested against zero because a BMP's height may be negative, for rows stored from the top
    // down.
    return littleEndian(bytes, 18, 4) != 0 && littleEndian(bytes, 22, 4) != 0 ? std::optional(QStringLiteral("image/bmp"))
                                                                              : std::nullopt;
  }
  // RIFF also holds other formats, such as WAV sound, so the form name at byte 8 decides.
  if (bytes.startsWith("RIFF") && bytes.size() >= 30 && bytes.sliced(8, 4) == QByteArrayView("WEBP")) {
    return QStringLiteral("image/webp");
  }
  return std::nullopt;
}

std::optional<QString> localPath(QStringView url) {
  const QUrl address(url.trimmed().toString());
  if (!address.isValid() || !address.isLocalFile() || !address.host().isEmpty()) {
    return std::nullopt;
  }
  return address.toLocalFile();
}

}
