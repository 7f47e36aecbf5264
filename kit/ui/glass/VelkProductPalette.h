// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

class QJsonValue;

// The three colours of a palette's dark ground, from its top-left corner to its bottom-right one.
struct VelkGroundStops {
  QColor topLeft;
  QColor middle;
  QColor bottomRight;
};

// One of the nine product palettes: a dark three-stop ground and one bright accent colour.
class VelkProductPalette {
public:
  enum Case : quint8 { deepViolet, deepCrimson, deepAmber, deepEmerald, deepCobalt, deepIndigo, deepAbyss, deepCoral, deepCyan };
  static constexpr int count = 9;
  using RgbTriple = std::array<double, 3>;

  constexpr VelkProductPalette(Case value) : m_case(value) {} // NOLINT: a case converts to its palette
  constexpr Case value() const { return m_case; }
  bool operator==(const VelkProductPalette &) const = default;

  static const std::array<VelkProductPalette, count> &allCases();
  // The palette whose raw value equals `raw` exactly; case matters.
  static std::optional<VelkProductPalette> fromRawValue(QStringView raw);
  QString rawValue() const;

  VelkGroundStops groundStops() const;
  QColor accentColor() const;
  // Stored three-decimal components of the ground stops, kept apart from the colours.
  std::array<RgbTriple, 3> rgbStops() const;

  // Encoded as its raw value; anything else fails to decode.
  QJsonValue toJson() const;
  static std::optional<VelkProductPalette> fromJson(const QJsonValue &value);

private:
  Case m_case;
};
