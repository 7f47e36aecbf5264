// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

// Follows a set of files on disk and tells, a moment after the last change it saw, which of them
// may have changed: written in place, replaced by a rename (as editors save), removed or put back.
// Files that keep changing (a folder a program writes into steadily) are told all the same, at the
// latest a while after the first change not yet told.
// A watch on a file follows its inode, which a rename over the file takes away, so each file is
// watched anew whenever it is touched, and its folder is watched too to see it come back. Lives on
// the GUI thread.
class UDFWatchedFiles final : public QObject {
  Q_OBJECT
public:
  // A file is written in several steps: the changes are told once they have paused this long.
  static constexpr int kSettleMs = 150;
  // However steadily they keep changing, the changes are told at the latest this long after the
  // first of them.
  static constexpr int kAtLatestMs = 1000;

  explicit UDFWatchedFiles(QObject *parent = nullptr);

  // The files to follow from now on; those left out are let go.
  void follow(const QSet<QString> &files);
  const QSet<QString> &files() const { return m_files; }

Q_SIGNALS:
  // Files of the set that may differ from what they were (some may not: a folder's change names
  // every followed file in it).
  void changed(const QStringList &files);

private:
  void fileTouched(const QString &file);
  void folderTouched(const QString &folder);
  // Watches the file the path names now; false when there is none.
  void watchAnew(const QString &file);
  void settleAfterChange();
  void tellChanges();

  QFileSystemWatcher m_watcher;
  QSet<QString> m_files;
  // The followed files of each folder watched.
  QHash<QString, QSet<QString>> m_filesOfFolder;
  QSet<QString> m_touched;
  QTimer m_settle;
  QTimer m_atLatest;
};
