// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkByteFormatter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// Runs the checks under a locale whose decimal separator is a comma, when one is installed.
class TurkishNumericLocale {
public:
  // With a null pointer setlocale only asks for the current name. The text it returns may be
  // overwritten by the next call, so it is copied before the locale changes. Where tr_TR is not
  // installed, the second call changes nothing and the checks run under the previous locale.
  TurkishNumericLocale() : m_previous(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "tr_TR.UTF-8"); }
  // The locale belongs to the whole process, so it must be put back for the tests that follow.
  ~TurkishNumericLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
  std::string m_previous;
};

}

TEST(ByteFormatter_format, decimalUnitsWithFixedDecimals) {
  const TurkishNumericLocale locale;
  struct Case {
    std::int64_t bytes;
    const char *text;
  };
  // The unit is chosen before rounding, so 999999 stays in KB and reads "1000.0 KB". Bytes have no
  // decimals, KB and MB one, GB and TB two. TB is the largest unit, and negative sizes read as
  // zero.
  const Case cases[] = {
      {0, "0 B"},
      {999, "999 B"},
      {-5, "0 B"},
      {std::numeric_limits<std::int64_t>::min(), "0 B"},
      {1000, "1.0 KB"},
      {1049, "1.0 KB"},
      {1050, "1.1 KB"}, // 1.05 is stored just above: rounds up, as "%.1f" does
      {999999, "1000.0 KB"},
      {1000000, "1.0 MB"},
      {1500000, "1.5 MB"},
      {999999999, "1000.0 MB"},
      {1000000000, "1.00 GB"},
      {2500000000, "2.50 GB"},
      {1000000000000, "1.00 TB"},
      {1234567890123456, "1234.57 TB"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(VelkByteFormatter::format(c.bytes).toStdString(), std::string(c.text)) << c.bytes;
  }
}

TEST(ByteFormatter_duration, minutesSecondsThenHours) {
  struct Case {
    double seconds;
    const char *text;
  };
  // Seconds are rounded before they are split: 3599.5 becomes 3600 and so "1:00:00", while 3599.4
  // stays "59:59". Hours are not padded and do not wrap into days. Negative and non-finite values
  // give "00:00".
  const Case cases[] = {
      {0, "00:00"},
      {59.4, "00:59"},
      {59.5, "01:00"},
      {-0.4, "00:00"},
      {-30, "00:00"},
      {3599, "59:59"},
      {3599.4, "59:59"},
      {3599.5, "1:00:00"},
      {3600, "1:00:00"},
      {3661, "1:01:01"},
      {90000, "25:00:00"},
      {360000, "100:00:00"},
      {std::nan(""), "00:00"},
      {std::numeric_limits<double>::infinity(), "00:00"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(VelkByteFormatter::formatDuration(c.seconds).toStdString(), std::string(c.text)) << c.seconds;
  }
  EXPECT_FALSE(VelkByteFormatter::formatDuration(1e300).isEmpty()); // beyond 64 bits: no crash
}

TEST(ByteFormatter_rate, unitsAndRounding) {
  const TurkishNumericLocale locale;
  struct Case {
    double rate;
    const char *text;
  };
  // As with sizes, the unit comes from the unrounded rate: 999.6 is below 1000 and reads "1000
  // B/s". Rates stop at GB, so 2.345e12 gives "2345.00 GB/s".
  const Case cases[] = {
      {0, "0 B/s"},
      {0.5, "1 B/s"},
      {999.4, "999 B/s"},
      {999.6, "1000 B/s"},
      {1000, "1.0 KB/s"},
      {-3, "0 B/s"},
      {std::nan(""), "0 B/s"},
      {1234567, "1.2 MB/s"},
      {999999999, "1000.0 MB/s"},
      {1e9, "1.00 GB/s"},
      {2.345e12, "2345.00 GB/s"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(VelkByteFormatter::formatRate(c.rate).toStdString(), std::string(c.text)) << c.rate;
  }
}

TEST(ByteFormatter_savings, percentOfTheOriginal) {
  struct Case {
    std::int64_t original;
    std::int64_t optimized;
    double percent;
  };
  // The saved share of the original: (200 - 50) / 200 is 75 percent, and growth from 100 to 150 is
  // -50. An original of zero or below gives 0, which avoids the division.
  const Case cases[] = {{200, 50, 75}, {0, 50, 0}, {-10, 5, 0}, {100, 150, -50}, {100, 100, 0}, {3, 0, 100}};
  for (const Case &c : cases) {
    EXPECT_DOUBLE_EQ(VelkByteFormatter::savingsPercent(c.original, c.optimized), c.percent) << c.original << " " << c.optimized;
  }
  const double extreme = VelkByteFormatter::savingsPercent(std::numeric_limits<std::int64_t>::max(),
                                                           std::numeric_limits<std::int64_t>::min());
  EXPECT_NEAR(extreme, 200.0, 1e-9); // the difference leaves 64 bits: computed in doubles
}

TEST(ByteFormatter_csv, quotesEveryFieldAndDisarmsFormulas) {
  struct Case {
    const char *field;
    const char *csv;
  };
  // Spreadsheets may run a field that starts with one of the first six characters as a formula, so
  // an apostrophe goes in front. Only the very first character counts: " =1" and "a=b, c" stay as
  // they are. Inner quotes are doubled.
  const Case cases[] = {
      {"=SUM(A1)", "\"'=SUM(A1)\""},
      {"+90 555", "\"'+90 555\""},
      {"-1", "\"'-1\""},
      {"@cmd", "\"'@cmd\""},
      {"\tx", "\"'\tx\""},
      {"\rx", "\"'\rx\""},
      {"\"", "\"\"\"\""},
      {"=\"x\"", "\"'=\"\"x\"\"\""},
      {"", "\"\""},
      {"a=b, c", "\"a=b, c\""},
      {" =1", "\" =1\""},
      {"Çağrı", "\"Çağrı\""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(VelkByteFormatter::csvSafeField(QString::fromUtf8(c.field)).toStdString(), std::string(c.csv)) << c.field;
  }
}
