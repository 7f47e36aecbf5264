// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkSuiteFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Checks the file helpers through which the suite's records are kept private to one user. Folders
// must end up with mode 0700 and files with 0600, writes must replace the old content as a whole,
// and reads must refuse what is not a plain, owned file of limited size. modeOf() asks lstat for
// the mode, so a link would be described itself and not followed.
mode_t modeOf(const QString &path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  // Drops the file type bits, which would spoil a comparison with 0600 or 0700.
  return st.st_mode & 0777;
}
} // namespace

TEST(VelkSuiteFiles_folder, createdAndNarrowedToTheUser) {
  QTemporaryDir root;
  const QString suite = root.filePath(QStringLiteral("Quorvane/SuiteTelemetry"));
  ASSERT_TRUE(VelkSuiteFiles::ensurePrivateDirectory(suite));
  EXPECT_EQ(modeOf(suite), 0700u);
  // The parent made on the way gets the same narrow mode as the folder asked for.
  EXPECT_EQ(modeOf(root.filePath(QStringLiteral("Quorvane"))), 0700u);
  ::chmod(QFile::encodeName(suite).constData(), 0777);
  // An existing folder that was opened up is narrowed again, not just accepted.
  ASSERT_TRUE(VelkSuiteFiles::ensurePrivateDirectory(suite));
  EXPECT_EQ(modeOf(suite), 0700u);

  // A link planted where the folder belongs is not taken as the folder.
  const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
  QDir().mkpath(elsewhere);
  const QString planted = root.filePath(QStringLiteral("planted"));
  ASSERT_TRUE(QFile::link(elsewhere, planted));
  EXPECT_FALSE(VelkSuiteFiles::ensurePrivateDirectory(planted));
}

TEST(VelkSuiteFiles_write, atomicPrivateAndNoTemporaryLeftBehind) {
  QTemporaryDir root;
  const QString path = root.filePath(QStringLiteral("velkmemory-live.json"));
  ASSERT_TRUE(VelkSuiteFiles::writeAtomically(path, "{\"a\":1}"));
  ASSERT_TRUE(VelkSuiteFiles::writeAtomically(path, "{\"a\":2}"));
  EXPECT_EQ(VelkSuiteFiles::readOwnedFile(path), QByteArray("{\"a\":2}"));
  EXPECT_EQ(modeOf(path), 0600u);
  // Hidden files are listed as well, so a leftover temporary file with a leading dot would show
  // up.
  EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("velkmemory-live.json")});
  // Writing does not create a missing parent folder, so callers need ensurePrivateDirectory()
  // first.
  EXPECT_FALSE(VelkSuiteFiles::writeAtomically(root.filePath(QStringLiteral("missing/x.json")), "{}"));
}

TEST(VelkSuiteFiles_read, refusesLinksOtherKindsAndOversizedFiles) {
  QTemporaryDir root;
  const QString real = root.filePath(QStringLiteral("real.json"));
  ASSERT_TRUE(VelkSuiteFiles::writeAtomically(real, "{}"));
  const QString link = root.filePath(QStringLiteral("link.json"));
  ASSERT_TRUE(QFile::link(real, link));
  EXPECT_TRUE(VelkSuiteFiles::readOwnedFile(real));
  EXPECT_FALSE(VelkSuiteFiles::readOwnedFile(link));
  EXPECT_FALSE(VelkSuiteFiles::readOwnedFile(root.path()));
  EXPECT_FALSE(VelkSuiteFiles::readOwnedFile(root.filePath(QStringLiteral("missing.json"))));
  const QString fifo = root.filePath(QStringLiteral("fifo.json"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // An ordinary open of a pipe without a writer blocks, so a reader that tried it would hang this
  // test.
  EXPECT_FALSE(VelkSuiteFiles::readOwnedFile(fifo));
  const QString big = root.filePath(QStringLiteral("big.json"));
  // One byte over the default limit is refused; the same file passes when the limit is raised to
  // exactly its size, so the limit itself is allowed.
  ASSERT_TRUE(VelkSuiteFiles::writeAtomically(big, QByteArray(VelkSuiteFiles::maxFileBytes + 1, ' ')));
  EXPECT_FALSE(VelkSuiteFiles::readOwnedFile(big));
  EXPECT_TRUE(VelkSuiteFiles::readOwnedFile(big, VelkSuiteFiles::maxFileBytes + 1));
}

TEST(VelkSuiteFiles_read, refusesAFileOfAnotherUser) {
  // Changing the owner needs root, so the case is skipped for ordinary users.
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a file away needs root";
  QTemporaryDir root;
  const QString path = root.filePath(QStringLiteral("foreign.json"));
  ASSERT_TRUE(VelkSuiteFiles::writeAtomically(path, "{}"));
  ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
  EXPECT_FALSE(VelkSuiteFiles::readOwnedFile(path));
}
