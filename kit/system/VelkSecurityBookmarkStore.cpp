// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkSecurityBookmarkStore.h"

#include "kit/system/VelkSystemPaths.h"

#include <QFile>
#include <QSettings>
#include <QVariantMap>

#include <algorithm>
#include <unistd.h>

// Keeps encoded bookmarks in one settings map and turns them back into URLs, with a second map, in
// memory only, of the items whose scope is open. Paths coming in are standardized first, so that
// different spellings of a path find the same key. m_lock guards both maps and is not recursive:
// readMap and writeMap expect it to be held, while store and resolveWithRefresh need it free.
// Resolving can also write, because a stale bookmark is stored afresh.
VelkSecurityBookmarkStore::VelkSecurityBookmarkStore(QString storageKey, QSettings &settings)
    : m_storageKey(std::move(storageKey)), m_settings(settings) {}

VelkSecurityBookmarkStore::BookmarkMap VelkSecurityBookmarkStore::readMap() const {
  const QVariant value = m_settings.value(m_storageKey);
  if (value.typeId() != QMetaType::QVariantMap) {
    return {};
  }
  BookmarkMap map;
  const QVariantMap stored = value.toMap();
  for (auto entry = stored.cbegin(); entry != stored.cend(); ++entry) {
    // One foreign value makes the whole map untrustworthy; the next write replaces it.
    if (entry.value().typeId() != QMetaType::QByteArray) {
      return {};
    }
    map[entry.key()] = entry.value().toByteArray();
  }
  return map;
}

void VelkSecurityBookmarkStore::writeMap(const BookmarkMap &map) {
  QVariantMap stored;
  for (const auto &[key, bytes] : map) {
    stored.insert(key, bytes);
  }
  m_settings.setValue(m_storageKey, stored);
  // Writes the change out now instead of leaving it to a later sync by QSettings.
  m_settings.sync();
}

void VelkSecurityBookmarkStore::store(const QString &key, const QByteArray &bytes) {
  const std::lock_guard guard(m_lock);
  // Reading, changing and writing under one hold of the lock keeps two threads that store
  // different keys from undoing each other's entry.
  BookmarkMap map = readMap();
  map[key] = bytes;
  writeMap(map);
}

std::optional<VelkBookmarkError> VelkSecurityBookmarkStore::saveBookmark(const QUrl &url) {
  const QString key = VelkSystemPaths::standardized(url);
  std::variant<VelkFileBookmark, VelkBookmarkError> bookmark = VelkFileBookmark::create(key);
  if (const auto *error = std::get_if<VelkBookmarkError>(&bookmark)) {
    // Returning before store leaves an earlier bookmark of the same item untouched.
    return *error;
  }
  store(key, std::get<VelkFileBookmark>(bookmark).encode());
  return std::nullopt;
}

bool VelkSecurityBookmarkStore::hasBookmark(const QString &path) const {
  const QString key = VelkSystemPaths::standardized(path);
  const std::lock_guard guard(m_lock);
  return readMap().count(key) > 0;
}

QStringList VelkSecurityBookmarkStore::savedPaths() const {
  const std::lock_guard guard(m_lock);
  QStringList paths;
  for (const auto &entry : readMap()) {
    paths.append(entry.first);
  }
  return paths;
}

// Gives nothing when the bytes do not decode or the item cannot be resolved; the stored entry is
// kept in both cases.
std::optional<QUrl> VelkSecurityBookmarkStore::resolveWithRefresh(const QByteArray &bytes) {
  const std::optional<VelkFileBookmark> bookmark = VelkFileBookmark::decode(bytes);
  if (!bookmark) {
    return std::nullopt;
  }
  const std::optional<VelkResolvedBookmark> resolved = bookmark->resolve();
  if (!resolved) {
    return std::nullopt;
  }
  const QString resolvedKey = VelkSystemPaths::standardized(resolved->path);
  if (resolved->stale) {
    // The old entry stays as it is: an item that moved is then known under both paths.
    std::variant<VelkFileBookmark, VelkBookmarkError> fresh = VelkFileBookmark::create(resolvedKey);
    // A refresh that fails is not an error here: the item was found, so its URL is still returned.
    if (const auto *made = std::get_if<VelkFileBookmark>(&fresh)) {
      store(resolvedKey, made->encode());
    }
  }
  return QUrl::fromLocalFile(resolvedKey);
}

std::optional<QUrl> VelkSecurityBookmarkStore::resolveBookmark(const QString &path) {
  const QString key = VelkSystemPaths::standardized(path);
  std::optional<QByteArray> bytes;
  {
    // The bytes are copied out so that the lock is free again before resolveWithRefresh, which may
    // call store and would otherwise deadlock.
    const std::lock_guard guard(m_lock);
    const BookmarkMap map = readMap();
    if (const auto entry = map.find(key); entry != map.end()) {
      bytes = entry->second;
    }
  }
  return bytes ? resolveWithRefresh(*bytes) : std::nullopt;
}

QList<QUrl> VelkSecurityBookmarkStore::resolveAllBookmarks() {
  BookmarkMap map;
  {
    const std::lock_guard guard(m_lock);
    // The loop below works on this copy, so refreshes that write to the settings meanwhile do not
    // disturb it, and entries they add are not visited.
    map = readMap();
  }
  QList<QUrl> urls;
  for (const auto &entry : map) {
    if (std::optional<QUrl> url = resolveWithRefresh(entry.second)) {
      urls.append(*url);
    }
  }
  // The map is ordered by saved key, but a moved item resolves to another path. If /a now leads to
  // /z and /b is unmoved, the result is /b, /z.
  std::stable_sort(urls.begin(), urls.end(), [](const QUrl &a, const QUrl &b) { return a.path() < b.path(); });
  return urls;
}

std::optional<QUrl> VelkSecurityBookmarkStore::startAccessing(const QString &path) {
  const QString key = VelkSystemPaths::standardized(path);
  {
    const std::lock_guard guard(m_lock);
    // An item that is already open gets its stored URL back without being resolved or opened a
    // second time.
    if (const auto open = m_activeScopedURLs.find(key); open != m_activeScopedURLs.end()) {
      return open->second;
    }
  }
  const std::optional<QUrl> url = resolveBookmark(key);
  if (!url) {
    return std::nullopt;
  }
  // The URL is returned even when the scope does not open, but only an open scope is recorded. It
  // is recorded under the requested path, not the resolved one, so stopAccessing needs the path
  // that was given here.
  if (startScope(*url)) {
    const std::lock_guard guard(m_lock);
    m_activeScopedURLs.emplace(key, *url);
  }
  return url;
}

QList<QUrl> VelkSecurityBookmarkStore::startAccessingAllSavedBookmarks() {
  const QList<QUrl> urls = resolveAllBookmarks();
  for (const QUrl &url : urls) {
    const QString key = VelkSystemPaths::standardized(url);
    {
      const std::lock_guard guard(m_lock);
      // Skips items opened earlier, and also the second of two saved keys that lead to the same
      // path. Both stay in the returned list. The key here is the resolved path.
      if (m_activeScopedURLs.count(key) > 0) {
        continue;
      }
    }
    if (startScope(url)) {
      const std::lock_guard guard(m_lock);
      m_activeScopedURLs.emplace(key, url);
    }
  }
  return urls;
}

void VelkSecurityBookmarkStore::stopAccessing(const QString &path) {
  const QString key = VelkSystemPaths::standardized(path);
  std::optional<QUrl> closed;
  {
    const std::lock_guard guard(m_lock);
    if (const auto open = m_activeScopedURLs.find(key); open != m_activeScopedURLs.end()) {
      closed = open->second;
      // Taking the entry out under the lock means that of two threads stopping the same item only
      // one goes on to close it.
      m_activeScopedURLs.erase(open);
    }
  }
  if (closed) {
    stopScope(*closed);
  }
}

void VelkSecurityBookmarkStore::stopAccessingAll() {
  std::map<QString, QUrl> closed;
  {
    const std::lock_guard guard(m_lock);
    // The swap empties the shared map in one step, so the scopes can be closed without holding the
    // lock.
    closed.swap(m_activeScopedURLs);
  }
  for (const auto &entry : closed) {
    stopScope(entry.second);
  }
}

void VelkSecurityBookmarkStore::removeBookmark(const QString &path) {
  const QString key = VelkSystemPaths::standardized(path);
  // Has to run before the lock is taken, because stopAccessing takes it too.
  stopAccessing(key);
  const std::lock_guard guard(m_lock);
  BookmarkMap map = readMap();
  // The path as given is erased as well as its standardized form, so an entry stored under the
  // unchanged spelling goes too.
  map.erase(path);
  map.erase(key);
  writeMap(map);
}

bool VelkSecurityBookmarkStore::startScope(const QUrl &url) {
  // F_OK asks only whether the item exists, not whether it can be read; a link whose target is
  // gone fails.
  return ::access(QFile::encodeName(url.toLocalFile()).constData(), F_OK) == 0;
}

// startScope holds no resource, so there is nothing to release.
void VelkSecurityBookmarkStore::stopScope(const QUrl &) {}
