// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFKVKKCandidates.h"

#include "core/analysis/UDFKVKKAnonymizer.h"
#include "core/format/UDFXMLFragment.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {

// Texts crowded with the pieces the patterns are built from, in several scripts: ASCII and
// Arabic-Indic digits, a digit outside the Basic Multilingual Plane (a surrogate pair), "TR"
// in both cases, separators, line breaks and "@" between address characters.
QString crowdedText(std::mt19937 &rng, int pieces) {
  // One entry is drawn at a time with equal chance, and nothing is put between draws except the
  // blanks that some entries carry themselves. Single digits and separators therefore run into
  // their neighbours and make near misses, while the entries that are already complete numbers or
  // addresses keep real matches frequent enough to compare.
  const QStringList parts = {
      QStringLiteral("5"),
      QStringLiteral("0"),
      QStringLiteral("1"),
      QStringLiteral("7"),
      QStringLiteral("9"),
      QStringLiteral("١"),
      QStringLiteral("٥"),
      QString::fromUcs4(U"\U0001D7D3"),
      QStringLiteral("TR"),
      QStringLiteral("tr"),
      QStringLiteral(" "),
      QStringLiteral("\n"),
      QStringLiteral("-"),
      QStringLiteral("("),
      QStringLiteral(")"),
      QStringLiteral("+90"),
      QStringLiteral("0090"),
      QStringLiteral("@"),
      QStringLiteral("a.b"),
      QStringLiteral("com"),
      QStringLiteral("ş"),
      QStringLiteral("_"),
      QStringLiteral("10000000146"),
      QStringLiteral("TR33 0006 1005 1978 6457 8413 26"),
      QStringLiteral("0532 123 45 67"),
      QStringLiteral("+90 5321234567"),
      QStringLiteral("0090(532)123-45-67"),
      QStringLiteral("x@y.tr"),
      QStringLiteral("."),
      QStringLiteral("ö"),
      QStringLiteral("İ"),
      QStringLiteral("(0 532) 123 45 67"),
      QStringLiteral("0 (532)"),
      QStringLiteral("0532.123.45.67"),
      QStringLiteral("ali.veli@örnek.com"),
      QStringLiteral(" tr330006100519786457841326 "),
      QStringLiteral("Tel/Fax:"),
      QStringLiteral("2519212"),
      QStringLiteral("(0312) 417 77 77"),
      QStringLiteral("0312"),
      QStringLiteral("V.D. "),
      QStringLiteral("V. D. "),
      QStringLiteral("585.001.4332"),
      QStringLiteral("telefon "),
      QStringLiteral("sabitTel: "),
      QStringLiteral("evTel"),
      QStringLiteral("İŞ TEL "),
      QStringLiteral("Cep "),
      QStringLiteral("numarası "),
      QStringLiteral("V.K.N.: "),
      QStringLiteral("(VN:"),
      QStringLiteral("vergiKimlikNo: "),
      QStringLiteral("312 417 24 17"),
      QStringLiteral("617 24 17"),
      QStringLiteral("Kadıköy "),
  };
  QString text;
  for (int k = 0; k < pieces; ++k) {
    // Both bounds of the distribution are inclusive, hence the size less one. The generator is
    // taken by reference, so each draw moves the caller's sequence on and successive calls give
    // different texts.
    text += parts[std::uniform_int_distribution<int>(0, int(parts.size()) - 1)(rng)];
  }
  return text;
}

// For each category the same pattern runs twice over a random text, once over the whole of it and
// once over the regions alone, and both must give equal matches in equal order. A region that is
// missing or cut too short shows up as a lost or changed match.
TEST(KVKK_candidates, searchingOnlyTheRegionsFindsWhatTheWholeTextSearchFinds) {
  // The fixed seed makes a failing round come back on the next run with the same standard library;
  // another library may map the generator's numbers to other pieces.
  std::mt19937 rng(1254);
  for (const UDFKVKKCategory category : UDFKVKK::allCategories) {
    const UDFIcuRegex regex(UDFKVKKCandidates::pattern(category), UDFKVKKCandidates::ignoresCase(category));
    ASSERT_TRUE(regex.isValid());
    std::size_t matched = 0;
    for (int round = 0; round < 400; ++round) {
      // The lengths run from 10 pieces to 99 and start again: round 89 takes 99 pieces, round 90
      // takes 10.
      const QString text = crowdedText(rng, 10 + round % 90);
      // Both searches share this filter, and it judges a match against the full text, so a
      // difference between them can come only from the regions.
      const auto accept = [&](const UDFIcuRegex::Match &match) { return UDFKVKKCandidates::accepts(category, text, match); };
      const std::vector<UDFIcuRegex::Match> whole = regex.matches(text, accept);
      const std::vector<UDFIcuRegex::Span> regions = UDFKVKKCandidates::regions(text, category);
      // Regions must be in ascending order with a gap between them, neither overlapping nor
      // touching: after one with start 5 and length 10 the next may start at 16 but not at 15.
      // Counting from 1 also passes over an empty list or a single region.
      for (std::size_t k = 1; k < regions.size(); ++k) {
        ASSERT_GT(regions[k].start, regions[k - 1].start + regions[k - 1].length) << "round " << round;
      }
      ASSERT_EQ(regex.matches(text, regions, accept), whole)
          << UDFKVKK::rawValue(category).toStdString() << " round " << round << ": " << text.toStdString();
      matched += whole.size();
    }
    // The texts must hold values of every category, or the comparison proves nothing.
    EXPECT_GT(matched, 50U) << UDFKVKK::rawValue(category).toStdString();
  }
}

// Labels as lawyers write them and the element names of a data-bound form, as the scan reads
// those ("sabitTel: 312 ..."): telephone words make a landline without its area code's 0, or a
// local number, a telephone number; tax words make a number of a mobile number's shape a tax
// number, which is no personal data to report.
TEST(KVKK_candidates, labelsAndElementNamesSayWhatANumberIs) {
  // An empty optional means the scan must report nothing of any category. The last cases mark
  // where a label ends: "Otel" and "Televizyon" merely contain its letters, and a label on the
  // line before does not count. In "VKN/Tel:" the tax word prevails though the telephone word
  // stands nearer.
  const struct {
    const char *written;
    std::optional<UDFKVKKCategory> found;
    const char *value;
  } cases[] = {
      {"telefon numarası 312 417 24 17", UDFKVKKCategory::phone, "312 417 24 17"},
      {"TELEFON NUMARASI: 312 417 24 18", UDFKVKKCategory::phone, "312 417 24 18"},
      {"<sabitTel>312 417 24 19</sabitTel>", UDFKVKKCategory::phone, "312 417 24 19"},
      {"<evTel>3124172421</evTel>", UDFKVKKCategory::phone, "3124172421"},
      {"<isTel>2124445566</isTel>", UDFKVKKCategory::phone, "2124445566"},
      {"<cepTelefonu>417 24 22</cepTelefonu>", UDFKVKKCategory::phone, "417 24 22"},
      {"<telefonNo>312 417 24 23</telefonNo>", UDFKVKKCategory::phone, "312 417 24 23"},
      {"İŞ TEL: 312 417 24 24", UDFKVKKCategory::phone, "312 417 24 24"},
      {"Sabit hat: 4172425", UDFKVKKCategory::phone, "4172425"},
      {"Ev: 417 24 26", UDFKVKKCategory::phone, "417 24 26"},
      {"GSM No: 5321234567", UDFKVKKCategory::phone, "5321234567"},
      {"Vergi Kimlik Numarası 5345678901", std::nullopt, ""},
      {"Vergi Kimlik No: 5345678902", std::nullopt, ""},
      {"V.K.N.: 5345678903", std::nullopt, ""},
      {"Çankaya V. D. 5345678909", std::nullopt, ""},
      {"Çankaya V.D. 5345678910", std::nullopt, ""},
      {"VERGİ NO 5345678904", std::nullopt, ""},
      {"Davacı (VN:5345678905) vekili", std::nullopt, ""},
      {"VKN/Tel: 5345678906", std::nullopt, ""},
      {"<vergiKimlikNo>5345678908</vergiKimlikNo>", std::nullopt, ""},
      {"Otel 312 417 24 27", std::nullopt, ""},
      {"Televizyon 4172428", std::nullopt, ""},
      {"İş Bankası hesabı 4172429", std::nullopt, ""},
      {"Telefon:\n312 417 24 30", std::nullopt, ""},
  };
  for (const auto &c : cases) {
    const QString written = QString::fromUtf8(c.written);
    const QString text = written.startsWith(u'<') ? UDFXMLFragment::plainText(written) : written;
    QStringList found;
    for (const UDFKVKKFinding &finding : UDFKVKKAnonymizer::scanText(text)) {
      found.append(UDFKVKK::rawValue(finding.category) + u' ' + finding.value);
    }
    // Joining no findings gives an empty string, which is what a case without a category expects.
    // A surplus finding would add a "|" and a second entry, so it fails the comparison too.
    const QString expected = c.found ? UDFKVKK::rawValue(*c.found) + u' ' + QString::fromUtf8(c.value) : QString();
    EXPECT_EQ(found.join(u'|').toStdString(), expected.toStdString()) << c.written;
  }
}

} // namespace
