// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFTextDecoding.h"

#include "base/UDFLargePages.h"

#include <QStringDecoder>

#include <array>

namespace UDFTextDecoding {
namespace {

// Windows-1254 from 0x80 to 0x9F; zero marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0, 0x0178};

// Bytes outside the table and the cases below stand for the character of the same number, as in
// Latin-1. Zero has two meanings that the caller must tell apart: byte 0x00 itself, or an
// undefined byte such as 0x81.
char16_t windows1254Unit(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    return highControls[byte - 0x80];
  }
  switch (byte) {
  case 0xD0:
    return 0x011E;
  case 0xDD:
    return 0x0130;
  case 0xDE:
    return 0x015E;
  case 0xF0:
    return 0x011F;
  case 0xFD:
    return 0x0131;
  case 0xFE:
    return 0x015F;
  default:
    return byte;
  }
}

}

std::optional<QString> utf8(QByteArrayView bytes) {
  // Stateless makes a sequence cut off at the end of the bytes an error instead of a remainder
  // held for a later call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // Decoded into a buffer of our own, so that a whole content.xml's text is written into huge
  // pages where the system offers them.
  QString text(decoder.requiredSpace(bytes.size()), Qt::Uninitialized);
  UDFLargePages::advise(text.data(), text.size() * qsizetype(sizeof(QChar)));
  const QChar *end = decoder.appendToBuffer(text.data(), bytes);
  if (decoder.hasError()) {
    return std::nullopt;
  }
  // The space required is an upper bound: the two bytes C4 9F give one unit.
  text.truncate(end - text.constData());
  return text;
}

std::optional<QString> windows1254(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  char16_t *out = reinterpret_cast<char16_t *>(text.data());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    const char16_t unit = windows1254Unit(byte);
    // A NUL byte legitimately decodes to zero, so only a nonzero byte marks failure.
    if (unit == 0 && byte != 0) {
      return std::nullopt;
    }
    out[i] = unit;
  }
  return text;
}

// The strict decoding must come first: Windows-1254 would accept C4 9F, the UTF-8 form of ğ, as
// two characters, Ä and Ÿ.
QString utf8ElseWindows1254ElseLatin1(QByteArrayView bytes) {
  if (auto text = utf8(bytes)) {
    return *std::move(text);
  }
  if (auto text = windows1254(bytes)) {
    return *std::move(text);
  }
  return QString::fromLatin1(bytes);
}

}
