// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkCreditsUIFormatter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace VelkCreditsUIFormatter;

// The C library's numbers in Turkish for the length of a test: a comma as decimal point.
class TurkishNumbers : public testing::Test {
protected:
  void SetUp() override {
    // Kept as a copy for TearDown, since the next setlocale call may overwrite the returned text.
    m_previous = std::setlocale(LC_ALL, nullptr);
    // A failure here skips the test's body, but TearDown still runs and restores the saved locale.
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr) << "the tr_TR.UTF-8 locale is installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
  std::string m_previous;
};

constexpr double infinite = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST_F(TurkishNumbers, creditsInBothLanguages) {
  struct Case {
    double amount;
    const char *en;
    const char *tr;
  };
  // Below 100 up to two decimals are kept and trailing zeros dropped; from 100 on the amount is
  // whole. Ties go to the even digit: 0.125 gives 0.12, 0.375 gives 0.38 and 1234567.5 gives
  // 1,234,568. Negative and non-finite amounts become 0, and 1e20 shows that the digits can't pass
  // through a 64-bit integer.
  const Case cases[] = {
      {1234.4, "1,234", "1.234"},
      {12.5, "12.5", "12,5"},
      {3.25, "3.25", "3,25"},
      {7.001, "7", "7"},
      {99.999, "100", "100"},
      {100.4, "100", "100"},
      {0.5, "0.5", "0,5"},
      {0.125, "0.12", "0,12"},
      {0.375, "0.38", "0,38"},
      {1234567.5, "1,234,568", "1.234.568"},
      {-3, "0", "0"},
      {infinite, "0", "0"},
      {notANumber, "0", "0"},
      {0, "0", "0"},
      {2.999, "3", "3"},
      {1e20, "100,000,000,000,000,000,000", "100.000.000.000.000.000.000"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(formatCredits(c.amount, VelkLanguage::en), QLatin1String(c.en)) << c.amount;
    EXPECT_EQ(formatCredits(c.amount, VelkLanguage::tr), QString::fromUtf8(c.tr)) << c.amount;
  }
}

TEST_F(TurkishNumbers, capsAreReadWholeWhateverTheCLocaleSays) {
  struct Case {
    const char *text;
    bool valid;
    // Empty in two different situations: valid without a value means no cap, invalid means the
    // text was refused.
    std::optional<double> value;
  };
  // The whole text must be one number, so "12abc" and "1.000.5" are refused rather than read up to
  // the first odd character. Zero, signed or not, means no cap. "inf" and "nan" are refused, as
  // are "1e400", which is too large for a double, and digits outside ASCII.
  const Case cases[] = {
      {"", true, std::nullopt},
      {"  \n ", true, std::nullopt},
      {"12,5", true, 12.5},
      {"12.5", true, 12.5},
      {"1 000", true, 1000},
      {"1 000,5", true, 1000.5},
      {"0", true, std::nullopt},
      {"-0", true, std::nullopt},
      {"+7", true, 7},
      {"-3", false, std::nullopt},
      {"abc", false, std::nullopt},
      {"12abc", false, std::nullopt},
      {"1.000.5", false, std::nullopt},
      {"inf", false, std::nullopt},
      {"nan", false, std::nullopt},
      {"1e400", false, std::nullopt},
      {"٣", false, std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(parseLimitInput(QString::fromUtf8(c.text)), (VelkLimitInput{c.valid, c.value})) << c.text;
  }
}

TEST_F(TurkishNumbers, editableTextsBytesAndDollarsUseAPoint) {
  EXPECT_EQ(editableNumberText(25.0), QStringLiteral("25"));
  // 25.004 rounds to 25.00, and decimals that are all zero are dropped; 12.5 keeps both of its
  // places.
  EXPECT_EQ(editableNumberText(25.004), QStringLiteral("25"));
  EXPECT_EQ(editableNumberText(12.5), QStringLiteral("12.50"));
  EXPECT_EQ(editableNumberText(0.125), QStringLiteral("0.12")) << "ties go to even, as %.2f does";
  // No cap, zero, negative and non-finite values all leave the field empty, which parseLimitInput
  // reads back as no cap.
  for (const std::optional<double> none : {std::optional<double>(), std::optional<double>(0), std::optional<double>(-1),
                                           std::optional<double>(infinite), std::optional<double>(notANumber)}) {
    EXPECT_EQ(editableNumberText(none), QString());
  }
  EXPECT_EQ(editableNumberText(1e19), QStringLiteral("10000000000000000000")) << "past the 64-bit range";
  // Sizes step by 1024: 1073741824 is 1024 * 1024 * 1024. Gigabytes show one decimal, megabytes
  // none here.
  EXPECT_EQ(formatBytes(1073741824), QStringLiteral("1.0 GB"));
  EXPECT_EQ(formatBytes(2147483648), QStringLiteral("2.0 GB"));
  EXPECT_EQ(formatBytes(500LL * 1048576), QStringLiteral("500 MB"));
  EXPECT_EQ(formatBytes(0), QString());
  EXPECT_EQ(formatBytes(-5), QString());
  // The amount is in millionths of a dollar, and a negative one is shown as zero.
  EXPECT_EQ(dollarText(12'500'000), QStringLiteral("$12.50"));
  EXPECT_EQ(dollarText(-1), QStringLiteral("$0.00"));
  // 2500000 / 10000 = 250 credits.
  EXPECT_EQ(creditsText(2'500'000, 10'000, VelkLanguage::tr), QStringLiteral("250 kr"));
  EXPECT_EQ(creditsText(1234, 1, VelkLanguage::en), QStringLiteral("1,234 cr")) << "a unit of 1 divides by 1";
  // A unit of 0 can't be divided by and gives the same text as a unit of 1.
  EXPECT_EQ(creditsText(1234, 0, VelkLanguage::en), QStringLiteral("1,234 cr"));
}
