// SPDX-License-Identifier: LicenseRef-Proprietary
#include "base/UDFDataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace UDFDataFolder {

QString path() {
  QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (dataFolder.isEmpty()) {
    dataFolder = QDir::homePath() + QStringLiteral("/.local/share");
  }
  return dataFolder + QStringLiteral("/Quorvane/VelkUDF");
}

}
