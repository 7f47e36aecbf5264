// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/modules/VelkModuleLibrary.h"

#include "VelkUDFVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstring>
#include <map>
#include <memory>

namespace VelkModuleLibrary {

QString executableFolder() { return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath(); }

QString pathBeside(const QString &folder, const char *relativePath) {
  return QDir::cleanPath(folder + QLatin1Char('/') + QString::fromUtf8(relativePath));
}

UDFResult<void *, QString> entry(const QString &path, const char *entryName, const QString &component) {
  if (!QFileInfo::exists(path)) {
    return component + QStringLiteral(" bulunamadı: ") + path;
  }
  // Kept loaded until the process ends: what a module made (the web engine's objects) lives as
  // long as the application.
  static std::map<QString, std::unique_ptr<QLibrary>> libraries;
  std::unique_ptr<QLibrary> &library = libraries[path];
  if (!library) {
    library = std::make_unique<QLibrary>(path);
    library->setLoadHints(QLibrary::PreventUnloadHint);
  }
  if (!library->load()) {
    return component + QStringLiteral(" yüklenemedi: ") + library->errorString();
  }
  QFunctionPointer function = library->resolve(entryName);
  if (function == nullptr) {
    return incompatible(component, path);
  }
  return reinterpret_cast<void *>(function);
}

QString incompatible(const QString &component, const QString &path) {
  return component + QStringLiteral(" bu velkudf ile uyumsuz: ") + path;
}

bool isThisBuild(const char *projectVersion) {
  return projectVersion != nullptr && std::strcmp(projectVersion, VelkUDFVersion::marketing) == 0;
}

}
