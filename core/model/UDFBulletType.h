// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

// The bullet style of a bulleted list ("BULLET_TYPE_..." in UYAP files).
class UDFBulletType {
public:
  enum Case : int { ellipse, rectangle, arrow, diamond, diamondOutline, triangle, rectangleOutline };

  constexpr UDFBulletType(Case value = ellipse) noexcept : m_case(value) {}
  constexpr operator Case() const noexcept { return m_case; }

  static std::optional<UDFBulletType> fromRawValue(QStringView raw);
  // An exact raw value gives its case, anything else `ellipse`.
  static UDFBulletType fromRaw(const std::optional<QString> &raw);
  static std::vector<UDFBulletType> allCases();

  QString rawValue() const;
  // The bullet character shown before the item.
  QString glyph() const;
  // The case whose bullet character `glyph` is (a word processor's list written by us); nothing
  // for any other character.
  static std::optional<UDFBulletType> fromGlyph(QStringView glyph);

private:
  Case m_case;
};

size_t qHash(UDFBulletType value, size_t seed = 0) noexcept;
