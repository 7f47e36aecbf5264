// SPDX-License-Identifier: LicenseRef-Proprietary
// The signature verifier on an arbitrary sign.sgn, DER or PEM. The input is the signature
// alone, or content.xml, the separator line "--sgn--" and the signature; a UDF container
// gives both from its entries, so real documents serve as seeds.
#include "core/container/UDFZipArchive.h"
#include "core/format/UDFDocumentService.h"
#include "core/sign/UDFSignatureVerifier.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input = FuzzSupport::bytes(data, size);
  if (UDFZipArchive::isZIPData(input)) {
    const auto document = UDFDocumentService::openData(input);
    if (document) {
      UDFSignatureVerifier::verify(document->rawContentXMLData, document->signatureData());
    }
    return 0;
  }
  const QList<QByteArray> parts = FuzzSupport::split(input, "\n--sgn--\n", 2);
  if (parts.size() == 1) {
    UDFSignatureVerifier::verify(std::nullopt, parts.first());
  } else {
    UDFSignatureVerifier::verify(parts.first(), parts.last());
  }
  return 0;
}
