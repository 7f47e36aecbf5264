// SPDX-License-Identifier: LicenseRef-Proprietary
// Followed files that another program keeps writing are told all the same: the changes wait for a
// pause, but not past the bound, however steadily they come.
#include "app/studio/UDFWatchedFiles.h"
#include "tests/core/folders/FolderTestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

TEST(UDFWatchedFiles, aFileThatKeepsChangingIsToldWithinTheBound) {
  CaseFolder folder;
  const QString steady = folder.write(QStringLiteral("surekli-yazilan.udf"), QByteArray("0"));
  UDFWatchedFiles watched;
  watched.follow({steady});
  QSignalSpy told(&watched, &UDFWatchedFiles::changed);

  // Written in place far more often than the changes settle, until the file has been told three
  // times or for long past the bound three times over.
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    for (int count = 1; writing; ++count) {
      QFile file(steady);
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(QByteArray::number(count));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(UDFWatchedFiles::kSettleMs / 5));
    }
  });
  const bool toldWhileWritten = QTest::qWaitFor([&] { return told.count() >= 3; }, 8 * UDFWatchedFiles::kAtLatestMs);
  writing = false;
  writer.join();

  EXPECT_TRUE(toldWhileWritten) << "told " << told.count() << " times while the file kept changing";
  for (const QList<QVariant> &each : told) {
    EXPECT_EQ(each.at(0).toStringList(), QStringList{steady});
  }
}
