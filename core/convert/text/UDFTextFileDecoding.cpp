// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/text/UDFTextFileDecoding.h"

#include <QStringDecoder>

namespace UDFTextFileDecoding {
namespace {

// 0x80-0x9F of code page 1254; 0 marks the bytes that the code page leaves undefined
// (the platform's decoder would silently turn them into C1 controls).
constexpr char16_t windows1254High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// Outside 0x80 to 0x9F the code page differs from Latin-1 in six letters only; other bytes are
// their own code point. A 0 comes back for an undefined byte and for a zero byte alike, so the
// caller must look at the byte too.
char16_t windows1254Char(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    return windows1254High[byte - 0x80];
  }
  switch (byte) {
  case 0xD0:
    return u'Ğ';
  case 0xDD:
    return u'İ';
  case 0xDE:
    return u'Ş';
  case 0xF0:
    return u'ğ';
  case 0xFD:
    return u'ı';
  case 0xFE:
    return u'ş';
  default:
    return byte;
  }
}

std::optional<QString> decodeUtf8(const QByteArray &bytes) {
  // Stateless makes a sequence cut off at the end of the bytes an error, instead of a start to be
  // continued.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    return std::nullopt;
  }
  return text;
}

} // namespace

std::optional<QString> decodeWindows1254(const QByteArray &bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar *out = text.data();
  for (const char c : bytes) {
    const char16_t u = windows1254Char(static_cast<unsigned char>(c));
    // A zero byte is a real character and passes.
    if (u == 0 && c != 0) {
      return std::nullopt;
    }
    *out++ = QChar(u);
  }
  return text;
}

// UTF-8 goes first because it is the strictest: its "ş", the bytes C5 9F, would also pass as
// Windows-1254 and read "ÅŸ". Latin-1 comes last, as it has a character for every byte.
QString decode(const QByteArray &bytes) {
  if (auto utf8 = decodeUtf8(bytes)) {
    return *utf8;
  }
  if (auto turkish = decodeWindows1254(bytes)) {
    return *turkish;
  }
  return QString::fromLatin1(bytes);
}

}
