// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/kit/Localization/StoreSupport.h"

#include "kit/Localization/VelkLocalizationStore.h"

#include <QDir>
#include <QFile>

// Prepares the disk around store tests: a test stops at once without a valid temporary root, and
// the shared folder is removed on both sides so that no catalogue leaks into the next test.
void StoreTest::SetUp() {
  ASSERT_TRUE(m_root.isValid());
  QDir(VelkLocalizationStore::sharedSuiteLocalizationsDirectory()).removeRecursively();
}

void StoreTest::TearDown() { QDir(VelkLocalizationStore::sharedSuiteLocalizationsDirectory()).removeRecursively(); }

void StoreTest::write(const QString &folder, const QString &name, const QByteArray &bytes) {
  // A failed ASSERT only returns from this helper; the calling test carries on.
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile file(folder + u'/' + name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}
