// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFDocumentSigning.h"

#include "core/format/UDFContainerLayout.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/sign/UDFDocumentServiceSignature.h"
#include "core/sign/UDFPKCS12Import.h"

namespace UDFDocumentSigner {

// Produces a signed archive and proves it by reading it back. The PKCS#12 overload only extracts
// an identity and certificate chain, then joins the path of the other one: serialise, sign, write
// the container, reopen, verify. Each step returns at its first error, so a result exists only
// when the reopened document's signature is intact.
UDFResult<UDFSignedDocument, UDFDocumentSigningError> signDocument(const UDFDocument &document, QByteArrayView pkcs12Data,
                                                                   const QString &password) {
  auto contents = UDFPKCS12Import::import(pkcs12Data, password);
  if (!contents) {
    return UDFDocumentSigningError(contents.error());
  }
  return signDocument(document, contents->identity, contents->certificateChain);
}

UDFResult<UDFSignedDocument, UDFDocumentSigningError>
signDocument(const UDFDocument &document, const UDFSigningIdentity &identity, const QList<QByteArray> &extraCertificates) {
  // Serialised once: the same bytes are signed and stored. Serialising again for the container
  // could break the signature if the output differed.
  const QByteArray content = UDFXMLSerializer::serializeToData(document);
  auto signature = createDetachedCMSSignature(content, identity, extraCertificates);
  if (!signature) {
    return UDFDocumentSigningError(signature.error());
  }
  auto written = UDFContainerLayout::write(document, content, *signature);
  if (!written) {
    return UDFDocumentSigningError(written.error());
  }
  const QByteArray &archive = written->archive;
  auto opened = UDFDocumentService::openData(archive);
  if (!opened) {
    // The opening error is itself a variant; the visit moves whichever error it holds into the
    // wider signing variant.
    return std::visit([](const auto &error) { return UDFDocumentSigningError(error); }, opened.error());
  }
  UDFSignatureReport report = UDFDocumentService::verifySignature(*opened);
  if (!report.isIntegrityIntact()) {
    return UDFDocumentSigningError(UDFSigningError::verificationAfterSignFailed(report.detailMessage));
  }
  return UDFSignedDocument{archive, *opened, report};
}

}
