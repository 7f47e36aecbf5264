// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/language/VelkLanguagePicker.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/language/VelkLanguageMenuButton.h"
#include "tests/kit/ui/support/UiLanguageSupport.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using LanguagePicker = UiLanguageTest;

// Covers the language picker from its state up to its two widgets. The state tests store a
// preference or choose through VelkLanguagePickerState, then read back the flag for following the
// system, the stored code and the language handed to the callback. codesOf reduces the entries to
// codes, so that their order can be compared as one string. The widget tests emit the signals that
// a user's action would cause and look at what the widget shows afterwards. The expected texts
// take Turkish as the system's language, except where a test calls useSystemLanguages.
QStringList codesOf(const QList<VelkLanguagePickerEntry> &entries) {
  QStringList codes;
  for (const VelkLanguagePickerEntry &entry : entries) {
    codes.append(entry.selection.isSystem() ? QStringLiteral("system") : entry.selection.language()->rawValue());
  }
  return codes;
}

}

TEST_F(LanguagePicker, startsFollowingTheSystemWhateverTheCaseOfTheStoredCode) {
  EXPECT_TRUE(VelkLanguagePickerState().isFollowingSystem()) << "nothing stored";
  QSettings().setValue(VelkLanguage::defaultsKey(), QStringLiteral("SyStem"));
  EXPECT_TRUE(VelkLanguagePickerState().isFollowingSystem());
  QSettings().setValue(VelkLanguage::defaultsKey(), QStringLiteral("klingon"));
  const VelkLanguagePickerState unknown;
  EXPECT_FALSE(unknown.isFollowingSystem()) << "an unknown code still counts as an explicit choice";
  // With the flag off, selection() goes by the language passed in, here German, and the unreadable
  // stored code plays no part in it.
  EXPECT_EQ(unknown.selection(VelkLanguage::de), VelkLanguageSelection::explicitLanguage(VelkLanguage::de));
}

TEST_F(LanguagePicker, choosingALanguageStoresItAndClearsTheFlag) {
  VelkLanguagePickerState state;
  QList<VelkLanguage> chosen;
  state.chooseLanguage(VelkLanguage::tr, [&chosen](VelkLanguage language) { chosen.append(language); });
  EXPECT_FALSE(state.isFollowingSystem());
  EXPECT_EQ(storedPreference().toString(), QStringLiteral("tr"));
  EXPECT_EQ(chosen, QList<VelkLanguage>{VelkLanguage::tr});
}

TEST_F(LanguagePicker, choosingTheSystemKeepsSystemStoredThoughTheCallerSetsTheLanguage) {
  // No supported language has the code "zz", so resolving the system's language has to fall back
  // to English.
  useSystemLanguages({QStringLiteral("zz")});
  VelkLanguagePickerState state;
  // An explicit choice comes first, so that the flag is off and a language code is stored before
  // chooseSystem has to change both back. The empty callback is accepted.
  state.chooseLanguage(VelkLanguage::fr, {});
  QList<VelkLanguage> chosen;
  state.chooseSystem([&chosen](VelkLanguage language) {
    // The caller makes the resolved language current while the choice is still being handled. The
    // stored preference must nevertheless end as "system" and not as "en", or following the system
    // would be lost.
    VelkLanguage::setCurrent(language);
    chosen.append(language);
  });
  EXPECT_TRUE(state.isFollowingSystem());
  EXPECT_EQ(storedPreference().toString(), QStringLiteral("system"));
  EXPECT_EQ(chosen, QList<VelkLanguage>{VelkLanguage::en}) << "no preferred language matches: English";
  // The entry names the language that the system resolves to, so the fallback shows here as well.
  EXPECT_EQ(VelkLanguagePickerState::entries(VelkLanguage::en).first().text, QStringLiteral("System Language (English)"));
}

TEST_F(LanguagePicker, entriesNameTheSystemLanguageAndFollowTheSortedOrder) {
  const QList<VelkLanguagePickerEntry> entries = VelkLanguagePickerState::entries(VelkLanguage::en);
  EXPECT_EQ(entries.first().text, QStringLiteral("System Language (Türkçe)"));
  // The label follows the language passed in, while the name in brackets stays in the system
  // language's own spelling.
  EXPECT_EQ(VelkLanguagePickerState::entries(VelkLanguage::tr).first().text, QStringLiteral("Sistem Dili (Türkçe)"));
  // The system entry leads, and the rest follow the languages' English names, not their codes: hr
  // (Croatian) comes before cs (Czech), and fa (Persian) stands between nb and pl.
  EXPECT_EQ(codesOf(entries).join(u' '),
            QStringLiteral("system ar az bg ca zh-Hans zh-Hant hr cs da nl en fi fr de el he hi hu id it ja ko ms nb fa "
                           "pl pt-BR pt-PT ro ru sk es sv th tr uk vi"));
}

TEST_F(LanguagePicker, layoutDirectionAndLocaleApplyApart) {
  for (VelkLanguage language : VelkLanguage::allCases()) {
    const bool rtl = language == VelkLanguage::ar || language == VelkLanguage::fa || language == VelkLanguage::he;
    EXPECT_EQ(velkLayoutDirection(language), rtl ? Qt::RightToLeft : Qt::LeftToRight) << language.rawValue().toStdString();
  }
  QWidget view;
  velkLocaleEnvironment(&view, VelkLanguage::fa);
  EXPECT_EQ(view.locale().name().left(2), QStringLiteral("fa"));
  // Persian is written from right to left, yet setting the locale leaves the direction alone. A
  // view is mirrored by the separate call below.
  EXPECT_EQ(view.layoutDirection(), Qt::LeftToRight);
  velkContentLayoutDirection(&view, VelkLanguage::he);
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
}

TEST_F(LanguagePicker, dropDownSelectsTheChoiceAndStaysWithinItsWidths) {
  QList<VelkLanguage> chosen;
  VelkLanguagePicker picker(QString(), VelkLanguage::en, false, [&chosen](VelkLanguage l) { chosen.append(l); });
  // An empty title is replaced by the default one in the picker's language.
  EXPECT_EQ(picker.title(), QStringLiteral("Language"));
  picker.show();
  QComboBox *combo = picker.comboBox();
  EXPECT_EQ(combo->minimumWidth(), 190);
  EXPECT_EQ(combo->maximumWidth(), 260);
  EXPECT_EQ(combo->currentIndex(), 0) << "the system entry while following it";
  // There are two rows besides the languages, the system entry at index 0 being one of them. A row
  // number is therefore not a language's index, and the Turkish row is looked up by its text.
  EXPECT_EQ(combo->count(), 2 + VelkLanguage::count);
  const int turkish = combo->findText(VelkLanguage(VelkLanguage::tr).displayName());
  // Emitting the signal does not move the combo box's own index, so the check on currentIndex
  // shows that the picker selects the row itself.
  Q_EMIT combo->activated(turkish);
  EXPECT_EQ(chosen, QList<VelkLanguage>{VelkLanguage::tr});
  EXPECT_EQ(combo->currentIndex(), turkish);
  EXPECT_FALSE(picker.uiState()->isFollowingSystem());
  Q_EMIT combo->activated(0);
  EXPECT_EQ(combo->currentIndex(), 0);
  // Choosing the system entry also calls back, with the language it resolves to.
  EXPECT_EQ(chosen.last(), VelkLanguage::tr) << "the system's language";
}

TEST_F(LanguagePicker, menuButtonShowsTheShortCodeAndChecksTheChoice) {
  // Portuguese and Chinese each come in two variants that need distinct codes: one of the pair
  // takes the bare language code, the other adds a region.
  const struct {
    VelkLanguage language;
    const char *code;
  } codes[] = {{VelkLanguage::ptBR, "PT"},
               {VelkLanguage::ptPT, "PT-PT"},
               {VelkLanguage::zhHant, "ZH-TW"},
               {VelkLanguage::zhHans, "ZH"},
               {VelkLanguage::tr, "TR"}};
  for (const auto &row : codes) {
    const VelkLanguageMenuButton button(row.language, {});
    EXPECT_EQ(button.text(), QString::fromLatin1(row.code));
  }
  VelkLanguageMenuButton button(VelkLanguage::tr, {});
  EXPECT_EQ(button.toolTip(), QStringLiteral("Dil"));
  QList<QAction *> actions = button.languageMenu()->actions();
  EXPECT_FALSE(actions[0]->icon().isNull()) << "the system entry carries the checkmark";
  // The choice is made on the state, past the menu, so the checkmark can move only when the menu
  // refreshes as it is about to show. The actions are then fetched again, since the earlier
  // pointers need not outlast a refresh.
  button.uiState()->chooseLanguage(VelkLanguage::tr, {});
  Q_EMIT button.languageMenu()->aboutToShow();
  actions = button.languageMenu()->actions();
  EXPECT_TRUE(actions[0]->icon().isNull());
  // Counting the icons also catches an old checkmark left beside the new one.
  int checked = 0;
  for (QAction *action : actions) {
    checked += action->icon().isNull() ? 0 : 1;
    if (!action->icon().isNull()) {
      EXPECT_EQ(action->text(), QStringLiteral("Türkçe (Turkish)"));
    }
  }
  EXPECT_EQ(checked, 1);
}

TEST_F(LanguagePicker, screenshotsInBothLanguages) {
  for (VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    QWidget window;
    window.setFixedSize(420, 90);
    // Siblings stack in the order they are created, so the ground goes in first to lie beneath the
    // controls. It stays out of the layout and takes the window's rectangle once, which is enough
    // because the window's size is fixed.
    auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, &window);
    ground->setGeometry(window.rect());
    auto *row = new QHBoxLayout(&window);
    row->addWidget(new VelkLanguagePicker(QString(), language, true, {}));
    row->addStretch();
    row->addWidget(new VelkLanguageMenuButton(language, {}));
    window.show();
    UiScreenshots::save(window, QStringLiteral("language-controls-") + language.rawValue());
  }
}
