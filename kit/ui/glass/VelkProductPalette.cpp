// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkProductPalette.h"

#include "kit/ui/glass/VelkGlassTokens.h"

#include <QJsonValue>

namespace {

struct PaletteRow {
  const char *rawValue;
  quint32 topLeft;
  quint32 middle;
  quint32 bottomRight;
  quint32 accent;
  std::array<VelkProductPalette::RgbTriple, 3> rgbStops;
};

const std::array<PaletteRow, VelkProductPalette::count> rows = {{
    {"deepViolet",
     0x462A7D,
     0x311F59,
     0x1D133B,
     0xA98BFF,
     {{{0.275, 0.165, 0.490}, {0.192, 0.122, 0.349}, {0.114, 0.075, 0.231}}}},
    {"deepCrimson",
     0x7A2248,
     0x4A1634,
     0x240D1D,
     0xFF6B9D,
     {{{0.478, 0.133, 0.282}, {0.290, 0.086, 0.204}, {0.141, 0.051, 0.114}}}},
    {"deepAmber",
     0x783C1E,
     0x4A2515,
     0x24130C,
     0xFFA95C,
     {{{0.471, 0.235, 0.118}, {0.290, 0.145, 0.082}, {0.141, 0.075, 0.047}}}},
    {"deepEmerald",
     0x156256,
     0x103F3D,
     0x0B2124,
     0x47E6C1,
     {{{0.082, 0.384, 0.337}, {0.063, 0.247, 0.239}, {0.043, 0.129, 0.141}}}},
    {"deepCobalt",
     0x1D4E89,
     0x16335E,
     0x0D1C38,
     0x5CC4FF,
     {{{0.114, 0.306, 0.537}, {0.086, 0.200, 0.369}, {0.051, 0.110, 0.220}}}},
    {"deepIndigo",
     0x24347A,
     0x182356,
     0x0D1433,
     0x7CA4FF,
     {{{0.141, 0.204, 0.478}, {0.094, 0.137, 0.337}, {0.051, 0.078, 0.200}}}},
    {"deepAbyss",
     0x1F4A5C,
     0x153445,
     0x0C1F2B,
     0x66D9EF,
     {{{0.122, 0.290, 0.361}, {0.082, 0.204, 0.271}, {0.047, 0.122, 0.169}}}},
    {"deepCoral",
     0x6E1F63,
     0x471645,
     0x240B26,
     0xF472D0,
     {{{0.431, 0.122, 0.388}, {0.278, 0.086, 0.271}, {0.141, 0.043, 0.149}}}},
    {"deepCyan", 0x0D5668, 0x0B3A4A, 0x07202B, 0x38E8FF, {{{0.051, 0.337, 0.408}, {0.043, 0.227, 0.290}, {0.027, 0.125, 0.169}}}},
}};

const PaletteRow &rowOf(VelkProductPalette palette) { return rows.at(palette.value()); }

}

const std::array<VelkProductPalette, VelkProductPalette::count> &VelkProductPalette::allCases() {
  static const std::array<VelkProductPalette, count> cases = {deepViolet, deepCrimson, deepAmber, deepEmerald, deepCobalt,
                                                              deepIndigo, deepAbyss,   deepCoral, deepCyan};
  return cases;
}

std::optional<VelkProductPalette> VelkProductPalette::fromRawValue(QStringView raw) {
  for (VelkProductPalette palette : allCases()) {
    if (raw == QLatin1String(rowOf(palette).rawValue)) {
      return palette;
    }
  }
  return std::nullopt;
}

QString VelkProductPalette::rawValue() const { return QString::fromLatin1(rowOf(*this).rawValue); }

VelkGroundStops VelkProductPalette::groundStops() const {
  const PaletteRow &row = rowOf(*this);
  return {velkColorFromHex(row.topLeft), velkColorFromHex(row.middle), velkColorFromHex(row.bottomRight)};
}

QColor VelkProductPalette::accentColor() const { return velkColorFromHex(rowOf(*this).accent); }

std::array<VelkProductPalette::RgbTriple, 3> VelkProductPalette::rgbStops() const { return rowOf(*this).rgbStops; }

QJsonValue VelkProductPalette::toJson() const { return rawValue(); }

std::optional<VelkProductPalette> VelkProductPalette::fromJson(const QJsonValue &value) {
  if (!value.isString()) {
    return std::nullopt;
  }
  return fromRawValue(value.toString());
}
