// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFPlaceholderEngine.h"

#include <gtest/gtest.h>

namespace {

// An expected detection: the token with its brackets, the label without brackets and outer spaces,
// and how often that exact token stands in the text. The id has no member here because
// expectFields holds id() equal to the token.
struct Field {
  QString token;
  QString label;
  int occurrences;
};

// Compares position by position, so the order of detection is checked along with the content. The
// fatal size check comes first because fields is indexed by the length of expected; it leaves only
// this helper, and the caller goes on with its next case.
void expectFields(const QString &text, const std::vector<Field> &expected, const char *name) {
  const std::vector<UDFPlaceholderField> fields = UDFPlaceholderEngine::detectInText(text);
  ASSERT_EQ(fields.size(), expected.size()) << name;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(fields[k].token, expected[k].token) << name << " #" << k;
    EXPECT_EQ(fields[k].label, expected[k].label) << name << " #" << k;
    EXPECT_EQ(fields[k].occurrences, expected[k].occurrences) << name << " #" << k;
    EXPECT_EQ(fields[k].id(), fields[k].token);
  }
}

// Length is counted before the label is trimmed: "[ A]" has two inner characters and passes with
// the label "A", while "[A]" has one and fails. At least one letter or mark must be inside, so
// amounts and dates in digits drop out but "[1a]" stays.
TEST(PlaceholderEngine_detect, patternRules) {
  const QString inner64 = QString(63, u'a') + u'b';
  const QString inner65 = QString(64, u'a') + u'b';
  const struct {
    const char *name;
    QString text;
    std::vector<Field> expected;
  } cases[] = {
      {"no brackets", "Sayın Mahkemeye", {}},
      {"order of first occurrence and counts",
       "[Davacı] ile [Davalı] arasında [Davacı]",
       {{"[Davacı]", "Davacı", 2}, {"[Davalı]", "Davalı", 1}}},
      {"spaces inside make another token with the same label", "[ Ad ] [Ad]", {{"[ Ad ]", "Ad", 1}, {"[Ad]", "Ad", 1}}},
      {"letter case makes another token", "[ad] [AD]", {{"[ad]", "ad", 1}, {"[AD]", "AD", 1}}},
      {"one inner character is too short", "[A]", {}},
      {"a space and a letter give a one-letter label", "[ A]", {{"[ A]", "A", 1}}},
      {"64 inner characters match", u'[' + inner64 + u']', {{u'[' + inner64 + u']', inner64, 1}}},
      {"65 inner characters do not", u'[' + inner65 + u']', {}},
      {"digits only", "[12345] [3.000,00]", {}},
      {"dots only", "[...]", {}},
      {"date in digits", "[01.02.2024]", {}},
      {"spaces only", "[    ]", {}},
      {"a digit and a letter", "[1a]", {{"[1a]", "1a", 1}}},
      {"nested brackets: only the inner label", "[[Ad Soyad]]", {{"[Ad Soyad]", "Ad Soyad", 1}}},
      {"a line break ends the token", "[Dava\nKonusu]", {}},
      {"a carriage return ends the token", "[Dava\rKonusu]", {}},
      {"redaction markers skipped", "[T.C. KİMLİK GİZLENDİ] [IBAN GİZLENDİ] [TELEFON GİZLENDİ] [E-POSTA GİZLENDİ]", {}},
      {"redaction words with other spacing reported", "[IBAN  GİZLENDİ]", {{"[IBAN  GİZLENDİ]", "IBAN  GİZLENDİ", 1}}},
      {"letters of other scripts and marks count",
       "[\u0627\u0644] [\u0301\u0301]",
       {{"[\u0627\u0644]", "\u0627\u0644", 1}, {"[\u0301\u0301]", "\u0301\u0301", 1}}},
  };
  for (const auto &c : cases) {
    expectFields(c.text, c.expected, c.name);
  }
}

TEST(PlaceholderEngine_detect, innerLengthCountsCharactersNotUtf16Units) {
  // 64 characters beyond the Basic Multilingual Plane are 128 UTF-16 units and still match.
  QString inner;
  for (int k = 0; k < 64; ++k) {
    inner += QStringLiteral("\U0001D400"); // a mathematical bold letter
  }
  expectFields(u'[' + inner + u']', {{u'[' + inner + u']', inner, 1}}, "astral letters");
}

// The hint is found inside longer words and in either letter case: "dava tarihi" and "Update"
// count, "Dat" does not. The capitals are listed with dotted and with dotless I, which Turkish
// treats as two letters.
TEST(PlaceholderField_isDateHint, table) {
  const struct {
    const char *label;
    bool hint;
  } cases[] = {
      {"Tarih", true},        {"tarih", true},  {"dava tarihi", true}, {"TARİH", true},  {"TARIH", true}, {"Karar Tarihi", true},
      {"Hearing date", true}, {"Update", true}, {"Davacı Adı", false}, {"Tutar", false}, {"Dat", false},
  };
  for (const auto &c : cases) {
    // Token and count are the same in each case, so only the label can change the answer. The
    // outer parentheses keep the commas between the braces from splitting the macro's arguments.
    EXPECT_EQ((UDFPlaceholderField{"[x]", QString::fromUtf8(c.label), 1}.isDateHint()), c.hint) << c.label;
  }
}

} // namespace
