// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFARGBColor.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

namespace {

using Color = UDFARGBColor;

// Turns an optional colour into text in red, green, blue, alpha order, so that a missing colour
// and a present one can be compared as strings and a failure prints readable channels.
std::string show(const std::optional<Color> &c) {
  if (!c) {
    return "none";
  }
  return QStringLiteral("%1,%2,%3,%4").arg(c->red).arg(c->green).arg(c->blue).arg(c->alpha).toStdString();
}

// The expected numbers are the bytes alpha, red, green, blue packed high to low and read as a
// signed 32-bit integer. Half-transparent red is 0x80FF0000, or 2164195328, which becomes
// -2130771968 after subtracting 2^32. Alpha 0x7F leaves the sign bit clear, so the last row stays
// positive.
TEST(ARGBColor_uyapSignedIntString, table) {
  const struct {
    Color color;
    const char *expected;
  } cases[] = {{Color::black(), "-16777216"},           {{255, 0, 0, 255}, "-65536"}, {Color::white(), "-1"},
               {Color::uyapDefaultDark(), "-13421773"}, {{0, 0, 0, 0}, "0"},          {{255, 0, 0, 128}, "-2130771968"},
               {{0x12, 0x34, 0x56, 0x7F}, "2131899478"}};
  for (const auto &c : cases) {
    EXPECT_EQ(c.color.uyapSignedIntString().toStdString(), c.expected) << show(c.color);
  }
}

// Alpha is written as a fraction of 255 with three decimals: 128 / 255 gives 0.502 and 254 / 255
// gives 0.996.
TEST(ARGBColor_css, hexIgnoresAlphaAndValueUsesRgbaBelowOpaque) {
  const struct {
    Color color;
    const char *hex;
    const char *value;
  } cases[] = {{{255, 0, 0, 255}, "#FF0000", "#FF0000"},
               {{255, 0, 0, 128}, "#FF0000", "rgba(255, 0, 0, 0.502)"},
               {{255, 0, 0, 0}, "#FF0000", "rgba(255, 0, 0, 0.000)"},
               {{0x0A, 0xB0, 0x0C, 254}, "#0AB00C", "rgba(10, 176, 12, 0.996)"},
               {Color::uyapDefaultDark(), "#333333", "#333333"}};
  for (const auto &c : cases) {
    EXPECT_EQ(c.color.cssHex().toStdString(), c.hex);
    EXPECT_EQ(c.color.cssValue().toStdString(), c.value);
  }
}

TEST(ARGBColor_css, pointUnderTurkishLocale) {
  const char *previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because a later setlocale call may overwrite the storage behind the
  // returned pointer.
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "tr_TR.UTF-8");
  // Turkish formatting uses a decimal comma, which would break the CSS value. EXPECT rather than
  // ASSERT lets a failing check still reach the line that restores the process-wide locale.
  EXPECT_EQ(Color({1, 2, 3, 128}).cssValue(), QStringLiteral("rgba(1, 2, 3, 0.502)"));
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ARGBColor_parse, table) {
  const std::optional<Color> none;
  const Color red{255, 0, 0, 255};
  // Alpha in rgba() up to 1 is a fraction, so 0.5 becomes 127.5 and rounds to 128, while 2 is
  // already a byte value. Channels round halves up, clamp at 255 and lose minus and percent signs.
  // Bare integers keep their low 32 bits, so 4294967296 reads as 0 and hence opaque black, but
  // 2^63 no longer fits a signed 64-bit integer and is rejected.
  const struct {
    std::optional<QString> text;
    std::optional<Color> expected;
  } cases[] = {
      {QStringLiteral("#ff0000"), red},
      {QStringLiteral("  #FF0000\n"), red},
      {QStringLiteral("rgb(255,0,0)"), red},
      {QStringLiteral("16711680"), red},
      {QStringLiteral("-65536"), red},
      {QStringLiteral("#80FF0000"), Color{255, 0, 0, 128}},
      {QStringLiteral("rgba(255, 0, 0, 0.5)"), Color{255, 0, 0, 128}},
      {QStringLiteral("rgba(0,0,0,1)"), Color{0, 0, 0, 255}},
      {QStringLiteral("rgba(0,0,0,2)"), Color{0, 0, 0, 2}},
      {QStringLiteral("rgba(0,0,0,0)"), Color{0, 0, 0, 0}},
      {QStringLiteral("rgba(0,0,0,0.5.5)"), Color{0, 0, 0, 255}},
      {QStringLiteral("rgb(300, -5, 20.6)"), Color{255, 5, 21, 255}},
      {QStringLiteral("RGBA(1,2,3,4,5)"), Color{1, 2, 3, 4}},
      {QStringLiteral("rgb(100%, 0%, 50%)"), Color{100, 0, 50, 255}},
      {QStringLiteral("rgb(0.5, 1.5, 2.5)"), Color{1, 2, 3, 255}},
      {QStringLiteral("rgb(99999999999999999999999999999999999999, 0, 0)"), Color{255, 0, 0, 255}},
      {QStringLiteral("rgb(1, 2, 3, 9999999999999999999999999999999999999999)"), Color{1, 2, 3, 255}},
      {QStringLiteral("rgb(1..2, 0, 0)"), none},
      {QStringLiteral("#f00"), none},
      {QStringLiteral("red"), none},
      {QStringLiteral("rgb(1,2)"), none},
      {QStringLiteral(""), none},
      {QStringLiteral(" \t\n"), none},
      {std::nullopt, none},
      {QStringLiteral("0"), Color{0, 0, 0, 255}},
      {QStringLiteral("4294967295"), Color{255, 255, 255, 255}},
      {QStringLiteral("+255"), Color{0, 0, 255, 255}},
      {QStringLiteral("-13421773"), Color::uyapDefaultDark()},
      {QStringLiteral("4294967296"), Color{0, 0, 0, 255}},
      {QStringLiteral("9223372036854775808"), none},
      {QStringLiteral("+-5"), none},
      {QStringLiteral("12 34"), none},
      {QStringLiteral("#GG0000"), none},
      {QStringLiteral("#+F0000"), none},
      {QStringLiteral("#FF00001"), none},
  };
  for (const auto &c : cases) {
    // The placeholder keeps an absent input distinguishable from an empty string in failure
    // messages.
    EXPECT_EQ(show(Color::parse(c.text)), show(c.expected)) << c.text.value_or(QStringLiteral("<absent>")).toStdString();
  }
}

TEST(ARGBColor_parse, readsBackWhatTheUyapFormWrites) {
  // The counter is an int because a quint8 would wrap from 255 to 0 and the loop would never end.
  for (int alpha = 0; alpha <= 255; ++alpha) {
    const Color written{0x12, 0xAB, 0xFE, quint8(alpha)};
    const auto back = Color::parse(written.uyapSignedIntString());
    // ASSERT stops the test here, since dereferencing an empty optional below would be undefined
    // behaviour.
    ASSERT_TRUE(back.has_value()) << alpha;
    // A non-negative integer whose alpha byte is zero is read as opaque.
    const Color expected{0x12, 0xAB, 0xFE, quint8(alpha == 0 ? 255 : alpha)};
    EXPECT_EQ(*back, expected) << alpha;
  }
}

// Hashed containers need equal keys to give equal hashes, both through qHash with the same seed
// and through std::hash.
TEST(ARGBColor_hash, equalColoursHashAlike) {
  EXPECT_EQ(qHash(Color{1, 2, 3, 4}, 9), qHash(Color{1, 2, 3, 4}, 9));
  EXPECT_EQ(std::hash<Color>()(Color::black()), std::hash<Color>()(Color{0, 0, 0, 255}));
}

}
