// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/renderer/VelkRendererPart.h"

#include "cli/modules/VelkModuleLibrary.h"

namespace VelkRendererPart {
namespace {

UDFResult<const VelkRendererFunctions *, QString> loadOnce() {
  return VelkModuleLibrary::functions<VelkRendererFunctions>(
      modulePath(), VelkRendererInterface::kEntryName, VelkRendererInterface::kVersion, QStringLiteral("Görüntüleme bileşeni"));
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
