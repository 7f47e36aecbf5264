// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/kit/ui/support/UiLanguageSupport.h"

#include <QSettings>

void UiLanguageTest::SetUp() {
  QSettings().remove(VelkLanguage::defaultsKey());
  useSystemLanguages({QStringLiteral("tr-TR")});
}

void UiLanguageTest::TearDown() {
  // Without this reset, the list set by one test would still answer in later tests of the same
  // program.
  VelkLanguage::setSystemLanguagesProvider({});
  QSettings().remove(VelkLanguage::defaultsKey());
}

void UiLanguageTest::useSystemLanguages(const QStringList &languages) {
  // Captures a copy, because the provider is called after the caller's list may be gone.
  VelkLanguage::setSystemLanguagesProvider([languages] { return languages; });
}

QVariant UiLanguageTest::storedPreference() { return QSettings().value(VelkLanguage::defaultsKey()); }
