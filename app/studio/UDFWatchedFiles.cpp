// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFWatchedFiles.h"

#include <QFileInfo>

#include <algorithm>

namespace {
QString folderOf(const QString &file) { return QFileInfo(file).absolutePath(); }
}

UDFWatchedFiles::UDFWatchedFiles(QObject *parent) : QObject(parent) {
  m_settle.setSingleShot(true);
  m_settle.setInterval(kSettleMs);
  connect(&m_settle, &QTimer::timeout, this, &UDFWatchedFiles::tellChanges);
  m_atLatest.setSingleShot(true);
  m_atLatest.setInterval(kAtLatestMs);
  connect(&m_atLatest, &QTimer::timeout, this, &UDFWatchedFiles::tellChanges);
  connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &UDFWatchedFiles::fileTouched);
  connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &UDFWatchedFiles::folderTouched);
}

void UDFWatchedFiles::follow(const QSet<QString> &files) {
  for (const QString &file : m_files) {
    if (files.contains(file)) {
      continue;
    }
    m_watcher.removePath(file);
    m_touched.remove(file);
    const QString folder = folderOf(file);
    QSet<QString> &inFolder = m_filesOfFolder[folder];
    inFolder.remove(file);
    if (inFolder.isEmpty()) {
      m_filesOfFolder.remove(folder);
      m_watcher.removePath(folder);
    }
  }
  for (const QString &file : files) {
    if (m_files.contains(file)) {
      continue;
    }
    watchAnew(file);
    const QString folder = folderOf(file);
    QSet<QString> &inFolder = m_filesOfFolder[folder];
    if (inFolder.isEmpty()) {
      m_watcher.addPath(folder);
    }
    inFolder.insert(file);
  }
  m_files = files;
}

void UDFWatchedFiles::watchAnew(const QString &file) {
  // The path may name another file than the one watched (a rename put it there): its watch is
  // dropped and made again on whatever the path names now. A path with no file gets no watch;
  // its folder's watch sees it come back.
  m_watcher.removePath(file);
  if (QFileInfo::exists(file)) {
    m_watcher.addPath(file);
  }
}

void UDFWatchedFiles::fileTouched(const QString &file) {
  if (!m_files.contains(file)) {
    return;
  }
  watchAnew(file);
  m_touched.insert(file);
  settleAfterChange();
}

void UDFWatchedFiles::folderTouched(const QString &folder) {
  const auto inFolder = m_filesOfFolder.constFind(folder);
  if (inFolder == m_filesOfFolder.cend()) {
    return;
  }
  // Which file a folder's change was about is not told: every followed file in it may have been
  // replaced, removed or put back.
  for (const QString &file : *inFolder) {
    watchAnew(file);
    m_touched.insert(file);
  }
  settleAfterChange();
}

// Each change puts the telling off until the changes pause, but never past the bound set by the
// first change not yet told.
void UDFWatchedFiles::settleAfterChange() {
  m_settle.start();
  if (!m_atLatest.isActive()) {
    m_atLatest.start();
  }
}

void UDFWatchedFiles::tellChanges() {
  m_settle.stop();
  m_atLatest.stop();
  QStringList touched(m_touched.cbegin(), m_touched.cend());
  m_touched.clear();
  if (touched.isEmpty()) {
    return;
  }
  std::sort(touched.begin(), touched.end());
  Q_EMIT changed(touched);
}
