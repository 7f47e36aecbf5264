// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/menu/VelkMenuElement.h"
#include "tests/kit/ui/support/UiLanguageSupport.h"

#include <gtest/gtest.h>

namespace {

using LanguageSubmenu = UiLanguageTest;

// The submenu's title and items, copied out of the menu element so that a test can read them after
// the element itself is gone.
struct Built {
  QString title;
  VelkMenuElements items;
};

// Builds the submenu with a getter that answers `current` and a callback that appends to `chosen`.
// Only the pointer is captured, so the list must outlive any item whose action a test runs.
Built build(VelkLanguage current, QList<VelkLanguage> *chosen) {
  const VelkMenuElement element = VelkMenuElement::languageSubmenu([current] { return current; },
                                                                   [chosen](VelkLanguage language) { chosen->append(language); });
  const auto &submenu = std::get<VelkMenuElement::Submenu>(element.value);
  return {submenu.title(), submenu.items()};
}

// Only for elements that hold an Item: std::get throws std::bad_variant_access for a divider or a
// nested submenu.
QString titleOf(const VelkMenuElement &element) { return std::get<VelkMenuElement::Item>(element.value).title(); }

// Collects the titles that begin with the check mark U+2713, in menu order. The mark is part of
// the title text, so the returned strings still include it.
QStringList checkedTitles(const VelkMenuElements &items) {
  QStringList checked;
  for (const VelkMenuElement &element : items) {
    // The type check has to come first: the menu holds a divider, and titleOf would throw on it.
    if (std::holds_alternative<VelkMenuElement::Item>(element.value) && titleOf(element).startsWith(u'\u2713')) {
      checked.append(titleOf(element));
    }
  }
  return checked;
}

}

TEST_F(LanguageSubmenu, followingTheSystemChecksOnlyTheSystemEntry) {
  QList<VelkLanguage> chosen;
  // Nothing is stored at this point and the fixture reports tr-TR as the system's language, so
  // Turkish is current only by following the system.
  const Built menu = build(VelkLanguage::tr, &chosen);
  EXPECT_EQ(menu.title, QStringLiteral("Dil"));
  // The system entry and the divider come before the languages, so language n, counted from zero,
  // sits at index n + 2.
  ASSERT_EQ(menu.items.size(), 2 + VelkLanguage::count);
  EXPECT_EQ(titleOf(menu.items[0]), QStringLiteral("\u2713 Sistem Dili (Türkçe)"));
  EXPECT_TRUE(std::holds_alternative<VelkMenuElement::Divider>(menu.items[1].value));
  EXPECT_EQ(checkedTitles(menu.items), QStringList{titleOf(menu.items[0])}) << "not even Turkish, which the system resolves to";
  // The languages in their sorted order, English under its native name alone.
  EXPECT_EQ(titleOf(menu.items[2]), VelkLanguage(VelkLanguage::ar).displayName());
  // Index 12 is the eleventh language, after the two leading elements. A language added or sorted
  // before English shifts this number.
  EXPECT_EQ(titleOf(menu.items[12]), QStringLiteral("English"));
  const auto &entry = std::get<VelkMenuElement::Item>(menu.items[2].value);
  EXPECT_TRUE(entry.keyEquivalent.isEmpty());
  EXPECT_FALSE(entry.isEnabled);
  EXPECT_FALSE(entry.isHidden);
  EXPECT_FALSE(entry.skipWhenEditingText);
}

TEST_F(LanguageSubmenu, anExplicitChoiceChecksThatLanguageOnly) {
  // Storing a choice before the menu is built is what moves the check mark away from the system
  // entry; passing `de` to build alone stores nothing.
  VelkLanguage::setCurrent(VelkLanguage::de);
  QList<VelkLanguage> chosen;
  const Built menu = build(VelkLanguage::de, &chosen);
  // The name in parentheses comes from the system's list, still tr-TR here, and not from the
  // stored German.
  EXPECT_EQ(titleOf(menu.items[0]), QStringLiteral("System Language (Türkçe)"));
  EXPECT_EQ(checkedTitles(menu.items), QStringList{QStringLiteral("\u2713 Deutsch (German)")});
}

TEST_F(LanguageSubmenu, choosingALanguageStoresItAndReportsIt) {
  QList<VelkLanguage> chosen;
  const Built menu = build(VelkLanguage::en, &chosen);
  for (const VelkMenuElement &element : menu.items) {
    // Matching the start of the title picks the Turkish entry alone. The system entry also
    // contains "Türkçe", but only in parentheses at its end.
    if (std::holds_alternative<VelkMenuElement::Item>(element.value) && titleOf(element).startsWith(QStringLiteral("Türkçe"))) {
      std::get<VelkMenuElement::Item>(element.value).action();
    }
  }
  // One element proves that exactly one action ran and reported once; the next check covers the
  // stored value.
  EXPECT_EQ(chosen, QList<VelkLanguage>{VelkLanguage::tr});
  EXPECT_EQ(storedPreference().toString(), QStringLiteral("tr"));
}

TEST_F(LanguageSubmenu, systemEntryKeepsSystemStoredAndReportsTheResolvedLanguage) {
  // Replaces the fixture's tr-TR with a language that matches nothing, before the menu asks for
  // it.
  useSystemLanguages({QStringLiteral("xx-YY")});
  // Starts from an explicit French choice, so that ending with "system" stored shows a real
  // change.
  VelkLanguage::setCurrent(VelkLanguage::fr);
  QList<VelkLanguage> chosen;
  // Built here and not through build(), because this callback must also call setCurrent, as an
  // application would.
  const VelkMenuElement element = VelkMenuElement::languageSubmenu([] { return VelkLanguage(VelkLanguage::fr); },
                                                                   [&chosen](VelkLanguage language) {
                                                                     // The application applies the language itself.
                                                                     VelkLanguage::setCurrent(language);
                                                                     chosen.append(language);
                                                                   });
  const VelkMenuElements items = std::get<VelkMenuElement::Submenu>(element.value).items();
  EXPECT_TRUE(titleOf(items[0]).endsWith(QStringLiteral(" (English)"))) << "no preferred language matches: English";
  std::get<VelkMenuElement::Item>(items[0].value).action();
  EXPECT_EQ(chosen, QList<VelkLanguage>{VelkLanguage::en});
  // The callback called setCurrent with English, yet the stored value must be "system" and not
  // "en", or the menu would stop following the system.
  EXPECT_EQ(storedPreference().toString(), QStringLiteral("system"));
}

// Command becomes Ctrl and option becomes Alt. A capital letter brings its own Shift, so "Z" with
// command alone gives Ctrl+Shift+Z, and an empty key gives an empty sequence whatever the
// modifiers.
TEST(MenuKeys_sequence, mapsTheModelsKeysAndModifiers) {
  struct Row {
    const char *key;
    VelkKeyModifiers modifiers;
    const char *expected;
  };
  const Row rows[] = {
      {"z", VelkKeyModifier::command, "Ctrl+Z"},
      {"z", VelkKeyModifier::command | VelkKeyModifier::shift, "Ctrl+Shift+Z"},
      {"h", VelkKeyModifier::option | VelkKeyModifier::command, "Ctrl+Alt+H"},
      {",", VelkKeyModifier::command, "Ctrl+,"},
      {"Z", VelkKeyModifier::command, "Ctrl+Shift+Z"},
      {"w", {}, "W"},
      {"", VelkKeyModifier::command | VelkKeyModifier::shift, ""},
      {"\r", VelkKeyModifier::command, "Ctrl+Return"},
  };
  for (const Row &row : rows) {
    // PortableText keeps the expected strings independent of the platform and its language.
    EXPECT_EQ(velkKeySequence(QString::fromLatin1(row.key), row.modifiers).toString(QKeySequence::PortableText),
              QString::fromLatin1(row.expected))
        << row.key;
  }
  // U+F702 lies outside Latin-1, so it cannot be a row of the table above, whose keys are read
  // with fromLatin1.
  EXPECT_EQ(velkKeySequence(QString(QChar(0xF702)), VelkKeyModifier::command).toString(QKeySequence::PortableText),
            QStringLiteral("Ctrl+Left"));
  // Qt takes a single & in an action's text as the mark of a mnemonic; doubling it makes the
  // character itself appear.
  EXPECT_EQ(velkActionText(QStringLiteral("Send Feedback & Ideas…")), QStringLiteral("Send Feedback && Ideas…"));
}
