// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

// Why a bookmark could not be made: the item's path and the system's message.
struct VelkBookmarkError {
  QString path;
  QString message;
};

// Where a bookmark led: the item's path now, and whether the bookmark should be made again
// because the item was renamed or replaced since.
struct VelkResolvedBookmark {
  QString path;
  bool stale = false;
};

// A file or folder remembered by its path and its identity on disk (device and inode), so
// that a rename within its folder is still followed. Linux keeps no access grants, so the
// bookmark grants nothing by itself.
struct VelkFileBookmark {
  QString path;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  bool operator==(const VelkFileBookmark &) const = default;

  // The bookmark of the item at `absolutePath` (links followed), or why there is none.
  static std::variant<VelkFileBookmark, VelkBookmarkError> create(const QString &absolutePath);
  // The stored form: compact JSON of the path and the two numbers.
  QByteArray encode() const;
  static std::optional<VelkFileBookmark> decode(const QByteArray &bytes);

  // The item at its path when that is still the same item; else the same item under another
  // name in its old folder (stale); else whatever now sits at the path (stale); else nothing.
  std::optional<VelkResolvedBookmark> resolve() const;
};
