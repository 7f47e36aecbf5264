// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/renderer/VelkRendererPart.h"

#include "VelkUDFVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstring>

namespace VelkRendererPart {
namespace {

// The executable's own folder, read from the kernel: the application object may not exist yet
// (the module prepares the process before it is made).
QString executableFolder() {
  return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

UDFResult<const VelkRendererFunctions *, QString> loadOnce() {
  const QString path = modulePath();
  if (!QFileInfo::exists(path)) {
    return QStringLiteral("Görüntüleme bileşeni bulunamadı: ") + path;
  }
  // Kept loaded until the process ends: the web engine's objects live as long as the application.
  static QLibrary library;
  library.setFileName(path);
  library.setLoadHints(QLibrary::PreventUnloadHint);
  if (!library.load()) {
    return QStringLiteral("Görüntüleme bileşeni yüklenemedi: ") + library.errorString();
  }
  const auto entry = reinterpret_cast<VelkRendererInterface::Entry>(library.resolve(VelkRendererInterface::kEntryName));
  const VelkRendererFunctions *functions = entry ? entry() : nullptr;
  if (!functions || functions->interfaceVersion != VelkRendererInterface::kVersion ||
      std::strcmp(functions->projectVersion, VelkUDFVersion::marketing) != 0) {
    return QStringLiteral("Görüntüleme bileşeni bu velkudf ile uyumsuz: ") + path;
  }
  return functions;
}

}

QString modulePath() { return modulePathFor(executableFolder()); }

QString modulePathFor(const QString &executableFolder) {
  return QDir::cleanPath(executableFolder + QLatin1Char('/') + QStringLiteral(VELKUDF_RENDERER_PATH));
}

UDFResult<const VelkRendererFunctions *, QString> load() {
  static const UDFResult<const VelkRendererFunctions *, QString> loaded = loadOnce();
  return loaded;
}

}
