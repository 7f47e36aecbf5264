// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkSecurityBookmarkStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// The store under test keeps one map under this key, from the standardised path of an item to the
// bytes of its bookmark. Saving fills the map, resolving turns the bytes back into the item's
// present location and may update the map, and starting access keeps a resolved item open until it
// is stopped. The tests use real files, because following a rename or noticing a replacement
// depends on the file system. They create and delete the Documents folder of the home directory,
// so they need a home of their own.
const QString bookmarksKey = QStringLiteral("bookmarks");

// A store on settings of its own, and a folder Documents/b with a file in the home folder.
class BookmarkStoreTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_settingsFolder.isValid());
    m_settings = std::make_unique<QSettings>(m_settingsFolder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    m_store = std::make_unique<VelkSecurityBookmarkStore>(bookmarksKey, *m_settings);
    m_folder = QDir::homePath() + QStringLiteral("/Documents/b");
    // Clears what an interrupted run may have left, so that b starts out empty.
    QDir(m_folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(m_folder));
    ASSERT_TRUE(QDir().mkpath(QDir::homePath() + QStringLiteral("/Documents/sibling")));
  }

  void TearDown() override { QDir(QDir::homePath() + QStringLiteral("/Documents")).removeRecursively(); }

  // An ASSERT can only be used in a function returning void, and it leaves just this helper: the
  // calling test goes on after a failure. The file is closed on return, so the bytes are on disk
  // by then.
  static void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Reads the map behind the store's back with the exact key, without standardising the path. An
  // unknown key gives empty bytes.
  QByteArray storedBytes(const QString &key) const { return m_settings->value(bookmarksKey).toMap().value(key).toByteArray(); }

  QTemporaryDir m_settingsFolder;
  // Declared before the store so that it outlives it.
  std::unique_ptr<QSettings> m_settings;
  std::unique_ptr<VelkSecurityBookmarkStore> m_store;
  QString m_folder;
};

TEST_F(BookmarkStoreTest, bookmarks_pathKeyIgnoresTheSpelling) {
  ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(m_folder)), std::nullopt);
  // Tilde, dot segments, double slashes and a trailing slash must all lead to the one key that was
  // saved. The sibling folder exists, so the path through it is a real one.
  for (const QString &path : {m_folder, QStringLiteral("~/Documents/b"), QStringLiteral("~/Documents/sibling/../b"),
                              m_folder + QStringLiteral("/./"), QStringLiteral("~/Documents//b")}) {
    EXPECT_TRUE(m_store->hasBookmark(path)) << path.toStdString();
  }
  EXPECT_FALSE(m_store->hasBookmark(QStringLiteral("~/Documents/sibling")));
  EXPECT_EQ(m_store->savedPaths(), QStringList{m_folder});
}

TEST_F(BookmarkStoreTest, bookmarks_savedPathsAreSortedAndResolve) {
  const QString file = QDir::homePath() + QStringLiteral("/Documents/a.txt");
  writeFile(file, "a");
  ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(m_folder)), std::nullopt);
  ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(file)), std::nullopt);
  // The file was saved last but comes first: the order is by path, not by time of saving.
  EXPECT_EQ(m_store->savedPaths(), (QStringList{file, m_folder}));
  EXPECT_EQ(m_store->resolveBookmark(QStringLiteral("~/Documents/b")), QUrl::fromLocalFile(m_folder));
  EXPECT_EQ(m_store->resolveAllBookmarks(), (QList<QUrl>{QUrl::fromLocalFile(file), QUrl::fromLocalFile(m_folder)}));
  EXPECT_EQ(m_store->resolveBookmark(QStringLiteral("~/Documents/sibling")), std::nullopt);
}

TEST_F(BookmarkStoreTest, bookmarks_missingItemIsRefusedAndNothingStored) {
  const std::optional<VelkBookmarkError> error = m_store->saveBookmark(
      QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/Documents/none")));
  ASSERT_TRUE(error.has_value());
  EXPECT_FALSE(error->message.isEmpty());
  EXPECT_TRUE(m_store->savedPaths().isEmpty());
  // A refused save does not even write an empty map.
  EXPECT_FALSE(m_settings->contains(bookmarksKey));
}

TEST_F(BookmarkStoreTest, bookmarks_malformedSettingsReadAsEmptyAndAreReplaced) {
  // The second value has one good entry and one with a number in place of bytes. The whole map
  // then reads as empty, so /x is lost too, and the next save replaces it instead of adding to it.
  const QList<QVariant> malformed = {
      QVariant(QStringLiteral("not a map")),
      QVariant(QVariantMap{{QStringLiteral("/x"), QByteArray("ok")}, {QStringLiteral("/y"), 42}}),
  };
  for (const QVariant &value : malformed) {
    m_settings->setValue(bookmarksKey, value);
    EXPECT_TRUE(m_store->savedPaths().isEmpty());
    EXPECT_FALSE(m_store->hasBookmark(QStringLiteral("/x")));
    ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(m_folder)), std::nullopt);
    EXPECT_EQ(m_store->savedPaths(), QStringList{m_folder});
  }
}

TEST_F(BookmarkStoreTest, bookmarks_unreadableBookmarkStaysStored) {
  m_settings->setValue(bookmarksKey, QVariantMap{{QStringLiteral("/x"), QByteArray("garbage")}});
  EXPECT_EQ(m_store->resolveBookmark(QStringLiteral("/x")), std::nullopt);
  EXPECT_TRUE(m_store->resolveAllBookmarks().isEmpty());
  // Failing to resolve is no reason to forget an entry: it stays listed until it is removed.
  EXPECT_EQ(m_store->savedPaths(), QStringList{QStringLiteral("/x")});
}

TEST_F(BookmarkStoreTest, bookmarks_renamedItemIsFollowedAndStoredUnderBothPaths) {
  ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(m_folder)), std::nullopt);
  const QByteArray oldBytes = storedBytes(m_folder);
  const QString moved = QDir::homePath() + QStringLiteral("/Documents/renamed");
  ASSERT_TRUE(QDir().rename(m_folder, moved));
  // Nothing exists at the old path any more, so the item itself has to be found under its new
  // name.
  EXPECT_EQ(m_store->resolveBookmark(m_folder), QUrl::fromLocalFile(moved));
  EXPECT_EQ(m_store->savedPaths(), (QStringList{m_folder, moved}));
  // The new path gets an entry of its own and the old bytes stay untouched, so callers that still
  // hold the old path can go on using it.
  EXPECT_EQ(storedBytes(m_folder), oldBytes);
  EXPECT_EQ(m_store->resolveBookmark(moved), QUrl::fromLocalFile(moved));
}

TEST_F(BookmarkStoreTest, bookmarks_replacedFileResolvesToItsPathAndIsRefreshed) {
  const QString file = m_folder + QStringLiteral("/saved.txt");
  writeFile(file, "first");
  ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(file)), std::nullopt);
  const QByteArray before = storedBytes(file);
  // An atomic save: a new file moved over the old one, with an inode of its own.
  writeFile(file + QStringLiteral(".new"), "second");
  // QFile::rename() does not overwrite an existing file, so the old one has to go first.
  ASSERT_TRUE(QFile::remove(file));
  ASSERT_TRUE(QFile::rename(file + QStringLiteral(".new"), file));
  // The saved file is gone but its path is taken again. The path then counts, and the stored bytes
  // are renewed to describe the new file.
  EXPECT_EQ(m_store->resolveBookmark(file), QUrl::fromLocalFile(file));
  EXPECT_NE(storedBytes(file), before);
  EXPECT_EQ(m_store->savedPaths(), QStringList{file});
}

TEST_F(BookmarkStoreTest, bookmarks_goneItemDoesNotResolve) {
  ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(m_folder)), std::nullopt);
  ASSERT_TRUE(QDir(m_folder).removeRecursively());
  EXPECT_EQ(m_store->resolveBookmark(m_folder), std::nullopt);
  EXPECT_EQ(m_store->startAccessing(m_folder), std::nullopt);
  // The bookmark is kept although its item is gone, so a failed resolve and a missing bookmark
  // remain different cases.
  EXPECT_TRUE(m_store->hasBookmark(m_folder));
}

TEST_F(BookmarkStoreTest, bookmarks_scopeIsOpenedOnceAndClosedOnce) {
  ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(m_folder)), std::nullopt);
  const std::optional<QUrl> first = m_store->startAccessing(m_folder);
  ASSERT_EQ(first, QUrl::fromLocalFile(m_folder));
  // While open, the item is not resolved again: a rename in between is not seen.
  const QString moved = QDir::homePath() + QStringLiteral("/Documents/moved");
  ASSERT_TRUE(QDir().rename(m_folder, moved));
  // Another spelling finds the same open entry, and the location remembered from the first call is
  // returned although nothing is there now.
  EXPECT_EQ(m_store->startAccessing(QStringLiteral("~/Documents/b")), first);
  m_store->stopAccessing(m_folder);
  // Stopping a path that is no longer open must have no effect.
  m_store->stopAccessing(m_folder);
  // Once closed, the item is resolved afresh, and only now does the rename show.
  EXPECT_EQ(m_store->startAccessing(m_folder), QUrl::fromLocalFile(moved));
  m_store->stopAccessingAll();
}

TEST_F(BookmarkStoreTest, bookmarks_startAllReturnsEveryResolvableItem) {
  const QString file = QDir::homePath() + QStringLiteral("/Documents/a.txt");
  writeFile(file, "a");
  ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(m_folder)), std::nullopt);
  ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(file)), std::nullopt);
  // One item is already open before all are started. It must still appear in the result, and only
  // once.
  ASSERT_TRUE(m_store->startAccessing(m_folder));
  const QList<QUrl> all = m_store->startAccessingAllSavedBookmarks();
  EXPECT_EQ(all, (QList<QUrl>{QUrl::fromLocalFile(file), QUrl::fromLocalFile(m_folder)}));
  m_store->stopAccessingAll();
  m_store->stopAccessingAll();
}

TEST_F(BookmarkStoreTest, bookmarks_removeAcceptsAnySpelling) {
  ASSERT_EQ(m_store->saveBookmark(QUrl::fromLocalFile(m_folder)), std::nullopt);
  // The item is open while its bookmark is removed, so removal has to cope with an active access.
  ASSERT_TRUE(m_store->startAccessing(m_folder));
  m_store->removeBookmark(QStringLiteral("~/Documents/./b"));
  EXPECT_FALSE(m_store->hasBookmark(m_folder));
  EXPECT_TRUE(m_store->savedPaths().isEmpty());
  // An entry stored under an unstandardized path goes when the caller names it as stored.
  m_settings->setValue(bookmarksKey, QVariantMap{{QStringLiteral("/raw/../path"), QByteArray("x")}});
  // Standardising this path gives /path, which is not the stored key. Removal therefore has to try
  // the path as given too.
  m_store->removeBookmark(QStringLiteral("/raw/../path"));
  EXPECT_TRUE(m_store->savedPaths().isEmpty());
}

TEST_F(BookmarkStoreTest, bookmarks_scopedAccessRunsTheBodyAndRethrows) {
  EXPECT_EQ(m_store->withScopedAccess(QUrl::fromLocalFile(m_folder), [] { return 7; }), 7);
  // The body runs even when the item does not exist, and its result is passed through. No bookmark
  // was saved for either path.
  EXPECT_EQ(m_store->withScopedAccess(QUrl::fromLocalFile(QStringLiteral("/no/such")), [] { return 8; }), 8);
  // The return type is spelled out because a body that only throws would otherwise be deduced as
  // void.
  EXPECT_THROW(m_store->withScopedAccess(QUrl::fromLocalFile(m_folder), []() -> int { throw std::runtime_error("x"); }),
               std::runtime_error);
}

}
