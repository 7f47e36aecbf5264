// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <optional>

// A colour as four bytes. UYAP files store it as one signed 32-bit ARGB integer, the editor
// page and HTML as CSS text.
struct UDFARGBColor {
  quint8 red = 0;
  quint8 green = 0;
  quint8 blue = 0;
  quint8 alpha = 255;

  static constexpr UDFARGBColor black() { return {0, 0, 0, 255}; }
  static constexpr UDFARGBColor white() { return {255, 255, 255, 255}; }
  static constexpr UDFARGBColor uyapDefaultDark() { return {0x33, 0x33, 0x33, 255}; }

  // The UYAP form: alpha, red, green, blue as one signed 32-bit decimal ("-16777216").
  QString uyapSignedIntString() const;
  // "#RRGGBB" in upper-case hexadecimal; alpha is not written.
  QString cssHex() const;
  // `cssHex` when opaque, else "rgba(r, g, b, a.aaa)".
  QString cssValue() const;

  // Reads "#RRGGBB", "#AARRGGBB", "rgb(...)"/"rgba(...)" and the UYAP integer form.
  // Nothing for absent or unrecognised text.
  static std::optional<UDFARGBColor> parse(const std::optional<QString> &text);

  bool operator==(const UDFARGBColor &) const = default;
};

size_t qHash(const UDFARGBColor &color, size_t seed = 0) noexcept;

template <> struct std::hash<UDFARGBColor> {
  size_t operator()(const UDFARGBColor &color) const noexcept { return qHash(color); }
};
