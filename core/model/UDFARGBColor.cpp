// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFARGBColor.h"

#include "base/UDFNumberFormat.h"
#include "core/model/UDFUnicodeText.h"

#include <QHashFunctions>
#include <QStringList>

#include <charconv>
#include <cmath>

namespace {

// A component read as a real, rounded half away from zero and held within 0 to 255. The
// clamp comes before the conversion: huge or infinite values must not reach the cast.
quint8 componentByte(double value) {
  const double rounded = std::round(value);
  // Written as a negation so that NaN, for which every comparison is false, also ends here as 0;
  // `rounded <= 0.0` would let it through to the cast.
  if (!(rounded > 0.0)) {
    return 0;
  }
  if (rounded >= 255.0) {
    return 255;
  }
  return static_cast<quint8>(rounded);
}

// A real in the plain decimal syntax of the functional form (digits and points only).
std::optional<double> readDecimal(const QString &piece) {
  const QByteArray latin = piece.toLatin1();
  double value = 0.0;
  const auto result = std::from_chars(latin.constData(), latin.constData() + latin.size(), value, std::chars_format::fixed);
  // Both tests are needed: from_chars stops at the first character it cannot use and still reports
  // success. For "1.2.3" it reads 1.2 and leaves ".3", so only the end pointer shows the piece is
  // no number.
  if (result.ec != std::errc() || result.ptr != latin.constData() + latin.size()) {
    // from_chars reports out-of-range values; a row of digits that large is still a number.
    if (result.ec == std::errc::result_out_of_range && result.ptr == latin.constData() + latin.size()) {
      // The infinity passes through `componentByte`, which holds it to 255.
      return HUGE_VAL;
    }
    return std::nullopt;
  }
  return value;
}

// Takes the digits without their "#". Each character is checked first because toUInt in base 16
// would also accept surrounding blanks, a sign or a "0x" prefix.
std::optional<UDFARGBColor> parseHex(const QString &digits) {
  for (QChar c : digits) {
    const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (!hex) {
      return std::nullopt;
    }
  }
  bool ok = false;
  const quint32 value = digits.toUInt(&ok, 16);
  // Fails for an empty text and for a value that does not fit 32 bits.
  if (!ok) {
    return std::nullopt;
  }
  if (digits.size() == 6) {
    return UDFARGBColor{quint8(value >> 16), quint8(value >> 8), quint8(value), 255};
  }
  // Eight digits carry alpha in front, unlike CSS: "80FF0000" gives alpha 128 and red 255. Each
  // quint8 cast keeps just the low byte of the shifted value.
  if (digits.size() == 8) {
    return UDFARGBColor{quint8(value >> 16), quint8(value >> 8), quint8(value), quint8(value >> 24)};
  }
  return std::nullopt;
}

// Collects runs of ASCII digits and points; any other character, be it a letter, bracket, comma or
// blank, ends the current run. "rgb(255, 0, 10)" thus gives "255", "0" and "10". Fewer than three
// runs give nothing, and runs after the fourth are ignored.
std::optional<UDFARGBColor> parseFunctional(const QString &text) {
  QStringList pieces;
  QString current;
  for (QChar c : text) {
    if ((c >= u'0' && c <= u'9') || c == u'.') {
      current.append(c);
    } else if (!current.isEmpty()) {
      pieces.append(current);
      current.clear();
    }
  }
  // A run that reaches the end of the text has no separator after it to store it in the loop.
  if (!current.isEmpty()) {
    pieces.append(current);
  }
  if (pieces.size() < 3) {
    return std::nullopt;
  }
  double rgb[3] = {};
  for (int i = 0; i < 3; ++i) {
    const auto value = readDecimal(pieces[i]);
    if (!value) {
      return std::nullopt;
    }
    rgb[i] = *value;
  }
  quint8 alpha = 255;
  if (pieces.size() >= 4) {
    if (const auto a = readDecimal(pieces[3])) {
      // An alpha up to 1 is a fraction, a larger one already a byte: 0.5 becomes 127.5 and then
      // 128, while 128 stays 128. A fourth run that is no number leaves the colour opaque.
      alpha = componentByte(*a <= 1.0 ? *a * 255.0 : *a);
    }
  }
  return UDFARGBColor{componentByte(rgb[0]), componentByte(rgb[1]), componentByte(rgb[2]), alpha};
}

std::optional<UDFARGBColor> parseInteger(const QString &text) {
  const QByteArray latin = text.toLatin1();
  const char *begin = latin.constData();
  const char *end = begin + latin.size();
  // from_chars takes a minus but no plus, so the plus is stepped over here.
  if (begin != end && *begin == '+') {
    ++begin;
    // A second sign after the plus is not a number.
    if (begin != end && *begin == '-') {
      return std::nullopt;
    }
  }
  qint64 value = 0;
  const auto result = std::from_chars(begin, end, value, 10);
  if (result.ec != std::errc() || result.ptr != end || begin == end) {
    return std::nullopt;
  }
  // The low 32 bits in two's complement are the ARGB bytes: -16777216 becomes 0xFF000000, opaque
  // black. Reading as 64 bits lets the unsigned spelling 4278190080 give the same colour.
  const auto bits = static_cast<quint32>(static_cast<quint64>(value) & 0xFFFFFFFFu);
  quint8 alpha = quint8(bits >> 24);
  // A non-negative number with an empty top byte is taken as plain RGB: 255 is 0x000000FF and
  // reads as opaque blue, not as a transparent colour.
  if (value >= 0 && alpha == 0) {
    alpha = 255;
  }
  return UDFARGBColor{quint8(bits >> 16), quint8(bits >> 8), quint8(bits), alpha};
}

}

QString UDFARGBColor::uyapSignedIntString() const {
  // Each byte is widened before its shift; as a promoted int, an alpha of 128 or more would be
  // shifted into the sign bit. Opaque white gives 0xFFFFFFFF, written as -1.
  const quint32 bits = (quint32(alpha) << 24) | (quint32(red) << 16) | (quint32(green) << 8) | quint32(blue);
  return QString::number(static_cast<qint32>(bits));
}

QString UDFARGBColor::cssHex() const {
  return QLatin1Char('#') + UDFNumberFormat::hexByte(red) + UDFNumberFormat::hexByte(green) + UDFNumberFormat::hexByte(blue);
}

QString UDFARGBColor::cssValue() const {
  if (alpha == 255) {
    return cssHex();
  }
  // Alpha goes out as a fraction: 128 is about 0.502, which `parseFunctional` turns back into
  // 128.01 and so 128.
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(red).arg(green).arg(blue).arg(UDFNumberFormat::fixed3(alpha / 255.0));
}

// Tries the forms by their prefix. A text whose prefixed form fails still reaches `parseInteger`,
// which refuses it because "#" or "r" is no digit, so the result is nothing.
std::optional<UDFARGBColor> UDFARGBColor::parse(const std::optional<QString> &text) {
  if (!text) {
    return std::nullopt;
  }
  const QString trimmed = UDFUnicodeText::trimmed(*text);
  if (trimmed.isEmpty()) {
    return std::nullopt;
  }
  if (trimmed.startsWith(QLatin1Char('#'))) {
    if (auto color = parseHex(trimmed.mid(1))) {
      return color;
    }
  }
  if (trimmed.toLower().startsWith(QLatin1String("rgb"))) {
    if (auto color = parseFunctional(trimmed)) {
      return color;
    }
  }
  return parseInteger(trimmed);
}

size_t qHash(const UDFARGBColor &color, size_t seed) noexcept {
  return qHashMulti(seed, color.red, color.green, color.blue, color.alpha);
}
