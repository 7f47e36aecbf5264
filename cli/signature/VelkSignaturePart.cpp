// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/signature/VelkSignaturePart.h"

#include "cli/modules/VelkModuleLibrary.h"

#include "VelkUDFVersion.h"

#include <cstring>

namespace VelkSignaturePart {
namespace {

UDFResult<const VelkSignatureFunctions *, QString> loadOnce() {
  const QString component = QStringLiteral("İmza bileşeni");
  const QString path = modulePath();
  const auto entry = VelkModuleLibrary::entry(path, VelkSignatureInterface::kEntryName, component);
  if (!entry) {
    return entry.error();
  }
  const VelkSignatureFunctions *functions = reinterpret_cast<VelkSignatureInterface::Entry>(*entry)();
  if (!functions || functions->interfaceVersion != VelkSignatureInterface::kVersion ||
      std::strcmp(functions->projectVersion, VelkUDFVersion::marketing) != 0) {
    return VelkModuleLibrary::incompatible(component, path);
  }
  return functions;
}

}

QString modulePath() { return modulePathFor(VelkModuleLibrary::executableFolder()); }

QString modulePathFor(const QString &executableFolder) {
  return VelkModuleLibrary::pathBeside(executableFolder, VELKUDF_SIGNATURE_PATH);
}

UDFResult<const VelkSignatureFunctions *, QString> load() {
  static const UDFResult<const VelkSignatureFunctions *, QString> loaded = loadOnce();
  return loaded;
}

}
