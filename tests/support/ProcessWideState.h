// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLocale>
#include <QMap>
#include <QString>
#include <QVariant>

#include <string>

// What a test can change for the whole of its process and leave to the tests after it: the user
// defaults (the interface language is one, a window's saved frame another), Qt's default locale,
// the C library's locale and the working directory (a test that moved into its temporary folder
// would leave the next one in a folder since removed, resolving relative paths against nothing).
// Taken when made and put back when it goes, so that a test binary run whole, in any order,
// gives each test the process that a run of that test alone would.
// The back-end table is not here: tests replace it only through InstalledBackEnds, and writing
// it again while a worker of the last test may still read it would race.
class ProcessWideState {
public:
  ProcessWideState();
  ~ProcessWideState();
  ProcessWideState(const ProcessWideState &) = delete;
  ProcessWideState &operator=(const ProcessWideState &) = delete;

  // Puts one around every test of the run; call after testing::InitGoogleTest, in programs whose
  // user defaults lie in a folder of their own.
  static void guardEveryTest();

private:
  QMap<QString, QVariant> m_userDefaults;
  QLocale m_locale;
  std::string m_cLocale;
  QString m_workingDirectory;
};
