// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFFileAccess.h"
#include "base/UDFSystemErrorWording.h"
#include "core/container/limits.h"
#include "tests/support/UnwrittenPipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks file writing and reading against a real temporary folder, looking at the result with
// plain system calls and Qt rather than through the code under test. The write tests cover modes,
// links, missing folders and clean-up of temporaries. The failure tests expect the system's own
// error text, the old target untouched and no `.part` file left. Cases that need another user or a
// resource limit run in a forked child, which reports back through its exit code alone. The read
// tests cover size limits and paths that are not regular files.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

// A file that cannot be opened gives a marker text, so it cannot pass for an empty file in a
// comparison.
QByteArray readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// `lstat` does not follow links, so callers pass the real file's path. The mask drops the file
// type and keeps the permission, setuid, setgid and sticky bits.
mode_t modeOf(const QString &path) {
  struct stat info {};
  ::lstat(QFile::encodeName(path).constData(), &info);
  return info.st_mode & 07777;
}

// Temporaries start with a dot, so without `QDir::Hidden` the list would be empty even when some
// were left. Subfolders are not searched.
QStringList leftovers(const QString &folder) {
  return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Runs `body` in a forked child, so that process-wide settings (user, resource limits,
// signals) stay there; returns the child's exit code.
int runInChild(const std::function<int()> &body) {
  const pid_t pid = ::fork();
  // `_exit` skips destructors and exit handlers, so the child neither deletes the parent's
  // temporary folder nor goes on to run further tests.
  if (pid == 0) {
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which no body returns, so a crash is told apart from a
  // wrong result.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The umask belongs to the whole process: it is fixed at 022 so that new files have a predictable
// mode (0666 without 022 is 0644), and put back after each test.
class FileAccessTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_previousUmask = ::umask(022);
  }
  void TearDown() override { ::umask(m_previousUmask); }
  QString path(const QString &name) const { return m_dir.filePath(name); }

  QTemporaryDir m_dir;
  mode_t m_previousUmask = 0;
};

using FileAccess_write = FileAccessTest;
using FileAccess_failedWrite = FileAccessTest;
using FileAccess_read = FileAccessTest;

TEST_F(FileAccess_write, createsMissingFoldersAndLeavesNoTemporaryFile) {
  const QString target = path(QStringLiteral("a/b/c/belge.udf"));
  EXPECT_EQ(UDFFileAccess::writeAtomically(target, "new bytes"), std::nullopt);
  EXPECT_EQ(readFile(target), "new bytes");
  EXPECT_EQ(modeOf(target), 0644u) << "a new file follows the umask";
  EXPECT_TRUE(leftovers(path(QStringLiteral("a/b/c"))).isEmpty());
}

TEST_F(FileAccess_write, replacedFileKeepsItsMode) {
  // Apart from 0644, so that a mode kept is told from one newly made under the umask. 0444 shows
  // that the target itself need not be writable.
  const mode_t modes[] = {0600, 0640, 0755, 0444, 0604};
  for (const mode_t mode : modes) {
    // The mode in octal names the file, as in `doc-600.udf`. With one shared file, the 0444 round
    // would keep an ordinary user from preparing the next.
    const QString target = path(QStringLiteral("doc-%1.udf").arg(mode, 0, 8));
    writeFile(target, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode), 0);
    EXPECT_EQ(UDFFileAccess::writeAtomically(target, "new"), std::nullopt) << std::oct << mode;
    EXPECT_EQ(readFile(target), "new") << std::oct << mode;
    EXPECT_EQ(modeOf(target), mode) << std::oct << mode;
  }
  EXPECT_TRUE(leftovers(m_dir.path()).isEmpty());
}

TEST_F(FileAccess_write, symbolicLinksAreFollowedAndKept) {
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("real")));
  const QString real = path(QStringLiteral("real/doc.udf"));
  writeFile(real, "old");
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
  // link2 -> link -> real/doc.udf, relative links.
  ASSERT_EQ(::symlink("real/doc.udf", QFile::encodeName(path(QStringLiteral("link"))).constData()), 0);
  ASSERT_EQ(::symlink("link", QFile::encodeName(path(QStringLiteral("link2"))).constData()), 0);

  EXPECT_EQ(UDFFileAccess::writeAtomically(path(QStringLiteral("link2")), "through links"), std::nullopt);
  EXPECT_TRUE(QFileInfo(path(QStringLiteral("link2"))).isSymLink());
  EXPECT_TRUE(QFileInfo(path(QStringLiteral("link"))).isSymLink());
  EXPECT_EQ(readFile(real), "through links");
  EXPECT_EQ(modeOf(real), 0600u);
  // Both folders are searched, since a temporary could lie beside the real file or beside the
  // links.
  EXPECT_TRUE(leftovers(path(QStringLiteral("real"))).isEmpty());
  EXPECT_TRUE(leftovers(m_dir.path()).isEmpty());

  // A dangling link: the file it names is created, the link stays.
  ASSERT_EQ(::symlink("real/new.udf", QFile::encodeName(path(QStringLiteral("dangling"))).constData()), 0);
  EXPECT_EQ(UDFFileAccess::writeAtomically(path(QStringLiteral("dangling")), "created"), std::nullopt);
  EXPECT_TRUE(QFileInfo(path(QStringLiteral("dangling"))).isSymLink());
  EXPECT_EQ(readFile(path(QStringLiteral("real/new.udf"))), "created");
}

TEST_F(FileAccess_failedWrite, targetStaysAndNoTemporaryFileIsLeft) {
  writeFile(path(QStringLiteral("plain")), "a file, not a folder");
  ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("folder.udf/inside")));
  // Two links that name each other: resolving either never reaches a file, which the system
  // reports as ELOOP.
  ASSERT_EQ(::symlink("loop-b", QFile::encodeName(path(QStringLiteral("loop-a"))).constData()), 0);
  ASSERT_EQ(::symlink("loop-a", QFile::encodeName(path(QStringLiteral("loop-b"))).constData()), 0);
  const struct {
    const char *target;
    int error;
  } cases[] = {
      {"plain/sub/doc.udf", ENOTDIR}, // the folder cannot be created
      {"folder.udf", EISDIR},         // a folder cannot be replaced by a file
      {"loop-a", ELOOP},
  };
  for (const auto &c : cases) {
    const auto failure = UDFFileAccess::writeAtomically(path(QString::fromLatin1(c.target)), "new");
    EXPECT_EQ(failure, qt_error_string(c.error)) << c.target;
  }
  EXPECT_EQ(readFile(path(QStringLiteral("plain"))), "a file, not a folder");
  EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.udf/inside"))).isDir());
  EXPECT_TRUE(leftovers(m_dir.path()).isEmpty());
}

// The temporary folder is opened to 0755 first, because `QTemporaryDir` makes it for its owner
// only and the unprivileged child could not reach `ro` inside it.
TEST_F(FileAccess_failedWrite, readOnlyFolder) {
  // Root passes every permission check, so the write runs as an unprivileged user.
  ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("ro")));
  const QString folder = path(QStringLiteral("ro"));
  const QString target = path(QStringLiteral("ro/doc.udf"));
  writeFile(target, "old");
  // Writable by everyone, so that only the folder's mode can cause the refusal.
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0666), 0);
  // Without the write bit no entry can be made or renamed here. The bit is given back after the
  // child ends, or an ordinary user could not delete the folder's contents.
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  const int outcome = runInChild([&] {
    // The group goes first: once the user id is dropped, the process may no longer change its
    // group. Exit code 2 means the set-up failed, 1 that the write gave another outcome than
    // EACCES.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      return 2;
    }
    const auto failure = UDFFileAccess::writeAtomically(target, "new contents");
    return failure == qt_error_string(EACCES) ? 0 : 1;
  });
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(readFile(target), "old");
  EXPECT_TRUE(leftovers(folder).isEmpty());
}

TEST_F(FileAccess_failedWrite, fileSizeLimitMidWrite) {
  const QString target = path(QStringLiteral("doc.udf"));
  writeFile(target, "old");
  const int outcome = runInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN); // report EFBIG instead of ending the process
    // Lower than the 5000 bytes written below, so the write breaks off after it has begun. The
    // hard limit is lowered too, which an ordinary process cannot undo; the child keeps this away
    // from later tests.
    const rlimit limit{1000, 1000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      return 2;
    }
    const auto failure = UDFFileAccess::writeAtomically(target, QByteArray(5000, 'x'));
    return failure == qt_error_string(EFBIG) ? 0 : 1;
  });
  EXPECT_EQ(outcome, 0);
  EXPECT_EQ(readFile(target), "old");
  EXPECT_TRUE(leftovers(m_dir.path()).isEmpty());
}

// A writer killed before naming its file leaves the temporary; the next writer in the folder
// removes it, unless a live writer still holds it locked.
TEST_F(FileAccess_write, freeNameWritesRemoveTemporariesOfKilledWriters) {
  // The name form that clean-up recognises: the prefix, an upper-case UUID without braces, and
  // `.part`.
  const auto temporary = [&] {
    return path(QStringLiteral(".velkudf-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                QStringLiteral(".part"));
  };
  const QString stale = temporary();
  const QString live = temporary();
  // Same prefix and ending but no UUID between them, so it counts as someone else's file and must
  // survive both writes.
  const QString lookAlike = path(QStringLiteral(".velkudf-kopya.part"));
  for (const QString &file : {stale, live, lookAlike}) {
    writeFile(file, "half");
  }
  // `flock` locks belong to the open file description, so this descriptor stands for another live
  // writer even within one process. A read-only descriptor is enough for an exclusive lock.
  const int liveFd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(liveFd, 0);
  ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);

  const auto nameFor = [](int attempt) { return QStringLiteral("belge-%1.txt").arg(attempt); };
  ASSERT_TRUE(UDFFileAccess::writeUnderFreeName(m_dir.path(), nameFor, "bir"));
  EXPECT_FALSE(QFile::exists(stale));
  EXPECT_TRUE(QFile::exists(live));
  EXPECT_TRUE(QFile::exists(lookAlike));

  ::close(liveFd);
  // Closing the descriptor released the lock, so this write may remove `live` as well.
  // `belge-1.txt` is taken by the first write, which leaves `belge-2.txt`.
  const auto second = UDFFileAccess::writeUnderFreeName(m_dir.path(), nameFor, "iki");
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, path(QStringLiteral("belge-2.txt")));
  EXPECT_EQ(leftovers(m_dir.path()), QStringList{QStringLiteral(".velkudf-kopya.part")});
}

TEST_F(FileAccess_read, boundedWholeFileReads) {
  writeFile(path(QStringLiteral("ten")), "0123456789");
  writeFile(path(QStringLiteral("empty")), "");
  ASSERT_TRUE(QFile::link(path(QStringLiteral("ten")), path(QStringLiteral("link"))));
  const UnwrittenPipe pipe(path(QStringLiteral("boru.udf")));
  // The refusal names the limit that was passed in, not the file's size.
  const QString nineBytes = QStringLiteral("dosya çok büyük (sınır 9 bayt)");
  // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9, and an empty file
  // passes with 0. `bytes` decides which branch a row takes; `error` is read only for rows without
  // it.
  const struct {
    QString path;
    qint64 limit;
    std::optional<QByteArray> bytes;
    QString error;
  } cases[] = {
      {path(QStringLiteral("ten")), 10, QByteArray("0123456789"), {}},
      {path(QStringLiteral("ten")), 9, std::nullopt, nineBytes},
      {path(QStringLiteral("empty")), 0, QByteArray(), {}},
      {path(QStringLiteral("missing")), 10, std::nullopt, qt_error_string(ENOENT)},
      {path(QStringLiteral("link")), 10, QByteArray("0123456789"), {}},
      {m_dir.path(), 10, std::nullopt, qt_error_string(EISDIR)},
      // Neither a pipe that no one writes to nor a device without end is waited on or read.
      {pipe.path(), 10, std::nullopt, UDFSystemErrorWording::notARegularFile()},
      {QStringLiteral("/dev/zero"), 2048, std::nullopt, UDFSystemErrorWording::notARegularFile()},
  };
  for (const auto &c : cases) {
    const auto result = UDFFileAccess::readAll(c.path, c.limit);
    // Asked about the same path without a limit, so for `ten` with limit 9 it finds no obstacle
    // while `readAll` refuses.
    const std::optional<QString> refusal = UDFFileAccess::whyUnreadable(c.path);
    if (c.bytes) {
      ASSERT_TRUE(result) << c.path.toStdString() << ": " << result.error().toStdString();
      EXPECT_EQ(*result, *c.bytes);
      EXPECT_EQ(refusal, std::nullopt) << c.path.toStdString();
    } else {
      ASSERT_FALSE(result) << c.path.toStdString();
      EXPECT_EQ(result.error(), c.error) << c.path.toStdString();
      // The size is readAll's to judge; everything else is said before the file is opened.
      EXPECT_EQ(refusal, c.error == nineBytes ? std::nullopt : std::optional(c.error)) << c.path.toStdString();
    }
  }
  EXPECT_EQ(UDFSystemErrorWording::inTurkish(UDFSystemErrorWording::notARegularFile()), QStringLiteral("Normal bir dosya değil"));
}

TEST_F(FileAccess_read, documentSizeLimitRefusesBeforeReading) {
  // A sparse file: past the limit without holding the bytes on disk or in memory.
  const QString big = path(QStringLiteral("big.udf"));
  writeFile(big, "");
  // Extending with `truncate` leaves a hole, and one byte past the limit is the smallest size that
  // must be refused.
  ASSERT_EQ(::truncate(QFile::encodeName(big).constData(), UDFLimits::kMaxDocumentFileSize + 1), 0);
  const auto result = UDFFileAccess::readAll(big, UDFLimits::kMaxDocumentFileSize);
  ASSERT_FALSE(result);
  // A large limit is worded in MB, where the small one above is given in bytes.
  EXPECT_EQ(result.error(), QStringLiteral("dosya çok büyük (sınır 300 MB)"));
}

}
