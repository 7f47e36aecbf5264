// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkProductPalette.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QJsonValue>

#include <gtest/gtest.h>

namespace {

// Pins the palette's colour table, its text coding and the glass tokens to literal values, so that
// a changed colour shows up as a failing check. The rows hold 24-bit RGB numbers, and rgbOf strips
// the alpha from a QColor before the two are compared; opacity is checked apart. The table test
// walks allCases() by index against the rows, so both lists must keep the same order. The token
// tests reuse the helper and tie two accents to the palette instead of repeating their numbers.
struct PaletteRow {
  const char *raw;
  QRgb topLeft, middle, bottomRight, accent;
};

const PaletteRow expectedRows[] = {
    {"deepViolet", 0x462A7D, 0x311F59, 0x1D133B, 0xA98BFF}, {"deepCrimson", 0x7A2248, 0x4A1634, 0x240D1D, 0xFF6B9D},
    {"deepAmber", 0x783C1E, 0x4A2515, 0x24130C, 0xFFA95C},  {"deepEmerald", 0x156256, 0x103F3D, 0x0B2124, 0x47E6C1},
    {"deepCobalt", 0x1D4E89, 0x16335E, 0x0D1C38, 0x5CC4FF}, {"deepIndigo", 0x24347A, 0x182356, 0x0D1433, 0x7CA4FF},
    {"deepAbyss", 0x1F4A5C, 0x153445, 0x0C1F2B, 0x66D9EF},  {"deepCoral", 0x6E1F63, 0x471645, 0x240B26, 0xF472D0},
    {"deepCyan", 0x0D5668, 0x0B3A4A, 0x07202B, 0x38E8FF},
};

// QColor::rgb() gives an opaque value, 0xFF462A7D for the first ground stop, while the rows are
// written without alpha. The mask leaves 0x462A7D.
QRgb rgbOf(const QColor &color) { return color.rgb() & 0xFFFFFF; }

}

TEST(ProductPalette_table, everyCaseHasItsColoursInOrder) {
  // The loop indexes allCases() by the length of the rows, so a difference in length has to end
  // the test here.
  ASSERT_EQ(VelkProductPalette::allCases().size(), std::size(expectedRows));
  for (size_t i = 0; i < std::size(expectedRows); ++i) {
    const VelkProductPalette palette = VelkProductPalette::allCases()[i];
    const PaletteRow &row = expectedRows[i];
    SCOPED_TRACE(row.raw);
    EXPECT_EQ(palette.rawValue(), QString::fromLatin1(row.raw));
    const VelkGroundStops stops = palette.groundStops();
    EXPECT_EQ(rgbOf(stops.topLeft), row.topLeft);
    EXPECT_EQ(rgbOf(stops.middle), row.middle);
    EXPECT_EQ(rgbOf(stops.bottomRight), row.bottomRight);
    EXPECT_EQ(rgbOf(palette.accentColor()), row.accent);
    // rgbOf has dropped the alpha, so the comparison above would also pass for a translucent
    // accent.
    EXPECT_EQ(palette.accentColor().alpha(), 255);
  }
  EXPECT_EQ(VelkProductPalette::allCases().front(), VelkProductPalette::deepViolet);
  EXPECT_EQ(VelkProductPalette::allCases().back(), VelkProductPalette::deepCyan);
}

TEST(ProductPalette_rgbStops, areStoredNotDerived) {
  const auto violet = VelkProductPalette(VelkProductPalette::deepViolet).rgbStops();
  EXPECT_DOUBLE_EQ(violet[0][0], 0.275);
  EXPECT_DOUBLE_EQ(violet[0][1], 0.165);
  EXPECT_DOUBLE_EQ(violet[0][2], 0.490);
  // The red byte of this stop is 0x46, or 70, and 70 / 255 is about 0.2745. The stored 0.275
  // rounds back to the same byte (0.275 * 255 = 70.1), so this check alone tells the stored
  // fraction from a derived one.
  EXPECT_NE(violet[0][0], 70.0 / 255.0);
  const auto cyan = VelkProductPalette(VelkProductPalette::deepCyan).rgbStops();
  EXPECT_DOUBLE_EQ(cyan[2][0], 0.027);
  EXPECT_DOUBLE_EQ(cyan[2][2], 0.169);
}

TEST(ProductPalette_rawValue, matchesExactlyAndCodesAsText) {
  EXPECT_EQ(VelkProductPalette::fromRawValue(u"deepAbyss"), VelkProductPalette::deepAbyss);
  for (const char *wrong : {"deepviolet", "DeepViolet", "", "deepTeal"}) {
    EXPECT_FALSE(VelkProductPalette::fromRawValue(QString::fromLatin1(wrong)).has_value()) << wrong;
    EXPECT_FALSE(VelkProductPalette::fromJson(QJsonValue(QString::fromLatin1(wrong))).has_value()) << wrong;
  }
  EXPECT_EQ(VelkProductPalette(VelkProductPalette::deepAbyss).toJson(), QJsonValue(QStringLiteral("deepAbyss")));
  EXPECT_FALSE(VelkProductPalette::fromJson(QJsonValue(3)).has_value());
  for (VelkProductPalette palette : VelkProductPalette::allCases()) {
    EXPECT_EQ(VelkProductPalette::fromJson(palette.toJson()), palette);
  }
}

TEST(GlassTokens_values, whiteAtFixedOpacitiesAndOpaqueStatusColours) {
  struct Row {
    const QColor &token;
    double opacity;
  };
  const Row whites[] = {{VelkGlassTokens::surface1(), 0.06},      {VelkGlassTokens::surface2(), 0.10},
                        {VelkGlassTokens::surface3(), 0.16},      {VelkGlassTokens::borderSubtle(), 0.14},
                        {VelkGlassTokens::borderStrong(), 0.28},  {VelkGlassTokens::textPrimary(), 0.96},
                        {VelkGlassTokens::textSecondary(), 0.72}, {VelkGlassTokens::textMuted(), 0.50}};
  for (const Row &row : whites) {
    EXPECT_EQ(rgbOf(row.token), 0xFFFFFFu);
    // QColor keeps alpha in 16 bits, so 0.06 returns within about 0.00001. With 8 bits it would be
    // 15 / 255 = 0.0588 and miss the tolerance.
    EXPECT_NEAR(row.token.alphaF(), row.opacity, 1e-4);
  }
  EXPECT_EQ(rgbOf(VelkGlassTokens::success()), 0x3EE6A8u);
  EXPECT_EQ(rgbOf(VelkGlassTokens::warning()), 0xFFB84Du);
  EXPECT_EQ(rgbOf(VelkGlassTokens::danger()), 0xFF647Cu);
  EXPECT_EQ(VelkGlassTokens::accentViolet(), VelkProductPalette(VelkProductPalette::deepViolet).accentColor());
  EXPECT_EQ(VelkGlassTokens::accentCyan(), VelkProductPalette(VelkProductPalette::deepCyan).accentColor());
}

TEST(GlassTokens_hex, ignoresTheTopByte) {
  // The leading FF is where an ARGB number carries its alpha. Here it is dropped, and both calls
  // give blue at the default opacity.
  EXPECT_EQ(velkColorFromHex(0xFF0000FF), velkColorFromHex(0xFF));
  EXPECT_EQ(velkColorFromHex(0xFF, 1.0), QColor(0, 0, 255));
  EXPECT_NEAR(velkColorFromHex(0x123456, 0.5).alphaF(), 0.5, 1e-3);
}
