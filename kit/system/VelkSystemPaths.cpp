// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkSystemPaths.h"

#include <QDir>

namespace VelkSystemPaths {

// Turns paths into absolute, tidy text that can serve as a key or be compared. A leading "~"
// becomes the home folder, but "~name" does not; symbolic links are not resolved.
QString standardized(const QString &path) {
  QString expanded = path;
  if (expanded == QStringLiteral("~") || expanded.startsWith(QStringLiteral("~/"))) {
    expanded.replace(0, 1, QDir::homePath());
  }
  if (!QDir::isAbsolutePath(expanded)) {
    expanded = QDir::current().absoluteFilePath(expanded);
  }
  return QDir::cleanPath(expanded);
}

QString standardized(const QUrl &url) { return standardized(url.toLocalFile()); }

QString normalized(const QString &path) {
  QString clean = standardized(path);
  // The size test keeps the root "/" from becoming empty.
  while (clean.size() >= 2 && clean.endsWith(QLatin1Char('/'))) {
    clean.chop(1);
  }
  return clean;
}

}
