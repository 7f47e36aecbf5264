// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkAppLogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Captures both texts by value, so the provider stays usable after the arguments are gone. Loggers
// built with the defaults stamp their records 2.4.1 and 241.
VelkAppLogger::VersionProvider fixedVersion(const QString &version = QStringLiteral("2.4.1"),
                                            const QString &build = QStringLiteral("241")) {
  return [version, build] { return VelkAppVersion{version, build}; };
}

// A file that cannot be opened gives the same empty array as an empty one, so a missing log shows
// up as a failed content check in the test.
QByteArray readAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Has to return void, because ASSERT_TRUE leaves the function with a plain return. A failed open
// ends only this helper: the failure is recorded and the calling test goes on. The file is flushed
// and closed on return, before the logger looks at it.
void writeAll(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// Splitting "a\nb\n" gives "a", "b" and an empty last piece; removing the empty pieces leaves one
// element per record.
QList<QByteArray> nonEmptyLines(const QByteArray &bytes) {
  QList<QByteArray> lines = bytes.split('\n');
  lines.removeAll(QByteArray());
  return lines;
}

// The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type: a
// regular file stored as 0100600 gives 0600.
mode_t modeOf(const QString &path) {
  struct stat info {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
  return info.st_mode & 07777;
}

// Each test gets a temporary root of its own, removed with the fixture. The log folder lies two
// levels below it and does not exist at first, so a logger has to create both levels, and a test
// that plants files has to call mkpath before.
class Logger_files : public testing::Test {
protected:
  QTemporaryDir root;
  QString logDir() const { return root.path() + QStringLiteral("/nested/logs"); }
  // The default limit of 1048576 bytes is far above what the tests using it write, so they see no
  // rotation. The logger is built directly in the caller's variable, so it need not be movable.
  VelkAppLogger make(std::uint64_t maxBytes = 1 << 20, std::int64_t maxRotated = 5) {
    return VelkAppLogger(QStringLiteral("Test App"), logDir(), maxBytes, maxRotated, fixedVersion());
  }
};

// A well-formed record line with the given level and message.
QByteArray recordLine(const QString &level, const QString &message) {
  // The level must be a name that fromRawValue knows, since the result is dereferenced at once.
  // Id, time and version are fixed so that tests can compare whole export lines. The line comes
  // without a line feed; callers add it.
  return VelkLogEntry{QStringLiteral("11111111-2222-3333-4444-555555555555"),
                      QStringLiteral("2026-01-02T03:04:05.006Z"),
                      *VelkLogLevels::fromRawValue(level),
                      QStringLiteral("cat"),
                      message,
                      QStringLiteral("1.0.0"),
                      QStringLiteral("100")}
      .toJsonLine();
}

}

TEST(Logger_limits, areClampedToTheirFloors) {
  struct Case {
    std::uint64_t bytes;
    std::int64_t rotated;
    std::uint64_t expectedBytes;
    std::int64_t expectedRotated;
  };
  // The floors are 4096 bytes and one rotated file: 100 is raised to 4096, and 0 and -3 both
  // become 1. The values 4096 and 4097 sit on and just above the floor and pass unchanged.
  const Case cases[] = {{100, 0, 4096, 1}, {4096, -3, 4096, 1}, {4097, 1, 4097, 1}, {2097152, 2, 2097152, 2}};
  for (const Case &c : cases) {
    const VelkAppLogger logger(QStringLiteral("X"), QStringLiteral("/nonexistent"), c.bytes, c.rotated, fixedVersion());
    EXPECT_EQ(logger.maxFileBytes(), c.expectedBytes);
    EXPECT_EQ(logger.maxRotatedFiles(), c.expectedRotated);
  }
}

// The rotation number goes behind the whole file name, after ".log", so all files of one logger
// share a prefix.
TEST(Logger_paths, slugLowersAndHyphenatesTheName) {
  const VelkAppLogger logger(QStringLiteral("Velk UDF Studio"), QStringLiteral("/tmp/x"), 0, 0, fixedVersion());
  EXPECT_EQ(logger.currentLogFilePath(), QStringLiteral("/tmp/x/velk-udf-studio.log"));
  EXPECT_EQ(logger.rotatedFilePath(3), QStringLiteral("/tmp/x/velk-udf-studio.log.3"));
}

// The folder may appear only once a record is logged; building a logger must leave the disk as it
// was.
TEST(Logger_construction, touchesNoFile) {
  QTemporaryDir root;
  const VelkAppLogger logger(QStringLiteral("A"), root.path() + QStringLiteral("/logs"), 0, 0, fixedVersion());
  EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/logs")));
}

TEST(Logger_shared, firstRegistrationWinsAndNamesAreCaseSensitive) {
  QTemporaryDir data;
  // The default log folder is derived from this variable, so it has to be set before the loggers
  // are asked for; otherwise the paths expected below would not lie in the temporary folder.
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
  const auto first = VelkAppLogger::shared(QStringLiteral("SharedProbe"),
                                           fixedVersion(QStringLiteral("9.9.9"), QStringLiteral("999")));
  const auto again = VelkAppLogger::shared(QStringLiteral("SharedProbe"),
                                           fixedVersion(QStringLiteral("0.0.1"), QStringLiteral("1")));
  // Differs from the first name only in case and gets a logger of its own.
  const auto other = VelkAppLogger::shared(QStringLiteral("sharedprobe"));
  EXPECT_EQ(first.get(), again.get());
  EXPECT_NE(first.get(), other.get());
  EXPECT_EQ(first->logDirectoryPath(), data.path() + QStringLiteral("/Quorvane/SharedProbe/logs"));
  EXPECT_EQ(other->logDirectoryPath(), data.path() + QStringLiteral("/Quorvane/sharedprobe/logs"));
  // The file name is lowercased and so equal for both loggers. Only the folder, which keeps the
  // case of the name, separates the two logs.
  EXPECT_EQ(QFileInfo(first->currentLogFilePath()).fileName(), QFileInfo(other->currentLogFilePath()).fileName());
  EXPECT_EQ(first->maxFileBytes(), 2097152u);
  EXPECT_EQ(first->maxRotatedFiles(), 5);

  // Written through the second handle and read through the first, which works because both are the
  // same logger.
  again->info(QStringLiteral("hello"), QStringLiteral("probe"));
  const QList<VelkLogEntry> entries = first->recentEntries(5, VelkLogLevel::debug);
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].version, QStringLiteral("9.9.9")); // the second provider was ignored
  EXPECT_EQ(entries[0].build, QStringLiteral("999"));
  first->clear();
  other->clear();
}

// Every thread writes only its own slot of a vector that has its full size beforehand, so the test
// needs no lock. The pointers are compared after all joins, and slot 0 stands for the one logger
// they must share.
TEST(Logger_shared, concurrentFirstRequestsGetOneLogger) {
  std::vector<std::shared_ptr<VelkAppLogger>> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The index is captured by value because the loop changes it while the threads run.
    threads.emplace_back([&seen, i] { seen[i] = VelkAppLogger::shared(QStringLiteral("RaceProbe"), fixedVersion()); });
  }
  for (std::thread &thread : threads) {
    thread.join();
  }
  for (const auto &logger : seen) {
    EXPECT_EQ(logger.get(), seen[0].get());
  }
}

TEST(Logger_shared, defaultProviderStampsTheBuildVersion) {
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
  const auto logger = VelkAppLogger::shared(QStringLiteral("DefaultVersionProbe"));
  logger->warn(QStringLiteral("m"), QStringLiteral("c"));
  const QList<VelkLogEntry> entries = logger->recentEntries(1, VelkLogLevel::debug);
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].version, QStringLiteral("1.1.1"));
  EXPECT_EQ(entries[0].build, QStringLiteral("111"));
  logger->clear();
}

TEST_F(Logger_files, recordLineHasSortedKeysAndStandardForms) {
  VelkAppLogger logger = make();
  // Mind the order of arguments: log takes the category before the message, while info, warn,
  // error and debug take the message first.
  logger.log(VelkLogLevel::warn, QStringLiteral("io/export"), QStringLiteral("saved to /tmp/ü.udf token=abcdef"));
  const QByteArray bytes = readAll(logger.currentLogFilePath());
  ASSERT_TRUE(bytes.endsWith('\n'));
  ASSERT_EQ(bytes.count('\n'), 1);
  const QByteArray line = bytes.chopped(1);

  // The keys must come in alphabetical order with no spaces between them. Slashes are written as
  // \/ in category and message, the id is in upper-case hex, and the time is UTC with exactly
  // three decimals. Only the value after "token=" is masked; the path before it stays.
  const QRegularExpression form(QStringLiteral(
      R"(^\{"build":"241","category":"io\\/export","id":"[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}",)"
      R"("level":"warn","message":"saved to \\/tmp\\/ü.udf token=\[REDACTED\]",)"
      R"("timestamp":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z","version":"2.4.1"\}$)"));
  EXPECT_TRUE(form.match(QString::fromUtf8(line)).hasMatch()) << line.toStdString();
  // C3 BC is ü in UTF-8. It is looked for in the raw bytes, since the pattern above runs on
  // decoded text.
  EXPECT_TRUE(line.contains("\xC3\xBC")) << "non-ASCII text is written as UTF-8, not escaped";
}

// The same text goes in as message and as category. The message loses its value, the category
// comes back word for word, so callers must not put secrets there.
TEST_F(Logger_files, categoryIsNeverMasked) {
  VelkAppLogger logger = make();
  logger.info(QStringLiteral("password=hunter2"), QStringLiteral("password=hunter2"));
  const QList<VelkLogEntry> entries = logger.recentEntries(1, VelkLogLevel::debug);
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].category, QStringLiteral("password=hunter2"));
  EXPECT_EQ(entries[0].message, QStringLiteral("password=[REDACTED]"));
}

TEST_F(Logger_files, entryRoundTripsThroughTheFile) {
  VelkAppLogger logger = make();
  // Holds characters that JSON must escape, among them a control character without a short form
  // (bell), and a slash, which is escaped on writing and must come back plain.
  const QString tricky = QStringLiteral("quote \" backslash \\ tab \t newline \n bell \a slash / done");
  logger.error(tricky, QStringLiteral("edge"));
  const QList<VelkLogEntry> entries = logger.recentEntries(1, VelkLogLevel::debug);
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].message, tricky);
  EXPECT_EQ(entries[0].level, VelkLogLevel::error);
  // Readers split the file at line feeds, so a raw one inside a message would break the record in
  // two.
  EXPECT_EQ(nonEmptyLines(readAll(logger.currentLogFilePath())).size(), 1) << "a line feed inside a message is escaped";
}

TEST_F(Logger_files, folderAndFilesAreOwnerOnly) {
  VelkAppLogger logger = make(4096, 2);
  logger.info(QStringLiteral("first"), QStringLiteral("perm"));
  EXPECT_EQ(modeOf(logDir()), 0700u);
  // The parent folder is also made by the logger and must be just as private as the log folder
  // itself.
  EXPECT_EQ(modeOf(root.path() + QStringLiteral("/nested")), 0700u);
  EXPECT_EQ(modeOf(logger.currentLogFilePath()), 0600u);
  // Rotated files keep the mode; a new current file after rotation is private too.
  writeAll(logger.currentLogFilePath(), QByteArray(4096, 'x'));
  // The current file now holds exactly 4096 bytes, the limit, so this record moves it away and
  // starts a new one.
  logger.info(QStringLiteral("second"), QStringLiteral("perm"));
  EXPECT_EQ(modeOf(logger.currentLogFilePath()), 0600u);
  // The two files are the current one and the first rotated one. Hidden files are listed too, so a
  // leftover with a leading dot would be counted.
  EXPECT_EQ(QDir(logDir()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file is left behind";
}

TEST_F(Logger_files, rotatesOnlyOnceTheLimitIsReached) {
  VelkAppLogger logger = make(4096, 2);
  // The planted files need the folder before the logger has written anything, and writeAll does
  // not create it.
  QDir().mkpath(logDir());
  writeAll(logger.rotatedFilePath(1), "old one\n");
  writeAll(logger.rotatedFilePath(2), "old two\n");

  // One byte below the limit: the record is appended and the file passes the limit.
  writeAll(logger.currentLogFilePath(), QByteArray(4095, 'a'));
  // The limit is compared with the size before the write, not with the size the record would lead
  // to: 4095 is below 4096, so nothing rotates and the file may end up larger than the limit.
  logger.info(QStringLiteral("appended"), QStringLiteral("rot"));
  EXPECT_TRUE(readAll(logger.currentLogFilePath()).startsWith(QByteArray(4095, 'a')));
  EXPECT_EQ(readAll(logger.rotatedFilePath(1)), QByteArray("old one\n"));

  // Exactly at the limit: the next record starts a new file.
  writeAll(logger.currentLogFilePath(), QByteArray(4096, 'b'));
  logger.info(QStringLiteral("fresh"), QStringLiteral("rot"));
  // The files move up one place: the current one becomes 1, the former 1 becomes 2, and "old two"
  // drops out because only two rotated files are kept.
  EXPECT_EQ(readAll(logger.rotatedFilePath(1)), QByteArray(4096, 'b'));
  EXPECT_EQ(readAll(logger.rotatedFilePath(2)), QByteArray("old one\n"));
  EXPECT_FALSE(QFileInfo::exists(logger.rotatedFilePath(3)));
  const QList<VelkLogEntry> entries = logger.recentEntries(10, VelkLogLevel::debug);
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].message, QStringLiteral("fresh"));
  EXPECT_EQ(nonEmptyLines(readAll(logger.currentLogFilePath())).size(), 1);
}

TEST_F(Logger_files, rotationKeepsAtMostTheConfiguredFiles) {
  VelkAppLogger logger = make(4096, 3);
  // 5000 characters are more than the limit of 4096 bytes, so every record after the first finds a
  // full file and rotates it.
  const QString filler = QString(5000, QLatin1Char('z')); // every record fills a file
  for (int i = 0; i < 8; ++i) {
    logger.info(filler + QString::number(i), QStringLiteral("rot"));
  }
  const QStringList files = QDir(logDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  EXPECT_EQ(files, (QStringList{QStringLiteral("test-app.log"), QStringLiteral("test-app.log.1"),
                                QStringLiteral("test-app.log.2"), QStringLiteral("test-app.log.3")}));
  // Newest in the current file, then 1, 2, 3 going back.
  for (int n = 0; n <= 3; ++n) {
    // Eight records numbered 0 to 7 were written. The current file ends in 7, file 1 in 6, file 2
    // in 5 and file 3 in 4; records 0 to 3 are gone. Each file holds a single record, so its
    // trimmed content parses as one line.
    const QString path = n == 0 ? logger.currentLogFilePath() : logger.rotatedFilePath(n);
    const auto entry = VelkLogEntry::fromJsonLine(readAll(path).trimmed());
    ASSERT_TRUE(entry.has_value()) << path.toStdString();
    EXPECT_TRUE(entry->message.endsWith(QString::number(7 - n))) << path.toStdString();
  }
}

TEST_F(Logger_files, readersSkipBadLines) {
  VelkAppLogger logger = make();
  QDir().mkpath(logDir());
  QJsonObject noBuild = QJsonDocument::fromJson(recordLine(QStringLiteral("info"), QStringLiteral("x"))).object();
  noBuild.remove(QStringLiteral("build"));
  QJsonObject numericCategory = QJsonDocument::fromJson(recordLine(QStringLiteral("info"), QStringLiteral("x"))).object();
  numericCategory.insert(QStringLiteral("category"), 5);
  QByteArray upperLevel = recordLine(QStringLiteral("info"), QStringLiteral("x"));
  // Level names are matched with their case, so "INFO" makes the record invalid.
  upperLevel.replace("\"level\":\"info\"", "\"level\":\"INFO\"");
  // Good records stand at both ends with the bad lines between them, so a reader that stopped at
  // the first bad line would lose one. The bad ones are plain text, a missing key, an empty line,
  // a category of the wrong type, an unknown level and JSON that is no object.
  const QByteArray file = recordLine(QStringLiteral("info"), QStringLiteral("one")) + "\n" + "not json at all\n" +
                          QJsonDocument(noBuild).toJson(QJsonDocument::Compact) + "\n\n" +
                          QJsonDocument(numericCategory).toJson(QJsonDocument::Compact) + "\n" + upperLevel + "\n" + "[1,2]\n" +
                          recordLine(QStringLiteral("error"), QStringLiteral("two")) + "\n";
  writeAll(logger.currentLogFilePath(), file);
  const QList<VelkLogEntry> entries = logger.recentEntries(50, VelkLogLevel::debug);
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].message, QStringLiteral("two"));
  EXPECT_EQ(entries[1].message, QStringLiteral("one"));
}

TEST_F(Logger_files, recentEntriesFilterByLevelAndLimit) {
  VelkAppLogger logger = make();
  for (VelkLogLevel level : VelkLogLevels::allCases) {
    logger.log(level, QStringLiteral("lvl"), VelkLogLevels::rawValue(level));
  }
  // Now the newest record has the lowest level, which tells apart filtering before and after the
  // limit is applied.
  logger.debug(QStringLiteral("late debug"), QStringLiteral("lvl"));
  struct Case {
    int limit;
    VelkLogLevel minimum;
    QStringList messages;
  };
  // Results come newest first, and the limit counts only records that pass the level. With limit 1
  // and minimum info the answer is "error", although "late debug" is newer. A limit of zero or
  // below gives nothing.
  const Case cases[] = {
      {10, VelkLogLevel::warn, {QStringLiteral("error"), QStringLiteral("warn")}},
      {10, VelkLogLevel::error, {QStringLiteral("error")}},
      {10, VelkLogLevel::info, {QStringLiteral("error"), QStringLiteral("warn"), QStringLiteral("info")}},
      {2, VelkLogLevel::debug, {QStringLiteral("late debug"), QStringLiteral("error")}},
      {1, VelkLogLevel::info, {QStringLiteral("error")}},
      {0, VelkLogLevel::debug, {}},
      {-4, VelkLogLevel::debug, {}},
  };
  for (const Case &c : cases) {
    QStringList got;
    for (const VelkLogEntry &entry : logger.recentEntries(c.limit, c.minimum)) {
      got.append(entry.message);
    }
    EXPECT_EQ(got, c.messages) << "limit " << c.limit << " minimum " << VelkLogLevels::rawValue(c.minimum).toStdString();
  }
}

TEST_F(Logger_files, recentEntriesReadOnlyTheCurrentFile) {
  VelkAppLogger logger = make();
  QDir().mkpath(logDir());
  // The record is valid and its level passes, so the empty result can only come from the file
  // being a rotated one.
  writeAll(logger.rotatedFilePath(1), recordLine(QStringLiteral("info"), QStringLiteral("rotated")) + "\n");
  EXPECT_TRUE(logger.recentEntries(10, VelkLogLevel::debug).isEmpty());
}

// The limit picks the newest records, and these are then put out oldest first, the reverse of
// recentEntries. With limit 1 only "second" remains, not "first one". Lines are joined by a line
// feed with none after the last.
TEST_F(Logger_files, exportLinesAreOldestFirst) {
  VelkAppLogger logger = make();
  QDir().mkpath(logDir());
  writeAll(logger.currentLogFilePath(), recordLine(QStringLiteral("info"), QStringLiteral("first one")) + "\n" +
                                            recordLine(QStringLiteral("debug"), QStringLiteral("skipped")) + "\n" +
                                            recordLine(QStringLiteral("error"), QStringLiteral("second")) + "\n");
  EXPECT_EQ(logger.exportPlainText(10, VelkLogLevel::info),
            QStringLiteral("[2026-01-02T03:04:05.006Z] [INFO] [v1.0.0#100] [cat] first one\n"
                           "[2026-01-02T03:04:05.006Z] [ERROR] [v1.0.0#100] [cat] second"));
  EXPECT_EQ(logger.exportPlainText(1, VelkLogLevel::debug),
            QStringLiteral("[2026-01-02T03:04:05.006Z] [ERROR] [v1.0.0#100] [cat] second"));
}

// A log that was never written and a file of zero bytes must look the same to the caller: an empty
// text, no failure.
TEST_F(Logger_files, exportOfMissingOrEmptyLogIsEmpty) {
  VelkAppLogger logger = make();
  EXPECT_EQ(logger.exportPlainText(250, VelkLogLevel::debug), QString());
  QDir().mkpath(logDir());
  writeAll(logger.currentLogFilePath(), "");
  EXPECT_EQ(logger.exportPlainText(250, VelkLogLevel::debug), QString());
}

TEST_F(Logger_files, clearRemovesEveryLogFile) {
  VelkAppLogger logger = make(4096, 2);
  logger.info(QStringLiteral("a"), QStringLiteral("c"));
  writeAll(logger.rotatedFilePath(1), "x\n");
  writeAll(logger.rotatedFilePath(2), "y\n");
  // Lies in the log folder but does not carry the logger's file name, so clear must leave it
  // alone.
  writeAll(logDir() + QStringLiteral("/unrelated.txt"), "keep\n");
  logger.clear();
  EXPECT_EQ(QDir(logDir()).entryList(QDir::Files), QStringList{QStringLiteral("unrelated.txt")});
  logger.clear(); // nothing left to delete: still fine
  // Clearing does not retire the logger: the next record creates the file again.
  logger.info(QStringLiteral("after"), QStringLiteral("c"));
  EXPECT_EQ(nonEmptyLines(readAll(logger.currentLogFilePath())).size(), 1);
}

TEST_F(Logger_files, unwritableFolderReportsOnStandardError) {
  QDir().mkpath(root.path() + QStringLiteral("/nested"));
  // A plain file in place of the folder makes creating it fail even for a user whom permission
  // bits would not stop.
  writeAll(logDir(), "a file where the folder should be");
  VelkAppLogger logger = make();
  testing::internal::CaptureStderr();
  logger.info(QStringLiteral("one"), QStringLiteral("c"));
  logger.error(QStringLiteral("two"), QStringLiteral("c"));
  const std::string errors = testing::internal::GetCapturedStderr();
  const QStringList lines = QString::fromStdString(errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // One line per lost record: a failed write is reported each time and does not silence later
  // ones.
  ASSERT_EQ(lines.size(), 2) << errors;
  for (const QString &line : lines) {
    EXPECT_TRUE(line.startsWith(QStringLiteral("[VelkAppLogger:Test App] write failed: "))) << line.toStdString();
    // Some reason has to follow the prefix; its wording is left open because it depends on the
    // system.
    EXPECT_GT(line.size(), QStringLiteral("[VelkAppLogger:Test App] write failed: ").size());
  }
  EXPECT_TRUE(logger.recentEntries(5, VelkLogLevel::debug).isEmpty());
}

TEST_F(Logger_files, throwingVersionProviderNeverReachesTheCaller) {
  // The return type must be spelled out: the body only throws, so it would be deduced as void and
  // not fit a version provider. The provider is called while a record is written, so its exception
  // ends up in the same report as a failed write.
  VelkAppLogger logger(QStringLiteral("Test App"), logDir(), 0, 0,
                       []() -> VelkAppVersion { throw std::runtime_error("no version"); });
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(logger.info(QStringLiteral("m"), QStringLiteral("c")));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("[VelkAppLogger:Test App] write failed: "), std::string::npos);
}

TEST_F(Logger_files, concurrentWritersNeverInterleaveLines) {
  // 50 rotated files of at least 4096 bytes hold over 200000 bytes, more than 560 for each of the
  // 360 records. None is dropped by rotation, so the count at the end can be exact, while the
  // small limit still makes threads meet during rotation.
  VelkAppLogger logger = make(4096, 50);
  constexpr int threadCount = 6;
  constexpr int perThread = 60;
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t) {
    threads.emplace_back([&logger, t] {
      for (int i = 0; i < perThread; ++i) {
        logger.info(QStringLiteral("thread %1 record %2").arg(t).arg(i), QStringLiteral("race"));
      }
    });
  }
  for (std::thread &thread : threads) {
    thread.join();
  }
  int records = 0;
  const QStringList files = QDir(logDir()).entryList(QDir::Files | QDir::Hidden);
  for (const QString &name : files) {
    for (const QByteArray &line : nonEmptyLines(readAll(logDir() + QLatin1Char('/') + name))) {
      // Mixed lines would fail to parse here, and a lost or doubled record would show in the count
      // below.
      EXPECT_TRUE(VelkLogEntry::fromJsonLine(line).has_value()) << line.toStdString();
      ++records;
    }
  }
  EXPECT_EQ(records, threadCount * perThread);
}
