// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/system/VelkFileBookmark.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

class QSettings;

// Files and folders that the user chose once, kept reachable across launches: one bookmark
// per item in the user settings under the owner's key, items keyed by their standardized
// path. Linux grants no per-item access, so opening an item's "scope" only checks that it is
// there; the store still opens each once and closes each once, as callers count on.
// Safe to use from any thread; `settings` must outlive the store.
class VelkSecurityBookmarkStore {
public:
  VelkSecurityBookmarkStore(QString storageKey, QSettings &settings);
  VelkSecurityBookmarkStore(const VelkSecurityBookmarkStore &) = delete;
  VelkSecurityBookmarkStore &operator=(const VelkSecurityBookmarkStore &) = delete;

  // Nothing stored when the item cannot be bookmarked.
  std::optional<VelkBookmarkError> saveBookmark(const QUrl &url);
  bool hasBookmark(const QString &path) const;
  QStringList savedPaths() const;
  std::optional<QUrl> resolveBookmark(const QString &path);
  QList<QUrl> resolveAllBookmarks();

  std::optional<QUrl> startAccessing(const QString &path);
  QList<QUrl> startAccessingAllSavedBookmarks();
  void stopAccessing(const QString &path);
  void stopAccessingAll();
  void removeBookmark(const QString &path);

  // Runs `body` with the item's scope open, and closes it afterwards also when `body` throws.
  template <typename Body> auto withScopedAccess(const QUrl &url, Body &&body) {
    struct Scope {
      QUrl url;
      bool open;
      ~Scope() {
        if (open) {
          stopScope(url);
        }
      }
    } scope{url, startScope(url)};
    return std::forward<Body>(body)();
  }

private:
  using BookmarkMap = std::map<QString, QByteArray>;

  BookmarkMap readMap() const;
  void writeMap(const BookmarkMap &map);
  void store(const QString &key, const QByteArray &bytes);
  std::optional<QUrl> resolveWithRefresh(const QByteArray &bytes);
  static bool startScope(const QUrl &url);
  static void stopScope(const QUrl &url);

  QString m_storageKey;
  QSettings &m_settings;
  mutable std::mutex m_lock;
  std::map<QString, QUrl> m_activeScopedURLs;
};
