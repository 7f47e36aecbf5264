// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKCandidates.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

// Texts crowded with the pieces the patterns are built from, in several scripts: ASCII and
// Arabic-Indic digits, a digit outside the Basic Multilingual Plane (a surrogate pair), "TR"
// in both cases, separators, line breaks and "@" between address characters.
QString crowdedText(std::mt19937 &rng, int pieces) {
  const QStringList parts = {
      QStringLiteral("5"),   QStringLiteral("0"),  QStringLiteral("1"),    QStringLiteral("7"),
      QStringLiteral("9"),   QStringLiteral("١"),  QStringLiteral("٥"),    QString::fromUcs4(U"\U0001D7D3"),
      QStringLiteral("TR"),  QStringLiteral("tr"), QStringLiteral(" "),    QStringLiteral("\n"),
      QStringLiteral("-"),   QStringLiteral("("),  QStringLiteral(")"),    QStringLiteral("+90"),
      QStringLiteral("0090"), QStringLiteral("@"), QStringLiteral("a.b"),  QStringLiteral("com"),
      QStringLiteral("ş"),   QStringLiteral("_"),  QStringLiteral("10000000146"),
      QStringLiteral("TR33 0006 1005 1978 6457 8413 26"), QStringLiteral("0532 123 45 67"), QStringLiteral("+90 5321234567"), QStringLiteral("0090(532)123-45-67"),
      QStringLiteral("x@y.tr"), QStringLiteral("."), QStringLiteral("ö"), QStringLiteral("İ"),
      QStringLiteral("(0 532) 123 45 67"), QStringLiteral("0 (532)"), QStringLiteral("0532.123.45.67"),
      QStringLiteral("ali.veli@örnek.com"), QStringLiteral(" tr330006100519786457841326 "),
      QStringLiteral("Tel/Fax:"), QStringLiteral("2519212"), QStringLiteral("(0312) 417 77 77"),
      QStringLiteral("0312"), QStringLiteral("V.D. "), QStringLiteral("585.001.4332"), QStringLiteral("telefon "),
  };
  QString text;
  for (int k = 0; k < pieces; ++k) {
    text += parts[std::uniform_int_distribution<int>(0, int(parts.size()) - 1)(rng)];
  }
  return text;
}

TEST(KVKK_candidates, searchingOnlyTheRegionsFindsWhatTheWholeTextSearchFinds) {
  std::mt19937 rng(1254);
  for (const UDFKVKKCategory category : UDFKVKK::allCategories) {
    const UDFIcuRegex regex(UDFKVKKCandidates::pattern(category), UDFKVKKCandidates::ignoresCase(category));
    ASSERT_TRUE(regex.isValid());
    std::size_t matched = 0;
    for (int round = 0; round < 400; ++round) {
      const QString text = crowdedText(rng, 10 + round % 90);
      const std::vector<UDFIcuRegex::Match> whole = regex.matches(text);
      const std::vector<UDFIcuRegex::Span> regions = UDFKVKKCandidates::regions(text, category);
      for (std::size_t k = 1; k < regions.size(); ++k) {
        ASSERT_GT(regions[k].start, regions[k - 1].start + regions[k - 1].length) << "round " << round;
      }
      ASSERT_EQ(regex.matches(text, regions), whole) << UDFKVKK::rawValue(category).toStdString() << " round "
                                                     << round << ": " << text.toStdString();
      matched += whole.size();
    }
    // The texts must hold values of every category, or the comparison proves nothing.
    EXPECT_GT(matched, 50U) << UDFKVKK::rawValue(category).toStdString();
  }
}

} // namespace
