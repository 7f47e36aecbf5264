// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFInlineImage.h"

#include "core/model/UDFUnicodeText.h"

// Recognises an image's media type from the first characters of its Base64 text, without decoding
// it, and compares images. Both lookups share one prefix table and differ only in what they give
// when no prefix matches.
QString UDFInlineImage::detectMimeType(const QString &base64) {
  return recognisedMimeType(base64).value_or(QStringLiteral("image/png"));
}

std::optional<QString> UDFInlineImage::recognisedMimeType(const QString &base64) {
  // The Base64 forms of the JPEG, PNG, GIF, RIFF and BMP file signatures.
  struct Signature {
    const char *prefix;
    const char *mimeType;
  };
  // "Qk" is this short because the BMP signature has two bytes: the third Base64 character already
  // depends on the byte after them.
  static constexpr Signature signatures[] = {{"/9j/", "image/jpeg"},
                                             {"iVBORw0KGgo", "image/png"},
                                             {"R0lGOD", "image/gif"},
                                             {"UklGR", "image/webp"},
                                             {"Qk", "image/bmp"}};
  // Trimming comes before the cut so that leading white space cannot use up the 16 characters; the
  // longest prefix needs 11.
  const QString head = UDFUnicodeText::trimmed(base64).left(16);
  for (const auto &signature : signatures) {
    // The match is case-sensitive, as Base64 itself is.
    if (head.startsWith(QLatin1String(signature.prefix))) {
      return QString::fromLatin1(signature.mimeType);
    }
  }
  return std::nullopt;
}

bool UDFInlineImage::operator==(const UDFInlineImage &other) const {
  return UDFUnicodeText::equal(base64Data, other.base64Data) && UDFUnicodeText::equal(mimeType, other.mimeType) &&
         width == other.width && height == other.height && UDFUnicodeText::equal(altText, other.altText) &&
         preservedAttributes == other.preservedAttributes;
}
