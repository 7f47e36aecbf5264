// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StudioTestSupport.h"

#include "tests/support/ProcessWideState.h"

#include <QDir>
#include <QLocale>
#include <QSettings>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// A test binary run whole gives every test the process its first test found: the interface
// language a studio test chose, a window frame it saved, the locales it set and the folder it
// moved into are put back when it ends, so the next view model starts in the language of a run
// of its own and the next test resolves relative paths where a run of its own would.
TEST(ProcessWideState, putsBackTheLanguageUserDefaultsLocalesAndWorkingFolderATestChanged) {
  const VelkLanguage language = VelkLanguage::current();
  const VelkLanguage other = language == VelkLanguage::tr ? VelkLanguage::en : VelkLanguage::tr;
  const QString frameKey = QStringLiteral("studioWindowFrame");
  const QLocale locale;
  const std::string cLocale = std::setlocale(LC_ALL, nullptr);
  const QString workingDirectory = QDir::currentPath();
  {
    const ProcessWideState state;
    StudioFixture f;
    f.model->setLanguage(other);
    QSettings().setValue(frameKey, QByteArray("frame"));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    ASSERT_NE(std::setlocale(LC_NUMERIC, "tr_TR.UTF-8"), nullptr) << "scripts/install-deps generates it";
    QDir::setCurrent(f.folder.path());
    ASSERT_EQ(VelkLanguage::current(), other);
  }
  EXPECT_EQ(VelkLanguage::current(), language);
  StudioFixture next;
  EXPECT_EQ(next.model->language(), language);
  EXPECT_FALSE(QSettings().contains(frameKey));
  EXPECT_EQ(QLocale(), locale);
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), cLocale);
  EXPECT_EQ(QDir::currentPath(), workingDirectory);
}
