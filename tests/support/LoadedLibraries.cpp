// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/LoadedLibraries.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

// Lists the libraries mapped into this process by reading its memory map, and filters that list by
// prefix. The map is read anew on each call; if it cannot be opened, both lists are empty.
QStringList LoadedLibraries::fileNames() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) {
    return {};
  }
  // The file's size reads as zero, so it is read line by line until the end.
  QSet<QString> seen;
  QStringList names;
  for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
    const qsizetype slash = line.indexOf('/');
    // Lines without a path, such as the heap's, name no file.
    if (slash < 0) {
      continue;
    }
    const QString name = QFileInfo(QString::fromLocal8Bit(line.mid(slash).trimmed())).fileName();
    // A library is usually mapped in several segments, hence several lines.
    if (name.contains(QStringLiteral(".so")) && !seen.contains(name)) {
      seen.insert(name);
      names << name;
    }
  }
  return names;
}

QStringList LoadedLibraries::matching(const QStringList &prefixes) {
  QStringList found;
  for (const QString &name : fileNames()) {
    for (const QString &prefix : prefixes) {
      if (name.startsWith(prefix)) {
        found << name;
        break;
      }
    }
  }
  return found;
}
