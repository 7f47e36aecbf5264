// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkKitBundle.h"

#include <QDir>
#include <QFileInfo>

// A static library drops the generated resource object unless something refers to it
// (outside any namespace, as the registration function is global).
static void registerKitResources() { Q_INIT_RESOURCE(VelkKit); }

namespace {

QString locate() {
  registerKitResources();
  const QString folder = QStringLiteral(":/VelkKit_VelkKit.bundle");
  if (!QDir(folder).exists()) {
    qFatal("unable to find bundle named VelkKit_VelkKit");
  }
  return folder;
}

} // namespace

QString VelkKitBundle::path() {
  static const QString folder = locate();
  return folder;
}

QString VelkKitBundle::resource(const QString &name, const QString &extension) {
  const QString file = path() + u'/' + name + u'.' + extension;
  return QFileInfo::exists(file) ? file : QString();
}
