// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/signature/VelkSignaturePart.h"

#include "cli/modules/VelkModuleLibrary.h"
#include "core/sign/UDFSignedContent.h"

namespace VelkSignaturePart {
namespace {

UDFResult<const VelkSignatureFunctions *, QString> loadOnce() {
  return VelkModuleLibrary::functions<VelkSignatureFunctions>(modulePath(), VelkSignatureInterface::kEntryName,
                                                              VelkSignatureInterface::kVersion, QStringLiteral("İmza bileşeni"));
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

UDFSignatureReport verifyInModule(const UDFDocument &document) {
  // An unsigned document is answered without loading the module.
  if (!UDFSignedContent::isPresent(document.signatureData())) {
    return UDFSignedContent::unsignedReport(UDFSignedContent::of(document));
  }
  const auto part = load();
  if (!part) {
    return UDFSignedContent::reportWithoutCheck(document, part.error());
  }
  return (*part)->verifySignature(document);
}
}
