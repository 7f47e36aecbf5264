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

UDFResult<QByteArray, UDFConversionError> exportPDFInModule(const UDFDocument &document, const QString &title,
                                                            std::chrono::milliseconds timeout) {
  const auto part = load();
  if (!part) {
    return UDFConversionError::pdfRenderFailed(part.error());
  }
  return (*part)->exportVectorPDF(document, title, timeout);
}

std::optional<QByteArray> encodePNGInModule(const QByteArray &picture) {
  const auto part = load();
  if (!part) {
    return std::nullopt;
  }
  return (*part)->imageToPNG(picture);
}
}
