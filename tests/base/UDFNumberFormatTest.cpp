// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFNumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// Pins down how numbers become text and text becomes numbers, whatever the process's locale. The
// tables cover a fixed count of decimals, the shorter form for whole values, the form that keeps
// every needed digit, and parsing. Values that are not finite are written as zero, and text that
// is not wholly a finite number parses to nothing.
TEST(NumberFormat_fixed, matchesPrintfRounding) {
  const struct {
    double value;
    int decimals;
    const char *expected;
  } cases[] = {{70.0, 2, "70.00"},
               {0.15, 2, "0.15"},
               {-14.2, 2, "-14.20"},
               {36.0, 1, "36.0"},
               // The exact binary value decides ties, as printf does.
               {0.125, 2, "0.12"},
               {0.375, 2, "0.38"},
               {2.5, 0, "2"},
               {128.0 / 255.0, 3, "0.502"},
               {0.0, 3, "0.000"},
               {42.52500000000006, 2, "42.53"},
               {1e20, 1, "100000000000000000000.0"},
               {std::numeric_limits<double>::quiet_NaN(), 2, "0.00"},
               {std::numeric_limits<double>::infinity(), 1, "0.0"}};
  for (const auto &c : cases) {
    EXPECT_EQ(UDFNumberFormat::fixed(c.value, c.decimals).toStdString(), c.expected) << c.value;
  }
}

// 10.25 is an exact tie and goes to the even digit, "10.2". 1e19 is whole but beyond a signed
// 64-bit integer (about 9.22e18), and keeps its decimal.
TEST(NumberFormat_integralOrOneDecimal, table) {
  const struct {
    double value;
    const char *expected;
  } cases[] = {{12.0, "12"},
               {10.5, "10.5"},
               {-3.0, "-3"},
               {0.0, "0"},
               {10.25, "10.2"},
               {1e19, "10000000000000000000.0"},
               {std::numeric_limits<double>::infinity(), "0.0"}};
  for (const auto &c : cases) {
    EXPECT_EQ(UDFNumberFormat::integralOrOneDecimal(c.value).toStdString(), c.expected) << c.value;
  }
}

// `decimals` is a minimum here: 36.0 is padded to "36.0", while 538.58709 keeps all five places.
// Tiny values are written out without an exponent.
TEST(NumberFormat_fixedOrExact, keepsEveryDigitThatTheValueNeeds) {
  const struct {
    double value;
    int decimals;
    const char *expected;
  } cases[] = {{36.0, 1, "36.0"},
               {72.5, 1, "72.5"},
               {538.58709, 1, "538.58709"},
               {10.25, 1, "10.25"},
               {-0.125, 2, "-0.125"},
               {1e-7, 1, "0.0000001"},
               {std::numeric_limits<double>::infinity(), 1, "0.0"}};
  for (const auto &c : cases) {
    EXPECT_EQ(UDFNumberFormat::fixedOrExact(c.value, c.decimals).toStdString(), c.expected) << c.value;
  }
}

TEST(NumberFormat_locale, turkishNumericLocaleKeepsThePoint) {
  // A Qt application sets LC_NUMERIC from the environment; tr_TR uses a comma.
  const char *previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later `setlocale` call may overwrite the string it returned.
  const std::string saved = previous ? previous : "C";
  // A failed call leaves the locale as it was, so the skip has nothing to restore.
  if (!std::setlocale(LC_NUMERIC, "tr_TR.UTF-8")) {
    GTEST_SKIP() << "tr_TR.UTF-8 locale not installed";
  }
  EXPECT_EQ(UDFNumberFormat::fixed2(70.875).toStdString(), "70.88");
  EXPECT_EQ(UDFNumberFormat::integralOrOneDecimal(10.5).toStdString(), "10.5");
  EXPECT_EQ(UDFNumberFormat::parseDouble(u"1,5").value_or(0), 1.5);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// Point and comma both separate decimals, and outer spaces and a leading plus are accepted.
// Trailing text refuses the whole input, and 1e999 is refused rather than becoming infinity.
TEST(NumberFormat_parseDouble, table) {
  const struct {
    const char16_t *text;
    std::optional<double> expected;
  } cases[] = {
      {u"70.875", 70.875},    {u" 1,5 ", 1.5},         {u"+3", 3.0},           {u"-0.5", -0.5},        {u"", std::nullopt},
      {u"abc", std::nullopt}, {u"1.5x", std::nullopt}, {u"inf", std::nullopt}, {u"nan", std::nullopt}, {u"1e999", std::nullopt}};
  for (const auto &c : cases) {
    EXPECT_EQ(UDFNumberFormat::parseDouble(QStringView(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
  }
}

TEST(NumberFormat_hexByte, padsAndUppercases) {
  EXPECT_EQ(UDFNumberFormat::hexByte(0x0a).toStdString(), "0A");
  EXPECT_EQ(UDFNumberFormat::hexByte(0xff).toStdString(), "FF");
}

}
