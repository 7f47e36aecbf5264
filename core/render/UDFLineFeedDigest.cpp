// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFLineFeedDigest.h"

#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFParagraph.h"

#include <QByteArrayView>
#include <QCryptographicHash>

#include <algorithm>

namespace UDFLineFeedDigest {
namespace {

// Fingerprints a paragraph by hashing its serialized XML, with picture data first stripped of
// white space, so that line breaks inside Base64 do not change the result.
constexpr qsizetype kDigits = 16;

bool breaksPictureText(const UDFParagraph &paragraph) {
  return std::any_of(paragraph.inlines.begin(), paragraph.inlines.end(), [](const UDFInlineNode &node) {
    const UDFInlineImage *image = node.asImage();
    return image != nullptr &&
           std::any_of(image->base64Data.begin(), image->base64Data.end(), [](QChar c) { return c.isSpace(); });
  });
}

// Works on its own copy, since the caller's paragraph must keep its picture data as it is.
UDFParagraph withUnbrokenPictureText(UDFParagraph paragraph) {
  for (UDFInlineNode &node : paragraph.inlines) {
    if (UDFInlineImage *image = node.asImage()) {
      image->base64Data.removeIf([](QChar c) { return c.isSpace(); });
    }
  }
  return paragraph;
}

QString digestOfText(const QString &text) {
  // The view covers the UTF-16 units in place, so its length is in bytes: 10 units give 20.
  const QByteArrayView bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
  // SHA-1 gives 40 hex digits; the first 16 keep 64 bits.
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(kDigits));
}

}

QString of(const UDFParagraph &paragraph) {
  return digestOfText(
      UDFXMLSerializer::serializeParagraph(breaksPictureText(paragraph) ? withUnbrokenPictureText(paragraph) : paragraph));
}

}
