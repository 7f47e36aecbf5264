// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/renderer/VelkRendererPart.h"

#include "cli/modules/VelkModuleLibrary.h"

#include "VelkUDFVersion.h"

#include <cstring>

namespace VelkRendererPart {
namespace {

UDFResult<const VelkRendererFunctions *, QString> loadOnce() {
  const QString component = QStringLiteral("Görüntüleme bileşeni");
  const QString path = modulePath();
  const auto entry = VelkModuleLibrary::entry(path, VelkRendererInterface::kEntryName, component);
  if (!entry) {
    return entry.error();
  }
  const VelkRendererFunctions *functions = reinterpret_cast<VelkRendererInterface::Entry>(*entry)();
  if (!functions || functions->interfaceVersion != VelkRendererInterface::kVersion ||
      std::strcmp(functions->projectVersion, VelkUDFVersion::marketing) != 0) {
    return VelkModuleLibrary::incompatible(component, path);
  }
  return functions;
}

}

QString modulePath() { return modulePathFor(VelkModuleLibrary::executableFolder()); }

QString modulePathFor(const QString &executableFolder) {
  return VelkModuleLibrary::pathBeside(executableFolder, VELKUDF_RENDERER_PATH);
}

UDFResult<const VelkRendererFunctions *, QString> load() {
  static const UDFResult<const VelkRendererFunctions *, QString> loaded = loadOnce();
  return loaded;
}

}
