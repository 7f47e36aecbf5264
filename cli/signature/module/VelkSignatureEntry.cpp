// SPDX-License-Identifier: LicenseRef-Proprietary
// The signature module's one exported symbol: the table of what it does for velkudf.
#include "cli/signature/VelkSignatureFunctions.h"
#include "core/sign/UDFDocumentServiceSignature.h"
#include "core/sign/UDFDocumentSigning.h"

#include "VelkUDFVersion.h"

namespace {

// Gives velkudf its signature work as one table: an interface version, a version text and two
// function pointers, returned by address from the exported C function. Verification is passed
// through as it is, while signing goes through an adapter that turns the signer's outcome into
// either the signed archive with a signer name, or a refusal with an error text and a flag for a
// key file at fault.
bool isKeyFileFault(const UDFDocumentSigningError &error) {
  const auto *signing = std::get_if<UDFSigningError>(&error);
  // An error of another kind in the variant gives null here and so never counts as a key file
  // fault.
  return signing != nullptr && (signing->code == UDFSigningError::Code::invalidPKCS12 ||
                                signing->code == UDFSigningError::Code::missingIdentityInPKCS12);
}

std::variant<VelkCLISigning::Signed, VelkCLISigning::Refusal>
signWithPKCS12(const UDFDocument &document, const QByteArray &pkcs12, const QString &passPhrase) {
  auto result = UDFDocumentSigner::signDocument(document, pkcs12, passPhrase);
  if (!result) {
    return VelkCLISigning::Refusal{describeError(result.error()), isKeyFileFault(result.error())};
  }
  // first() needs a non-empty list, so a report without signers gives a null name and the signing
  // still succeeds.
  const QString signer = result->report.signers.isEmpty() ? QString() : result->report.signers.first().commonName;
  return VelkCLISigning::Signed{std::move(result->archiveData), signer};
}

const VelkSignatureFunctions kFunctions{
    VelkSignatureInterface::kVersion,
    VelkUDFVersion::marketing,
    &UDFDocumentService::verifySignature,
    &signWithPKCS12,
};

}

extern "C" __attribute__((visibility("default"))) const VelkSignatureFunctions *velkudf_signature_functions() {
  return &kFunctions;
}
