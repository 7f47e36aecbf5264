// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/Localization/CompiledTemplate.h"
#include "kit/Localization/VelkGraphemeText.h"

#include <gtest/gtest.h>

namespace {

// Checks how a source text with numbered placeholders is cut into literals, how the resulting
// template pulls values out of a finished text and puts them into a translation, and how text is
// measured in user-perceived characters. The first two tests run tables of rows through compile,
// and the second passes each compiled template on to apply.
struct CompileCase {
  const char *source;
  QStringList literals; // empty: the template cannot be used
  qsizetype weight;
};

TEST(Template_compile, cutsTheEnglishSideAtAscendingPlaceholders) {
  // Placeholders count only in the order {0}, {1}, {2}. In "{1} before {0}" the {1} comes too
  // early and stays literal text, so the weight is 11. The literals need two characters in total:
  // "{0}x" is refused with one, "({0})" is accepted with two.
  const CompileCase cases[] = {
      {"{0} files selected", {"", " files selected"}, 15},
      {"Page {0} of {1}", {"Page ", " of ", ""}, 9},
      {"{1} before {0}", {"{1} before ", ""}, 11},
      {"{0} and {2}", {"", " and {2}"}, 8},
      {"({0})", {"(", ")"}, 2},
      {"{0}{1} items", {"", "", " items"}, 6},
      {"No placeholder", {}, 0},
      {"{1} only", {}, 0},
      {"{0}", {}, 0},
      {"{0}x", {}, 0},
      {"{0}ğü", {"", "ğü"}, 2},
      {"{0}e\u0301e\u0301", {"", "\u00e9\u00e9"}, 2}, // decomposed accents count as one character each
  };
  for (const CompileCase &c : cases) {
    SCOPED_TRACE(c.source);
    const auto compiled = CompiledTemplate::compile(QString::fromUtf8(c.source), QStringLiteral("T"));
    if (c.literals.isEmpty()) {
      EXPECT_FALSE(compiled.has_value());
      continue;
    }
    ASSERT_TRUE(compiled.has_value());
    EXPECT_EQ(compiled->sourceLiterals(), c.literals);
    // Empty literals at the ends or between neighbouring placeholders are kept, which is why the
    // list is one longer than the placeholder count.
    EXPECT_EQ(compiled->placeholderCount(), c.literals.size() - 1);
    EXPECT_EQ(compiled->literalWeight(), c.weight);
  }
}

struct ApplyCase {
  const char *source;
  const char *target;
  const char *text;
  const char *expected; // nullptr: no match
};

TEST(Template_apply, extractsValuesAndFillsTheTranslation) {
  // A value ends at the first occurrence of the next literal, and a closing placeholder takes the
  // rest, hence "3" and "10 of 20". Values are filled in by ascending number: with {0} = "{1}" and
  // {1} = "B", "{1} <- {0}" becomes "{1} <- {1}" and then "B <- B".
  const ApplyCase cases[] = {
      {"{0} files selected", "{0} Dateien ausgewählt", "12 files selected", "12 Dateien ausgewählt"},
      {"Page {0} of {1}", "Seite {0} von {1}", "Page 3 of 10", "Seite 3 von 10"},
      {"Page {0} of {1}", "Seite {0} von {1}", "Page 3 of 10 of 20", "Seite 3 von 10 of 20"},
      {"Page {0} of {1}", "Seite {0} von {1}", "Page  of 10", nullptr},
      {"Page {0} of {1}", "Seite {0} von {1}", "Page 3 of ", nullptr},
      {"Page {0} of {1}", "Seite {0} von {1}", "Page 3", nullptr},
      {"{0}{1} items", "{0}{1} Dinge", "ab items", nullptr},
      {"({0})", "[{0}]", "(x)", "[x]"},
      {"{1} of {0}", "{0}", "3 of 4", nullptr},
      {"{0} / {0}", "{0} / {0}", "a / b", nullptr},
      {"Copy {0}", "{0} / {0}", "Copy x", "x / x"},
      {"Move {0} to {1}", "{1} <- {0}", "Move {1} to B", "B <- B"},
      {"Move {0} to {1}", "{2}: {1} <- {0}", "Move a to b", "{2}: b <- a"},
      {"{0} selected", "{0} seçildi", "selected", nullptr},
      {"Öğe {0} seçildi", "Item {0}", "Öğe 5 seçildi", "Item 5"},
      {"Caf\u00e9 {0}", "Kaffee {0}", "Cafe\u0301 7", "Kaffee 7"},
      {"Cafe {0}", "Kaffee {0}", "Cafe\u0301 7", nullptr}, // the accent belongs to the last letter
      {"{0} left", "{0} übrig", "\u00e9 left", "\u00e9 übrig"},
  };
  for (const ApplyCase &c : cases) {
    SCOPED_TRACE(std::string(c.source) + " / " + c.text);
    const auto compiled = CompiledTemplate::compile(QString::fromUtf8(c.source), QString::fromUtf8(c.target));
    ASSERT_TRUE(compiled.has_value());
    const std::optional<QString> translated = compiled->apply(VelkGraphemeText(QString::fromUtf8(c.text)));
    if (c.expected) {
      ASSERT_TRUE(translated.has_value());
      EXPECT_EQ(*translated, QString::fromUtf8(c.expected));
    } else {
      // The message is built only when the check fails, so the optional holds a value whenever it
      // is read here.
      EXPECT_FALSE(translated.has_value()) << translated->toStdString();
    }
  }
}

TEST(Template_grapheme, measuresUserPerceivedCharacters) {
  const VelkGraphemeText text(QString::fromUtf8("a\U0001F1F9\U0001F1F7e\u0301x")); // a, a flag, é, x
  EXPECT_EQ(text.length(), 4);
  EXPECT_EQ(text.first(2), QString::fromUtf8("a\U0001F1F9\U0001F1F7"));
  // The input spells é as e plus an accent, yet the composed form comes back.
  EXPECT_EQ(text.last(2), QString::fromUtf8("\u00e9x"));
  // A prefix has to end on a character boundary, and this one stops halfway through the flag.
  EXPECT_FALSE(text.hasPrefix(QString::fromUtf8("a\U0001F1F9")));
}

} // namespace
