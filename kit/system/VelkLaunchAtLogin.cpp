// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkLaunchAtLogin.h"

#include "kit/system/VelkAutostartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStandardPaths>

namespace VelkLaunchAtLogin {

namespace {

// An entry file is a few hundred bytes; anything far larger is not ours to parse.
constexpr qint64 maxEntryBytes = 64 * 1024;

// The id is worked out afresh on each call, so the application's names must be set before the
// first call and stay the same afterwards; otherwise isEnabled and setEnabled would look at
// different files.
QString entryId() {
  QString id = VelkAutostartEntry::fileId(QGuiApplication::desktopFileName());
  if (id.isEmpty()) {
    id = QStringLiteral("com.quorvane.") + VelkAutostartEntry::fileId(QCoreApplication::applicationName().toLower());
  }
  return id;
}

}

QString entryPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/") + entryId() +
         QStringLiteral(".desktop");
}

bool isEnabled() {
  const QFileInfo info(entryPath());
  // The size is checked before opening, so that readAll stays small; exactly 65536 bytes still
  // passes.
  if (!info.isFile() || info.size() > maxEntryBytes) {
    return false;
  }
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) {
    return false;
  }
  return VelkAutostartEntry::isActive(file.readAll());
}

bool setEnabled(bool enabled) {
  const QString path = entryPath();
  if (!enabled) {
    QFile::remove(path);
    // The disk decides, not the result of remove, so an entry that was already gone counts as
    // success. exists follows links and misses a dangling one, hence isSymLink.
    return !QFileInfo(path).isSymLink() && !QFileInfo::exists(path);
  }
  if (!QDir().mkpath(QFileInfo(path).path())) {
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  const QString name = QGuiApplication::applicationDisplayName();
  file.write(VelkAutostartEntry::text(name, QCoreApplication::applicationFilePath()));
  // The entry is replaced only here; after a failed write commit returns false and the old entry
  // stays.
  return file.commit();
}

}
