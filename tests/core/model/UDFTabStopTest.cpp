// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFTabStop.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks both directions of a tab stop's text form: one stop written as position:alignment:leader,
// and a comma-separated list of such pieces read back into stops. The parse table compares lists
// through show, so a mismatch prints as readable text, while the round trip compares the stops
// themselves.
std::string show(const std::vector<UDFTabStop> &stops) {
  QStringList parts;
  for (const auto &s : stops) {
    parts.append(QStringLiteral("(%1 %2 %3)").arg(s.position).arg(s.alignment).arg(s.leader));
  }
  return parts.join(QLatin1Char(' ')).toStdString();
}

// One decimal where that keeps the position, every digit it takes where it does not.
TEST(TabStop_uyapEncoded, oneDecimalAndCodes) {
  // 10.0 keeps a decimal although it is whole, and 10.25 would become another position at one
  // decimal. The sum 0.1 + 0.2 is not the double 0.3, so it needs all seventeen digits to read
  // back as the same value.
  const struct {
    UDFTabStop stop;
    const char *expected;
  } cases[] = {{{72.5, 2, 1}, "72.5:2:1"},   {{36.0, 0, 0}, "36.0:0:0"},           {{10.0, 0, 0}, "10.0:0:0"},
               {{10.25, 0, 0}, "10.25:0:0"}, {{538.58709, 1, 0}, "538.58709:1:0"}, {{0.1 + 0.2, 0, 0}, "0.30000000000000004:0:0"},
               {{-4.0, -1, 7}, "-4.0:-1:7"}};
  for (const auto &c : cases) {
    EXPECT_EQ(c.stop.uyapEncoded().toStdString(), c.expected);
  }
}

// A piece is dropped when its position is not a finite number or has a blank beside it, and its
// neighbours still count. A missing or unreadable alignment or leader becomes 0, and fields after
// the third are ignored. A decimal comma splits, so "10,5:0:0" gives stops at 10 and 5. Order and
// duplicates stay.
TEST(TabStop_parseTabSet, table) {
  const struct {
    std::optional<QString> text;
    std::vector<UDFTabStop> expected;
  } cases[] = {
      {QStringLiteral("36.0:0:0,72.5:2:1"), {{36.0, 0, 0}, {72.5, 2, 1}}},
      {QStringLiteral("36:1"), {{36.0, 1, 0}}},
      {QStringLiteral("36::1"), {{36.0, 1, 0}}},
      {QStringLiteral("x:1:1,40"), {{40.0, 0, 0}}},
      {QStringLiteral(",,"), {}},
      {QStringLiteral(""), {}},
      {std::nullopt, {}},
      {QStringLiteral(" 36:1:1,50:1:1"), {{50.0, 1, 1}}},
      {QStringLiteral("36 :1:1"), {}},
      {QStringLiteral("1e2:1:2:9:9"), {{100.0, 1, 2}}},
      {QStringLiteral("-5.5:+3:-2"), {{-5.5, 3, -2}}},
      {QStringLiteral("10:x:y"), {{10.0, 0, 0}}},
      {QStringLiteral("10,5:0:0"), {{10.0, 0, 0}, {5.0, 0, 0}}},
      {QStringLiteral("inf:1:1,nan:1:1"), {}},
      {QStringLiteral(":::"), {}},
      {QStringLiteral("20:0:0,20:0:0,10:0:0,"), {{20.0, 0, 0}, {20.0, 0, 0}, {10.0, 0, 0}}},
      {QStringLiteral("10:99999999999999999999:1"), {{10.0, 0, 1}}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(show(UDFTabStop::parseTabSet(c.text)), show(c.expected))
        << c.text.value_or(QStringLiteral("<absent>")).toStdString();
  }
}

TEST(TabStop_parseTabSet, readsBackWhatItWrites) {
  const std::vector<UDFTabStop> stops{{36.0, 0, 0}, {72.5, 2, 1}, {400.1, 3, 2}, {538.58709, 1, 0}, {10.25, 0, 0}, {1e-7, 0, 0}};
  QStringList pieces;
  for (const auto &s : stops) {
    pieces.append(s.uyapEncoded());
  }
  // Compares the stops rather than their shown text, so formatting in show cannot hide a lost
  // digit.
  EXPECT_EQ(UDFTabStop::parseTabSet(pieces.join(QLatin1Char(','))), stops);
}

}
