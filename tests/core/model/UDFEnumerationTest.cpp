// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFAlignment.h"
#include "core/model/UDFBulletType.h"
#include "core/model/UDFCellBorderStyle.h"
#include "core/model/UDFCellVerticalAlign.h"
#include "core/model/UDFNumberType.h"
#include "core/model/UDFTabStop.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Every case's raw value reads back to the case exactly, and the cases come in declaration order.
template <typename E> void expectRawValuesRoundTrip(const std::vector<typename E::Case> &declared) {
  // The list in the calling test is written out by hand, so reordering, adding or dropping a case
  // shows up here.
  const auto cases = E::allCases();
  // Stops the helper when the lengths differ, since the loop indexes both lists with one counter.
  ASSERT_EQ(cases.size(), declared.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i], declared[i]);
    const auto back = E::fromRawValue(cases[i].rawValue());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, cases[i]);
  }
}

// Alignment codes are read strictly. Codes 0 to 3 name a case, and a number outside that range
// gives nothing instead of falling back to left, so the caller has to decide what to do with it.
TEST(Alignment_rawValue, exactlyZeroToThree) {
  expectRawValuesRoundTrip<UDFAlignment>({UDFAlignment::left, UDFAlignment::center, UDFAlignment::right, UDFAlignment::justify});
  // Rows without an expected case carry a null css pointer, which is why the css check sits inside
  // the branch for a value.
  const struct {
    qint64 raw;
    std::optional<UDFAlignment::Case> expected;
    const char *css;
  } cases[] = {{0, UDFAlignment::left, "left"},
               {1, UDFAlignment::center, "center"},
               {2, UDFAlignment::right, "right"},
               {3, UDFAlignment::justify, "justify"},
               {4, std::nullopt, nullptr},
               {-1, std::nullopt, nullptr},
               {std::numeric_limits<qint64>::min(), std::nullopt, nullptr}};
  for (const auto &c : cases) {
    const auto value = UDFAlignment::fromRawValue(c.raw);
    // Both optionals must agree on having a value before either is dereferenced below.
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.raw;
    if (value) {
      EXPECT_EQ(*value, *c.expected);
      EXPECT_EQ(value->rawValue(), c.raw);
      EXPECT_EQ(value->cssTextAlign().toStdString(), c.css);
    }
  }
}

// An index below 1 counts as 1 in every style tried: numbers, and Roman numerals, where 0 gives I.
// Roman numerals stop at 3999, so 4000 and the largest qint64 both give MMMCMXCIX. Letters have no
// such cap.
TEST(NumberType_format, labels) {
  using N = UDFNumberType;
  // Letters count in base 26 without a zero digit, so 1 is taken off before each division. For
  // 703: 702 / 26 is 27 remainder 0, giving A; 26 / 26 is 1 remainder 0, giving A; the remaining 1
  // gives A, hence AAA. One less, 702, is the last two-letter label, ZZ.
  const struct {
    N::Case type;
    qint64 index;
    const char *label;
  } cases[] = {
      {N::numberDot, 4, "4."},
      {N::numberParenthesis, 4, "4)"},
      {N::numberTre, 4, "4-"},
      {N::charSmallDot, 4, "d."},
      {N::charSmallParenthesis, 4, "d)"},
      {N::charBigDot, 4, "D."},
      {N::charBigParenthesis, 4, "D)"},
      {N::romanSmallDot, 4, "iv."},
      {N::romanSmallParenthesis, 4, "iv)"},
      {N::romanBigDot, 4, "IV."},
      {N::romanBigParenthesis, 4, "IV)"},
      {N::numberDot, 0, "1."},
      {N::numberDot, -3, "1."},
      {N::charBigParenthesis, 27, "AA)"},
      {N::charSmallDot, 27, "aa."},
      {N::romanBigDot, 4000, "MMMCMXCIX."},
      {N::romanSmallParenthesis, 9, "ix)"},
      {N::numberTre, 12, "12-"},
      {N::charBigDot, 1, "A."},
      {N::charBigDot, 26, "Z."},
      {N::charBigDot, 28, "AB."},
      {N::charBigDot, 52, "AZ."},
      {N::charBigDot, 53, "BA."},
      {N::charBigDot, 702, "ZZ."},
      {N::charBigDot, 703, "AAA."},
      {N::romanBigDot, 1994, "MCMXCIV."},
      {N::romanBigDot, 3999, "MMMCMXCIX."},
      {N::romanBigDot, 0, "I."},
      {N::romanBigDot, std::numeric_limits<qint64>::max(), "MMMCMXCIX."},
      {N::charBigDot, std::numeric_limits<qint64>::max(), "CRPXNLSKVLJFHG."},
      {N::numberDot, std::numeric_limits<qint64>::min(), "1."},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(N(c.type).format(c.index).toStdString(), c.label) << N(c.type).rawValue().toStdString() << " " << c.index;
  }
}

// Sets two ways of reading side by side: fromRaw ignores letter case, accepts partial names and
// falls back to numberDot, while fromRawValue takes the exact spelling or gives nothing.
TEST(NumberType_fromRaw, tolerantReading) {
  using N = UDFNumberType;
  expectRawValuesRoundTrip<N>({N::numberDot, N::numberParenthesis, N::numberTre, N::charSmallDot, N::charSmallParenthesis,
                               N::charBigDot, N::charBigParenthesis, N::romanSmallDot, N::romanSmallParenthesis, N::romanBigDot,
                               N::romanBigParenthesis});
  // The text is searched for telling parts. NUMBER_TYPE_CHAR_BIG names no ending and gets the dot,
  // PAREN alone names no numeral kind and gets plain numbers, and in "roman_big_paren char_small"
  // the Roman part wins over the letter part. An empty, absent or unknown text gives numberDot.
  const struct {
    std::optional<QString> raw;
    N::Case expected;
  } cases[] = {{QStringLiteral("number_type_roman_small_parenthesis"), N::romanSmallParenthesis},
               {QStringLiteral("NUMBER_TYPE_CHAR_BIG"), N::charBigDot},
               {QStringLiteral("PAREN"), N::numberParenthesis},
               {QStringLiteral("TRE"), N::numberTre},
               {QStringLiteral(""), N::numberDot},
               {std::nullopt, N::numberDot},
               {QStringLiteral("roman_big_paren char_small"), N::romanBigParenthesis},
               {QStringLiteral("char_small_paren"), N::charSmallParenthesis},
               {QStringLiteral("NUMBER_TYPE_NUMBER_TRE"), N::numberTre},
               {QStringLiteral("something else"), N::numberDot}};
  for (const auto &c : cases) {
    EXPECT_EQ(N::fromRaw(c.raw), c.expected) << c.raw.value_or(QStringLiteral("<absent>")).toStdString();
  }
  // Wrong case or a leading space is enough for the strict reading to refuse a value that fromRaw
  // is lenient about.
  EXPECT_FALSE(N::fromRawValue(u"number_type_number_dot").has_value());
  EXPECT_FALSE(N::fromRawValue(u" NUMBER_TYPE_NUMBER_DOT").has_value());
}

// Bullets have no partial matching: fromRaw needs the exact raw value, and whatever else it is
// given becomes the ellipse.
TEST(BulletType_glyphAndFromRaw, table) {
  using B = UDFBulletType;
  expectRawValuesRoundTrip<B>(
      {B::ellipse, B::rectangle, B::arrow, B::diamond, B::diamondOutline, B::triangle, B::rectangleOutline});
  // The raw names do not follow the case names throughout: the outlined diamond is written with _2
  // and the outlined rectangle with _D.
  const struct {
    B::Case type;
    const char *raw;
    char16_t glyph;
  } cases[] = {{B::ellipse, "BULLET_TYPE_ELLIPSE", 0x2022},
               {B::rectangle, "BULLET_TYPE_RECTANGLE", 0x25AA},
               {B::arrow, "BULLET_TYPE_ARROW", 0x27A4},
               {B::diamond, "BULLET_TYPE_DIAMOND", 0x25C6},
               {B::diamondOutline, "BULLET_TYPE_DIAMOND_2", 0x25CA},
               {B::triangle, "BULLET_TYPE_TRIANGLE", 0x25B8},
               {B::rectangleOutline, "BULLET_TYPE_RECTANGLE_D", 0x25AB}};
  for (const auto &c : cases) {
    EXPECT_EQ(B(c.type).rawValue().toStdString(), c.raw);
    EXPECT_EQ(B(c.type).glyph(), QString(QChar(c.glyph))) << c.raw;
    // The glyphs lie between U+0800 and U+FFFF, where UTF-8 takes three bytes; U+2022, for
    // instance, is E2 80 A2.
    EXPECT_EQ(B(c.type).glyph().toUtf8().size(), 3);
    EXPECT_EQ(B::fromRaw(QString::fromLatin1(c.raw)), c.type);
  }
  // Unlike the number types, lower case is not understood here, and neither is a trailing space,
  // so both of these give the ellipse even though they look like an arrow.
  EXPECT_EQ(B::fromRaw(QStringLiteral("bullet_type_arrow")), B::ellipse);
  EXPECT_EQ(B::fromRaw(QStringLiteral("BULLET_TYPE_ARROW ")), B::ellipse);
  EXPECT_EQ(B::fromRaw(std::nullopt), B::ellipse);
}

// The style is found by a part of the text in any letter case, so Dotted works without its
// borderStyle- prefix. When two styles are named, as in none-dotted, none is taken before dotted.
// An unknown word such as groove, or no text, gives solid.
TEST(CellBorderStyle_fromRaw, table) {
  using S = UDFCellBorderStyle;
  expectRawValuesRoundTrip<S>({S::solid, S::dotted, S::dashed, S::doubleLine, S::none});
  const struct {
    std::optional<QString> raw;
    S::Case expected;
  } cases[] = {{QStringLiteral("borderStyle-double"), S::doubleLine},
               {QStringLiteral("Dotted"), S::dotted},
               {QStringLiteral("none-dotted"), S::none},
               {QStringLiteral("groove"), S::solid},
               {QStringLiteral("DASHED"), S::dashed},
               {QStringLiteral("borderStyle-solid"), S::solid},
               {std::nullopt, S::solid}};
  for (const auto &c : cases) {
    EXPECT_EQ(S::fromRaw(c.raw), c.expected) << c.raw.value_or(QStringLiteral("<absent>")).toStdString();
  }
  // Both arrays are indexed in step with allCases, so a case added to the enumeration needs an
  // entry in each, or the loop would read past their ends.
  const char *css[] = {"solid", "dotted", "dashed", "double", "none"};
  const char *raw[] = {"borderStyle-solid", "borderStyle-dotted", "borderStyle-dashed", "borderStyle-double", "borderStyle-none"};
  const auto cases2 = S::allCases();
  for (std::size_t i = 0; i < cases2.size(); ++i) {
    EXPECT_EQ(cases2[i].cssStyle().toStdString(), css[i]);
    EXPECT_EQ(cases2[i].rawValue().toStdString(), raw[i]);
  }
}

// Letter case is ignored but the whole word must match: Center is vcenter, while "center " with
// its trailing space falls through to top, as do unknown and absent values.
TEST(CellVerticalAlign_fromRaw, table) {
  using V = UDFCellVerticalAlign;
  expectRawValuesRoundTrip<V>({V::top, V::vcenter, V::bottom});
  const struct {
    std::optional<QString> raw;
    V::Case expected;
  } cases[] = {{QStringLiteral("MIDDLE"), V::vcenter}, {QStringLiteral("center "), V::top},
               {QStringLiteral("Center"), V::vcenter}, {QStringLiteral("vcenter"), V::vcenter},
               {QStringLiteral("BOTTOM"), V::bottom},  {QStringLiteral("top"), V::top},
               {QStringLiteral("baseline"), V::top},   {std::nullopt, V::top}};
  for (const auto &c : cases) {
    EXPECT_EQ(V::fromRaw(c.raw), c.expected) << c.raw.value_or(QStringLiteral("<absent>")).toStdString();
  }
  // The CSS word and the stored word differ for this case: middle is what is shown, vcenter is
  // what is written back. The strict reading accordingly refuses middle.
  EXPECT_EQ(V(V::vcenter).cssVerticalAlign(), QStringLiteral("middle"));
  EXPECT_EQ(V(V::vcenter).rawValue(), QStringLiteral("vcenter"));
  EXPECT_EQ(V(V::bottom).cssVerticalAlign(), QStringLiteral("bottom"));
  EXPECT_FALSE(V::fromRawValue(u"middle").has_value());
  EXPECT_FALSE(V::fromRawValue(u"Top").has_value());
}

// The court's editor's tab codes: each alignment and leader has its code and each code its case;
// a stop made of cases carries their codes, and one whose codes name nothing keeps them.
TEST(TabStopCodes_rawValue, table) {
  using A = UDFTabAlignment;
  using L = UDFTabLeader;
  // Alignments have no code 3, so their codes run 0, 1, 2, 4, 5, while leaders use 0 to 5 without
  // a gap. A raw value is therefore not the same as a position in the list.
  expectRawValuesRoundTrip<A>({A::left, A::right, A::center, A::decimal, A::bar});
  expectRawValuesRoundTrip<L>({L::none, L::dots, L::hyphens, L::underline, L::thickLine, L::equals});
  const struct {
    qint64 code;
    std::optional<A::Case> alignment;
    std::optional<L::Case> leader;
  } cases[] = {{0, A::left, L::none},           {1, A::right, L::dots},          {2, A::center, L::hyphens},
               {3, std::nullopt, L::underline}, {4, A::decimal, L::thickLine},   {5, A::bar, L::equals},
               {6, std::nullopt, std::nullopt}, {-1, std::nullopt, std::nullopt}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.code);
    // One code fills both fields, which shows that they are looked up separately: 3 names no
    // alignment but does name the underline leader.
    const UDFTabStop stop{72.0, c.code, c.code};
    EXPECT_EQ(stop.namedAlignment(), c.alignment);
    EXPECT_EQ(stop.namedLeader(), c.leader);
    if (c.alignment) {
      EXPECT_EQ(A(*c.alignment).rawValue(), c.code);
      EXPECT_EQ(UDFTabStop::make(72.0, *c.alignment).alignment, c.code);
    }
    if (c.leader) {
      EXPECT_EQ(L(*c.leader).rawValue(), c.code);
      EXPECT_EQ(UDFTabStop::make(72.0, A::left, *c.leader).leader, c.code);
    }
  }
  // The encoded form is position, alignment and leader joined by colons; decimal is code 4 and
  // underline is code 3.
  EXPECT_EQ(UDFTabStop::make(36.0, A::decimal, L::underline).uyapEncoded().toStdString(), "36.0:4:3");
  // Neither alignment 3 nor leader 9 names a case, yet both numbers are written back unchanged, so
  // a stop with unknown codes survives saving.
  EXPECT_EQ((UDFTabStop{36.0, 3, 9}).uyapEncoded().toStdString(), "36.0:3:9");
}

// A value built from a case and one read from its raw form must hash alike, with or without a
// seed, to find each other in a hashed container.
TEST(Enumerations_hash, equalCasesHashAlike) {
  EXPECT_EQ(qHash(UDFNumberType(UDFNumberType::numberTre), 3), qHash(*UDFNumberType::fromRawValue(u"NUMBER_TYPE_NUMBER_TRE"), 3));
  EXPECT_EQ(qHash(UDFAlignment(UDFAlignment::right)), qHash(*UDFAlignment::fromRawValue(2)));
}

}
