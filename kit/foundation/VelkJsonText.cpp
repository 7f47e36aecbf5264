// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkJsonText.h"

namespace VelkJsonText {

namespace {

// The escape of a byte below 0x80 that JSON or our form asks for, else null.
const char *shortEscape(char c) {
  switch (c) {
  case '"':
    return "\\\"";
  case '\\':
    return "\\\\";
  case '/':
    return "\\/";
  case '\n':
    return "\\n";
  case '\r':
    return "\\r";
  case '\t':
    return "\\t";
  case '\b':
    return "\\b";
  case '\f':
    return "\\f";
  default:
    return nullptr;
  }
}

}

QByteArray quoted(QStringView text) {
  static constexpr char hex[] = "0123456789abcdef";
  const QByteArray utf8 = text.toUtf8();
  QByteArray out;
  out.reserve(utf8.size() + 2);
  out.append('"');
  for (const char c : utf8) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test below
    // 0x20, so the comparison needs the unsigned value.
    const auto byte = static_cast<unsigned char>(c);
    if (const char *escape = shortEscape(c)) {
      out.append(escape);
    } else if (byte < 0x20) {
      out.append("\\u00").append(hex[byte >> 4]).append(hex[byte & 0xF]);
    } else {
      out.append(c);
    }
  }
  out.append('"');
  return out;
}

}
