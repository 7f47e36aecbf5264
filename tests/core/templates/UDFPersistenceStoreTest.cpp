// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFPersistenceStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

// Exercises the store that keeps settings.json and recents.json in one folder, mostly by writing
// through one store and reading the files or a second store. Saves are queued, so a test calls
// waitForPendingWrites or destroys the store before it looks at the disk. Settings are decoded
// leniently, with defaults for what is absent, while one bad entry empties the whole recents list.
// Other tests cover the folder's place and permissions, the limit of thirty entries and the date
// format.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  // ASSERT_TRUE returns from this helper alone; the calling test records the failure but goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

// A file that cannot be opened reads as empty, so callers cannot tell a missing file from an empty
// one.
QByteArray readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Masks off the file type, so a regular file with mode 0100600 gives 0600. A path that cannot be
// examined gives 0, which matches none of the expected modes.
mode_t modeOf(const QString &path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Font, size and zoom differ from the defaults (Arial, 13.5 and 150 against Times New Roman, 12
// and 100), so a load that fell back to defaults cannot pass for a successful one.
UDFAppSettings customSettings() { return {QStringLiteral("Arial"), 13.5, 150, true, false, false}; }

// seconds counts from the start of 2001 in UTC. The path need not exist to be saved, but
// loadRecents returns only entries whose path does.
UDFRecentDocumentEntry entryFor(const QString &path, double seconds = 0.0) {
  return {path, QFileInfo(path).fileName(), UDFRecentDocumentEntry::fromSecondsSinceReferenceDate(seconds), true, 42, 1234};
}

// A complete recents.json object whose members a case may override or remove.
QJsonObject recentObject(const QString &path) {
  return QJsonObject{{"path", path},      {"displayName", "a.udf"}, {"lastOpenedAt", 0.5},
                     {"isSigned", false}, {"wordCount", 3},         {"fileSizeBytes", 10}};
}

}

TEST(PersistenceStore_settings, lenientDecodingOfTheFile) {
  const UDFAppSettings defaults = UDFAppSettings::defaults();
  UDFAppSettings zoom150 = defaults;
  zoom150.defaultZoomPercent = 150;
  UDFAppSettings integerSize = defaults;
  integerSize.defaultFontSize = 14.0;
  struct Case {
    const char *name;
    QByteArray file;
    UDFAppSettings expected;
  };
  // Absent and null keys keep their own default, and a whole number is accepted for the font size.
  // A value of the wrong type discards the entire file: with zoom given as "150", the valid
  // "Arial" and true beside it are dropped too.
  const Case cases[] = {
      {"empty object", "{}", defaults},
      {"only zoom", R"({"defaultZoomPercent": 150})", zoom150},
      {"null keeps default", R"({"darkPaperReadingMode": null, "defaultZoomPercent": 150})", zoom150},
      {"integer font size", R"({"defaultFontSize": 14})", integerSize},
      {"unknown keys ignored", R"({"defaultZoomPercent": 150, "theme": "dark"})", zoom150},
      {"zoom as text spoils all", R"({"defaultZoomPercent": "150", "defaultFontFamily": "Arial", "darkPaperReadingMode": true})",
       defaults},
      {"zoom with fraction", R"({"defaultZoomPercent": 150.5, "defaultFontFamily": "Arial"})", defaults},
      {"number for boolean", R"({"showInspectorByDefault": 0, "defaultZoomPercent": 150})", defaults},
      {"text for size", R"({"defaultFontSize": "12"})", defaults},
      {"boolean for family", R"({"defaultFontFamily": true})", defaults},
      {"top-level array", "[]", defaults},
      {"not JSON", "zoom=150", defaults},
      {"truncated JSON", R"({"defaultZoomPercent": 150)", defaults},
      {"empty file", "", defaults},
  };
  for (const Case &c : cases) {
    QTemporaryDir dir;
    writeFile(dir.filePath("settings.json"), c.file);
    EXPECT_EQ(UDFPersistenceStore(dir.path()).loadSettings(), c.expected) << c.name;
  }
}

TEST(PersistenceStore_settings, missingFileGivesDefaults) {
  QTemporaryDir dir;
  const UDFAppSettings loaded = UDFPersistenceStore(dir.filePath("absent/folder")).loadSettings();
  // The values are spelled out here because the other tests compare with defaults() itself and
  // would not notice a changed default.
  EXPECT_EQ(loaded.defaultFontFamily, QStringLiteral("Times New Roman"));
  EXPECT_EQ(loaded.defaultFontSize, 12.0);
  EXPECT_EQ(loaded.defaultZoomPercent, 100);
  EXPECT_FALSE(loaded.darkPaperReadingMode);
  EXPECT_TRUE(loaded.showInspectorByDefault);
  EXPECT_TRUE(loaded.confirmBeforeSavingSignedUDF);
}

TEST(PersistenceStore_settings, roundTripThroughANewStoreWithSortedPrettyKeys) {
  QTemporaryDir dir;
  // None of these folders exists yet; the store has to create the whole chain.
  const QString base = dir.filePath("deep/new/folder");
  {
    UDFPersistenceStore store(base);
    store.saveSettings(UDFAppSettings::defaults());
    store.saveSettings(customSettings());
    store.waitForPendingWrites();
  }
  EXPECT_EQ(UDFPersistenceStore(base).loadSettings(), customSettings());

  const QByteArray bytes = readFile(base + "/settings.json");
  const QList<QByteArray> keys{"confirmBeforeSavingSignedUDF", "darkPaperReadingMode",  "defaultFontFamily", "defaultFontSize",
                               "defaultZoomPercent",           "showInspectorByDefault"};
  // A missing key is found at -1, which is never greater than previous, so this loop checks
  // presence as well as order.
  qsizetype previous = -1;
  for (const QByteArray &key : keys) {
    const qsizetype at = bytes.indexOf("\"" + key + "\"");
    ASSERT_GT(at, previous) << key.toStdString();
    previous = at;
  }
  // The opening brace, six keys and the closing brace each end a line: 1 + 6 + 1 = 8.
  EXPECT_EQ(bytes.count('\n'), 8) << "one key per line between the braces";
  const QJsonObject object = QJsonDocument::fromJson(bytes).object();
  EXPECT_EQ(object.size(), 6);
  EXPECT_EQ(object.value("defaultZoomPercent").toVariant().typeId(), QMetaType::LongLong) << "zoom is written as an integer";
}

TEST(PersistenceStore_settings, destroyingTheStoreKeepsTheLastQueuedWrite) {
  // Quitting right after a change must not lose it: the destructor drains the queue.
  QTemporaryDir dir;
  // Whether a write gets lost depends on timing, hence the repeats. Each round saves a new zoom
  // and date, so files left from the round before cannot satisfy the checks.
  for (int round = 0; round < 20; ++round) {
    UDFAppSettings settings = customSettings();
    settings.defaultZoomPercent = 100 + round;
    {
      // No waitForPendingWrites here: leaving the scope is the only thing that finishes the
      // writes.
      UDFPersistenceStore store(dir.path());
      store.saveSettings(settings);
      store.saveRecents({entryFor(dir.path(), round)});
    }
    EXPECT_EQ(UDFPersistenceStore(dir.path()).loadSettings(), settings) << round;
    const auto recents = UDFPersistenceStore(dir.path()).loadRecents();
    ASSERT_EQ(recents.size(), 1u) << round;
    EXPECT_EQ(recents.front().lastOpenedAt, UDFRecentDocumentEntry::fromSecondsSinceReferenceDate(round));
  }
}

TEST(PersistenceStore_settings, unwritableFolderIsIgnored) {
  // The base folder would have to live below a regular file: the write fails quietly and
  // the store keeps answering with defaults.
  QTemporaryDir dir;
  // A regular file in the way stops the folder from being made even for root, whom permission bits
  // would not stop.
  writeFile(dir.filePath("plain"), "x");
  UDFPersistenceStore store(dir.filePath("plain/sub"));
  store.saveSettings(customSettings());
  store.saveRecents({entryFor(dir.path())});
  store.waitForPendingWrites();
  EXPECT_EQ(store.loadSettings(), UDFAppSettings::defaults());
  EXPECT_TRUE(store.loadRecents().empty());
  EXPECT_EQ(readFile(dir.filePath("plain")), QByteArray("x"));
}

TEST(PersistenceStore_folder, explicitFolderIsUsedAsGiven) {
  QTemporaryDir dir;
  UDFPersistenceStore store(dir.path());
  EXPECT_EQ(store.baseDirectory(), dir.path());
  // Saving an empty list still writes a file, holding an empty array.
  store.saveRecents({});
  store.waitForPendingWrites();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("recents.json")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("Quorvane")));
  EXPECT_EQ(QJsonDocument::fromJson(readFile(dir.filePath("recents.json"))).array().size(), 0);
}

// recents.json names clients and their files: the files and their folder are the user's
// alone, whatever the umask, and files or a folder an earlier version left open are closed.
TEST(PersistenceStore_folder, filesAndFolderAreOwnerOnly) {
  // Under 022 new files would normally come out as 0644 and folders as 0755, so the stricter modes
  // must come from the store. The mask belongs to the whole process and is put back after the
  // loop.
  const mode_t previousMask = ::umask(022);
  QTemporaryDir dir;
  for (const bool leftOpenBefore : {false, true}) {
    SCOPED_TRACE(leftOpenBefore ? "left open by an earlier version" : "new");
    const QString folder = dir.filePath(leftOpenBefore ? "acik/VelkUDF" : "yeni/VelkUDF");
    if (leftOpenBefore) {
      ASSERT_TRUE(QDir().mkpath(folder));
      // chmod sets the bits exactly, whereas the mode mkpath leaves depends on the umask.
      ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
      for (const char *name : {"recents.json", "settings.json"}) {
        writeFile(folder + "/" + name, "[]");
        ASSERT_EQ(::chmod(QFile::encodeName(folder + "/" + name).constData(), 0644), 0);
      }
    }
    UDFPersistenceStore store(folder);
    store.saveRecents({entryFor(dir.path())});
    store.saveSettings(customSettings());
    store.waitForPendingWrites();
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder + "/recents.json"), 0600u);
    EXPECT_EQ(modeOf(folder + "/settings.json"), 0600u);
    EXPECT_EQ(store.loadRecents().size(), 1u);
  }
  ::umask(previousMask);
}

TEST(PersistenceStore_folder, defaultFolderIsUnderTheUserDataFolder) {
  // Test mode moves the standard locations away from the user's real data. It must be on before
  // the path is computed and the store is built, and it is process-wide, so it is switched off at
  // the end.
  QStandardPaths::setTestModeEnabled(true);
  // GenericDataLocation adds no application name of its own, so the two folder names are appended
  // by hand.
  const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Quorvane/VelkUDF");
  UDFPersistenceStore store;
  EXPECT_EQ(store.baseDirectory(), expected);
  EXPECT_EQ(UDFPersistenceStore::defaultBaseDirectory(), expected);
  QStandardPaths::setTestModeEnabled(false);
}

TEST(PersistenceStore_recents, strictDecodingFailsTheWholeList) {
  QTemporaryDir dir;
  // Every entry points to a folder that exists; otherwise it would be left out as missing and the
  // list could be empty for the wrong reason.
  const QString existing = dir.path();
  auto without = [&](const char *key) {
    QJsonObject object = recentObject(existing);
    object.remove(key);
    return object;
  };
  auto with = [&](const char *key, const QJsonValue &value) {
    QJsonObject object = recentObject(existing);
    object.insert(key, value);
    return object;
  };
  struct Case {
    const char *name;
    QJsonObject bad;
  };
  // Each case has a single fault. Nothing is converted: 1 is not a boolean, 2.5 is not a count and
  // "10" is not a size. 1e300 is a proper number but lies outside the dates that can be
  // represented.
  const Case cases[] = {
      {"no wordCount", without("wordCount")},
      {"no path", without("path")},
      {"no lastOpenedAt", without("lastOpenedAt")},
      {"null displayName", with("displayName", QJsonValue::Null)},
      {"text date", with("lastOpenedAt", "2026-01-01")},
      {"boolean as number", with("isSigned", 1)},
      {"fractional word count", with("wordCount", 2.5)},
      {"text size", with("fileSizeBytes", "10")},
      {"date beyond any calendar", with("lastOpenedAt", 1e300)},
  };
  for (const Case &c : cases) {
    // The bad entry sits between two good ones. Skipping it would give two entries and stopping at
    // it would give one; only rejecting the list gives none.
    const QJsonArray array{recentObject(existing), c.bad, recentObject(existing)};
    writeFile(dir.filePath("recents.json"), QJsonDocument(array).toJson());
    EXPECT_TRUE(UDFPersistenceStore(dir.path()).loadRecents().empty()) << c.name;
  }
  writeFile(dir.filePath("recents.json"), R"({"path": "/"})");
  EXPECT_TRUE(UDFPersistenceStore(dir.path()).loadRecents().empty()) << "object instead of array";

  QJsonObject extra = recentObject(existing);
  extra.insert("colour", "red");
  writeFile(dir.filePath("recents.json"), QJsonDocument(QJsonArray{extra, extra}).toJson());
  EXPECT_EQ(UDFPersistenceStore(dir.path()).loadRecents().size(), 2u) << "extra keys ignored, duplicates kept";
}

TEST(PersistenceStore_recents, missingItemsAreLeftOutButStayInTheFile) {
  QTemporaryDir dir;
  writeFile(dir.filePath("one.udf"), "x");
  QDir(dir.path()).mkdir("folder");
  // Only existence counts, not the kind of item: the folder is kept although it is no document,
  // and gone.udf is never created.
  const std::vector<UDFRecentDocumentEntry> saved{entryFor(dir.filePath("one.udf"), 1), entryFor(dir.filePath("gone.udf"), 2),
                                                  entryFor(dir.filePath("folder"), 3)};
  UDFPersistenceStore store(dir.path());
  store.saveRecents(saved);
  store.waitForPendingWrites();
  const auto loaded = store.loadRecents();
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0], saved[0]);
  // The third saved entry moves up to second place, so the order survives the gap.
  EXPECT_EQ(loaded[1], saved[2]);
  EXPECT_EQ(loaded[1].id(), dir.filePath("folder"));
  // Loading filters only what it returns; the file still has all three, so an item that reappears
  // can be listed again.
  EXPECT_EQ(QJsonDocument::fromJson(readFile(dir.filePath("recents.json"))).array().size(), 3);
}

TEST(PersistenceStore_recents, atMostThirtyEntriesAreWritten) {
  QTemporaryDir dir;
  // The counts lie on both sides of the limit: 30 is kept whole, 31 loses one entry and 45 loses
  // fifteen.
  for (const int count : {0, 1, 30, 31, 45}) {
    std::vector<UDFRecentDocumentEntry> entries;
    for (int index = 0; index < count; ++index)
      entries.push_back(entryFor(dir.path(), index));
    UDFPersistenceStore store(dir.path());
    store.saveRecents(entries);
    store.waitForPendingWrites();
    const QJsonArray written = QJsonDocument::fromJson(readFile(dir.filePath("recents.json"))).array();
    ASSERT_EQ(written.size(), std::min(count, 30)) << count;
    const auto loaded = store.loadRecents();
    ASSERT_EQ(loaded.size(), static_cast<size_t>(std::min(count, 30)));
    // The first thirty in the given order are kept, without sorting by date: of 45 entries those
    // dated 0 to 29 seconds stay and the later ones go. The shared path does not merge them
    // either.
    for (size_t index = 0; index < loaded.size(); ++index)
      EXPECT_EQ(loaded[index], entries[index]) << count << " " << index;
  }
}

TEST(PersistenceStore_recents, datesAreSecondsSince2001Utc) {
  struct Case {
    QDateTime moment;
    double seconds;
  };
  // One minute before 2001 is -60. 03:00 at an offset of +3 hours is midnight UTC, so 0. 5 March
  // 2026 is 9194 days on, and 9194 * 86400 = 794361600.
  const Case cases[] = {
      {QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC), 0.0},
      {QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1, 500), Qt::UTC), 1.5},
      {QDateTime(QDate(2000, 12, 31), QTime(23, 59), Qt::UTC), -60.0},
      {QDateTime(QDate(2001, 1, 1), QTime(3, 0), Qt::OffsetFromUTC, 3 * 3600), 0.0},
      {QDateTime(QDate(2026, 3, 5), QTime(0, 0), Qt::UTC), 794361600.0},
  };
  QTemporaryDir dir;
  for (const Case &c : cases) {
    UDFRecentDocumentEntry entry = entryFor(dir.path());
    // The date is set directly, not through fromSecondsSinceReferenceDate, so toJson is checked
    // against an independent value.
    entry.lastOpenedAt = c.moment;
    EXPECT_EQ(entry.toJson().value("lastOpenedAt").toDouble(), c.seconds) << c.moment.toString().toStdString();
    QJsonObject object = recentObject(dir.path());
    object.insert("lastOpenedAt", c.seconds);
    writeFile(dir.filePath("recents.json"), QJsonDocument(QJsonArray{object}).toJson());
    const auto loaded = UDFPersistenceStore(dir.path()).loadRecents();
    ASSERT_EQ(loaded.size(), 1u);
    // QDateTime compares instants, so the +3 hour case equals the loaded date whatever zone that
    // one carries.
    EXPECT_EQ(loaded.front().lastOpenedAt, c.moment) << c.seconds;
  }
}

TEST(PersistenceStore_recents, writtenObjectsHaveSortedKeysAndNoId) {
  QTemporaryDir dir;
  UDFPersistenceStore store(dir.path());
  // a/b.udf does not exist and loadRecents would leave it out, so the test reads the file itself.
  // 12.25 is exact in binary, which allows the plain comparison below.
  store.saveRecents({entryFor(dir.filePath("a/b.udf"), 12.25)});
  store.waitForPendingWrites();
  const QByteArray bytes = readFile(dir.filePath("recents.json"));
  const QList<QByteArray> keys{"displayName", "fileSizeBytes", "isSigned", "lastOpenedAt", "path", "wordCount"};
  qsizetype previous = -1;
  for (const QByteArray &key : keys) {
    const qsizetype at = bytes.indexOf("\"" + key + "\"");
    ASSERT_GT(at, previous) << key.toStdString();
    previous = at;
  }
  EXPECT_FALSE(bytes.contains("\"id\""));
  const QJsonObject object = QJsonDocument::fromJson(bytes).array().first().toObject();
  EXPECT_EQ(object.value("lastOpenedAt").toDouble(), 12.25);
  EXPECT_EQ(object.value("path").toString(), dir.filePath("a/b.udf"));
}

TEST(PersistenceStore_queue, lastOfManyQueuedWritesWins) {
  QTemporaryDir dir;
  auto store = std::make_unique<UDFPersistenceStore>(dir.path());
  UDFAppSettings last = customSettings();
  // Every save has a different zoom, so only the last one, 199, matches; a write finishing out of
  // order would show as a smaller number.
  for (int index = 0; index < 200; ++index) {
    last.defaultZoomPercent = index;
    store->saveSettings(last);
  }
  store->waitForPendingWrites();
  EXPECT_EQ(store->loadSettings(), last);
}
