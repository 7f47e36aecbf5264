// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

// Width and height of a page in points.
struct UDFPageDimensions {
  double width = 0.0;
  double height = 0.0;

  bool operator==(const UDFPageDimensions &) const = default;
};

// A paper size; the raw value is the UYAP media size code "1" to "5".
class UDFPaperSize {
public:
  enum Case : int { a4, a5, letter, legal, a3 };

  constexpr UDFPaperSize(Case value = a4) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  // Exactly "1" to "5"; nothing for any other text (also "a4").
  static std::optional<UDFPaperSize> fromRawValue(QStringView raw);
  // Tolerant reading of a stored media size name (codes and names such as "iso-a4" in any
  // letter case, surrounding white space ignored); anything unknown or absent gives A4.
  static UDFPaperSize fromUYAPMediaSize(const std::optional<QString> &name);
  static std::vector<UDFPaperSize> allCases();
  // The size whose sides are `width` and `height` in either orientation, to within two
  // points (a page given in twips or millimetres); nothing when no size has them.
  static std::optional<UDFPaperSize> fromSides(double width, double height);

  QString rawValue() const;
  // Identity for selection lists: the raw value.
  QString id() const { return rawValue(); }
  // "A4 (210 × 297 mm)" and so on.
  QString displayName() const;
  // Always the portrait orientation.
  UDFPageDimensions portraitSizePt() const;

private:
  Case m_case;
};

size_t qHash(UDFPaperSize value, size_t seed = 0) noexcept;
