// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/kit/Localization/LanguageSupport.h"

#include "kit/Localization/VelkLanguageNotifier.h"

#include <QSettings>

// Gives each test known language settings and a record of changes. SetUp clears the stored
// preference and fixes the system languages before it starts listening; TearDown drops the
// connection, the provider and the preference.
void LanguageTest::SetUp() {
  QSettings().remove(VelkLanguage::defaultsKey());
  useSystemLanguages({QStringLiteral("fr-CA")});
  m_connection = QObject::connect(
      &VelkLanguageNotifier::shared(), &VelkLanguageNotifier::languageDidChange, &VelkLanguageNotifier::shared(),
      [this](VelkLanguage language) { notifications.append(language); }, Qt::DirectConnection);
}

void LanguageTest::TearDown() {
  // The connected lambda holds a pointer to this fixture, so it must not outlive the test.
  QObject::disconnect(m_connection);
  VelkLanguage::setSystemLanguagesProvider({});
  QSettings().remove(VelkLanguage::defaultsKey());
}

void LanguageTest::useSystemLanguages(const QStringList &languages) {
  // Captured by copy, because the provider can run after the argument is gone.
  VelkLanguage::setSystemLanguagesProvider([languages] { return languages; });
}

void LanguageTest::storePreference(const QVariant &value) { QSettings().setValue(VelkLanguage::defaultsKey(), value); }

QVariant LanguageTest::storedPreference() const { return QSettings().value(VelkLanguage::defaultsKey()); }
