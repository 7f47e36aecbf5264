// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/ProcessWideState.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <clocale>
#include <memory>

namespace {

QMap<QString, QVariant> userDefaults() {
  const QSettings settings;
  QMap<QString, QVariant> values;
  for (const QString &key : settings.allKeys()) {
    values.insert(key, settings.value(key));
  }
  return values;
}

// Writes only what differs, so that a run whose tests change nothing writes nothing.
void restoreUserDefaults(const QMap<QString, QVariant> &values) {
  QSettings settings;
  for (const QString &key : settings.allKeys()) {
    if (!values.contains(key)) {
      settings.remove(key);
    }
  }
  for (auto value = values.begin(); value != values.end(); ++value) {
    if (settings.value(value.key()) != value.value()) {
      settings.setValue(value.key(), value.value());
    }
  }
}

// Every category at once: the C library names them one by one when they differ.
std::string cLocale() {
  const char *name = std::setlocale(LC_ALL, nullptr);
  return name != nullptr ? name : std::string();
}

class GuardEachTest final : public testing::EmptyTestEventListener {
public:
  void OnTestStart(const testing::TestInfo &) override { m_state = std::make_unique<ProcessWideState>(); }
  // The test object is gone by now, and with it whatever the test made.
  void OnTestEnd(const testing::TestInfo &) override { m_state.reset(); }

private:
  std::unique_ptr<ProcessWideState> m_state;
};

}

ProcessWideState::ProcessWideState()
    : m_userDefaults(userDefaults()), m_cLocale(cLocale()), m_workingDirectory(QDir::currentPath()) {}

ProcessWideState::~ProcessWideState() {
  restoreUserDefaults(m_userDefaults);
  if (QLocale() != m_locale) {
    QLocale::setDefault(m_locale);
  }
  if (cLocale() != m_cLocale) {
    std::setlocale(LC_ALL, m_cLocale.c_str());
  }
  QDir::setCurrent(m_workingDirectory);
}

void ProcessWideState::guardEveryTest() { testing::UnitTest::GetInstance()->listeners().Append(new GuardEachTest); }
