// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/VelkLanguage.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using L = VelkLanguage;

// An expected nullopt means that the tag names no supported language.
struct MatchCase {
  const char *tag;
  std::optional<VelkLanguage> expected;
};

// Case, surrounding blanks and the choice of '_' or '-' do not matter. Portuguese is Brazilian
// unless the region is PT, so pt-AO gives pt-BR. Chinese is simplified unless the script is Hant
// or the region is TW, HK or MO. The codes no and nn lead to nb, and the older iw and in lead to
// he and id. The first part must match as a whole, so "nob" and "zhx" find nothing, while the
// empty parts in "--de" are passed over.
TEST(Language_match, mapsLocaleTagsOntoLanguages) {
  const MatchCase cases[] = {
      {"en_US", L::en},
      {" pt_BR \n", L::ptBR},
      {"pt-PT", L::ptPT},
      {"pt-pt-x", L::ptPT},
      {"pt-AO", L::ptBR},
      {"pt", L::ptBR},
      {"pt-MZ", L::ptBR},
      {"zh", L::zhHans},
      {"zh-CN", L::zhHans},
      {"zh-SG", L::zhHans},
      {"zh-Hant-TW", L::zhHant},
      {"zh-TW", L::zhHant},
      {"zh-HK", L::zhHant},
      {"zh-MO", L::zhHant},
      {"ZH-HANT", L::zhHant},
      {"zh_Hans_CN", L::zhHans},
      {"no", L::nb},
      {"nn-NO", L::nb},
      {"nb-NO", L::nb},
      {"nb", L::nb},
      {"iw-IL", L::he},
      {"in-ID", L::id},
      {"iw", L::he},
      {"EN", L::en},
      {"pt_br", L::ptBR},
      {"de-AT", L::de},
      {"es-419", L::es},
      {"tr-TR", L::tr},
      {"fr_CA", L::fr},
      {"sr-Latn", std::nullopt},
      {"", std::nullopt},
      {"  \t\n", std::nullopt},
      {"-", std::nullopt},
      {"C", std::nullopt},
      {"POSIX", std::nullopt},
      {"xx", std::nullopt},
      {"nob", std::nullopt},
      {"zhx", std::nullopt},
      {"ptx-BR", std::nullopt},
      {"--de", L::de},
  };
  for (const MatchCase &c : cases) {
    EXPECT_EQ(VelkLanguage::match(QString::fromLatin1(c.tag)), c.expected) << "tag '" << c.tag << "'";
  }
}

TEST(Language_match, everyRawValueMatchesItselfInAnyCase) {
  for (VelkLanguage language : VelkLanguage::allCases()) {
    EXPECT_EQ(VelkLanguage::match(language.rawValue()), language);
    EXPECT_EQ(VelkLanguage::match(language.rawValue().toUpper()), language);
    // replace() changes the string it is called on, so it works on a copy; pt-BR is tried as
    // pt_BR.
    EXPECT_EQ(VelkLanguage::match(QString(language.rawValue()).replace(u'-', u'_')), language);
  }
}

// Pins the complete table, so adding a language means updating the count, the joined list and,
// where it applies, the right-to-left set, as well as the count in the sortedCases test.
TEST(Language_cases, tableOrderRawValuesAndRightToLeft) {
  const auto &all = VelkLanguage::allCases();
  ASSERT_EQ(all.size(), 37u);
  QStringList raw;
  QSet<QString> rightToLeft;
  for (VelkLanguage language : all) {
    raw.append(language.rawValue());
    if (language.isRTL()) {
      rightToLeft.insert(language.rawValue());
    }
  }
  EXPECT_EQ(raw.join(u' '), QStringLiteral("ar az bg ca cs da de el en es fa fi fr he hi hr hu id it ja ko ms nb nl pl "
                                           "pt-BR pt-PT ro ru sk sv th tr uk vi zh-Hans zh-Hant"));
  EXPECT_EQ(rightToLeft, (QSet<QString>{QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("he")}));
}

// Unlike match(), this lookup forgives nothing: "pt-br" and "DE" are refused although match()
// accepts both.
TEST(Language_cases, fromRawValueIsExact) {
  EXPECT_EQ(VelkLanguage::fromRawValue(u"pt-BR"), L::ptBR);
  EXPECT_EQ(VelkLanguage::fromRawValue(u"pt-br"), std::nullopt);
  EXPECT_EQ(VelkLanguage::fromRawValue(u"zh-Hant"), L::zhHant);
  EXPECT_EQ(VelkLanguage::fromRawValue(u"DE"), std::nullopt);
  EXPECT_EQ(VelkLanguage::fromRawValue(u""), std::nullopt);
}

struct NamesCase {
  VelkLanguage language;
  const char *shortCode;
  const char *displayName;
  std::optional<VelkLanguage> parent;
};

// A display name is the native name followed by the English one in brackets, except for English
// itself, which appears once. Where the English name has brackets of its own they nest, as in
// "(Portuguese (Brazil))". Only two of these languages have a parent: pt-PT falls back to pt-BR,
// and zh-Hant to zh-Hans.
TEST(Language_names, shortCodesDisplayNamesAndFallbacks) {
  const NamesCase cases[] = {
      {L::en, "EN", "English", std::nullopt},
      {L::tr, "TR", "Türkçe (Turkish)", std::nullopt},
      {L::de, "DE", "Deutsch (German)", std::nullopt},
      {L::ptBR, "PT", "Português (Brasil) (Portuguese (Brazil))", std::nullopt},
      {L::ptPT, "PT-PT", "Português (Portugal) (Portuguese (Portugal))", L::ptBR},
      {L::zhHans, "ZH", "简体中文 (Chinese (Simplified))", std::nullopt},
      {L::zhHant, "ZH-TW", "繁體中文 (Chinese (Traditional))", L::zhHans},
      {L::nb, "NB", "Norsk Bokmål (Norwegian Bokmål)", std::nullopt},
      {L::ar, "AR", "العربية (Arabic)", std::nullopt},
  };
  for (const NamesCase &c : cases) {
    SCOPED_TRACE(c.language.rawValue().toStdString());
    EXPECT_EQ(c.language.shortCode(), QString::fromUtf8(c.shortCode));
    // The expected names hold characters outside Latin-1, so they have to be read as UTF-8.
    EXPECT_EQ(c.language.displayName(), QString::fromUtf8(c.displayName));
    EXPECT_EQ(c.language.fallbackParent(), c.parent);
  }
}

TEST(Language_names, localeFollowsTheRawValue) {
  EXPECT_EQ(VelkLanguage(L::de).locale().language(), QLocale::German);
  EXPECT_EQ(VelkLanguage(L::ptPT).locale().territory(), QLocale::Portugal);
  // The script has to survive the conversion, since the language alone would not tell zh-Hant from
  // zh-Hans.
  EXPECT_EQ(VelkLanguage(L::zhHant).locale().script(), QLocale::TraditionalChineseScript);
}

// The order follows English names and not codes: Croatian (hr) stands between Chinese and Czech,
// and German is not among the first eleven.
TEST(Language_sortedCases, byEnglishNameIgnoringCase) {
  const auto &sorted = VelkLanguage::sortedCases();
  QStringList firstNames;
  for (int i = 0; i < 11; ++i) {
    firstNames.append(sorted[i].englishName());
  }
  EXPECT_EQ(firstNames.join(u','), QStringLiteral("Arabic,Azerbaijani,Bulgarian,Catalan,Chinese (Simplified),"
                                                  "Chinese (Traditional),Croatian,Czech,Danish,Dutch,English"));
  // A set drops duplicates, so 37 entries mean that sorting neither lost nor repeated a language.
  EXPECT_EQ(QSet<VelkLanguage>(sorted.begin(), sorted.end()).size(), 37);
}

struct ResolveCase {
  QStringList tags;
  VelkLanguage expected;
};

// The order of the tags decides: in "C, de_DE, tr" the first has no match and German wins before
// Turkish is considered. An empty tag is skipped like an unknown one, and en is the answer when
// nothing is left.
TEST(Language_resolve, firstMatchingTagElseEnglish) {
  const ResolveCase cases[] = {
      {{QStringLiteral("sr-RS"), QStringLiteral("fr-CA")}, L::fr},
      {{QStringLiteral("sr-RS")}, L::en},
      {{}, L::en},
      {{QStringLiteral("C"), QStringLiteral("de_DE"), QStringLiteral("tr")}, L::de},
      {{QStringLiteral(""), QStringLiteral("iw")}, L::he},
  };
  for (const ResolveCase &c : cases) {
    EXPECT_EQ(VelkLanguage::resolve(c.tags), c.expected) << c.tags.join(u',').toStdString();
  }
}

} // namespace
