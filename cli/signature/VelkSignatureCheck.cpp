// SPDX-License-Identifier: LicenseRef-Proprietary
// velkudf's document service signature check (the commands and the case folders call it): an
// unsigned document is answered here, a signed one by the signature module.
#include "cli/signature/VelkSignaturePart.h"
#include "core/sign/UDFDocumentServiceSignature.h"
#include "core/sign/UDFSignedContent.h"

namespace UDFDocumentService {

UDFSignatureReport verifySignature(const UDFDocument &document) {
  const std::optional<QByteArray> content = UDFSignedContent::of(document);
  if (!UDFSignedContent::isPresent(document.signatureData)) {
    return UDFSignedContent::unsignedReport(content);
  }
  const auto part = VelkSignaturePart::load();
  if (part) {
    return (*part)->verifySignature(document);
  }
  // A signature that cannot be checked is never reported as sound.
  UDFSignatureReport report;
  report.status = UDFSignatureStatus::malformed;
  report.contentXMLSHA256 = UDFSignedContent::sha256Hex(content.value_or(QByteArray()));
  report.signatureSizeBytes = document.signatureData->size();
  report.detailMessage = part.error();
  return report;
}

}
