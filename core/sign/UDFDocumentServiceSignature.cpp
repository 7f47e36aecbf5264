// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFDocumentServiceSignature.h"

#include "core/sign/UDFSignatureVerifier.h"
#include "core/sign/UDFSignedContent.h"

namespace UDFDocumentService {

// Passes the bytes that UDFSignedContent selects, with the document's stored signature, to
// UDFSignatureVerifier and returns its report unchanged.
UDFSignatureReport verifySignature(const UDFDocument &document) {
  return UDFSignatureVerifier::verify(UDFSignedContent::of(document), document.signatureData());
}

}
