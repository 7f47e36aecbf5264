// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFDocumentServiceSignature.h"

#include "core/sign/UDFSignatureVerifier.h"

namespace UDFDocumentService {

UDFSignatureReport verifySignature(const UDFDocument &document) {
  std::optional<QByteArray> content = document.rawContentXMLData;
  if (!content && document.rawContentXML) {
    content = document.rawContentXML->toUtf8();
  }
  return UDFSignatureVerifier::verify(content, document.signatureData);
}

}
