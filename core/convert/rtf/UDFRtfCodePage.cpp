// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/rtf/UDFRtfCodePage.h"

#include "core/format/UDFTextDecoding.h"

#include <array>

namespace UDFRtfCodePage {
namespace {

// Turns single bytes of RTF text into UTF-16 units: ASCII passes unchanged, and higher bytes go to
// the converter their code page selects.
constexpr char16_t replacement = 0xFFFD;
constexpr int turkishCharset = 162;

// Windows-1252 from 0x80 to 0x9F; zero marks a byte the code page leaves undefined. Above
// 0x9F it is ISO Latin-1.
constexpr std::array<char16_t, 32> westernHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// For example, 0x80 reads entry 0 and gives U+20AC, 0x81 finds a zero and gives U+FFFD, and 0xE9
// is returned as it is.
char16_t western1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) {
    const char16_t unit = westernHighControls[byte - 0x80];
    return unit == 0 ? replacement : unit;
  }
  return byte;
}

char16_t turkish1254(unsigned char byte) {
  const char c = static_cast<char>(byte);
  // The view borrows the local `c`, and `at(0)` relies on a successful decoding holding at least
  // one unit.
  const auto text = UDFTextDecoding::windows1254(QByteArrayView(&c, 1));
  return text ? text->at(0).unicode() : replacement;
}

}

// A result of 0 passed to `decode` takes its default branch.
int ofCharset(int charset) { return charset == turkishCharset ? turkish : 0; }

char16_t decode(int codePage, unsigned char byte) {
  if (byte < 0x80) {
    return byte;
  }
  switch (codePage) {
  case turkish:
    return turkish1254(byte);
  case western:
    return western1252(byte);
  default:
    return byte;
  }
}

}
