// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Signing whole documents: the signed archive. The byte-level signing and the identities are
// in UDFDocumentSigner.h.

#include "base/UDFResult.h"
#include "core/container/UDFZipError.h"
#include "core/format/UDFDocumentService.h"
#include "core/model/UDFDocument.h"
#include "core/sign/UDFDocumentSigner.h"
#include "core/sign/UDFSignatureReport.h"
#include "core/sign/UDFSigningError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <variant>

// The signed archive, the document as opened again from it, and its verification report.
struct UDFSignedDocument {
  QByteArray archiveData;
  UDFDocument signedDocument;
  UDFSignatureReport report;
};

// Signing fails with its own error, or with the archive writer's, the document service's or
// the content.xml reader's error, unchanged. describeError() gives the text.
using UDFDocumentSigningError = std::variant<UDFSigningError, UDFZipError, UDFDocumentServiceError, UDFXMLParserError>;

namespace UDFDocumentSigner {

// Signs with the identity of a PKCS#12 file; the file's other certificates are embedded.
UDFResult<UDFSignedDocument, UDFDocumentSigningError> signDocument(const UDFDocument &document, QByteArrayView pkcs12Data,
                                                                   const QString &password);

// Signs the freshly serialised content.xml of `document` (never its stored bytes), writes its
// container with that content.xml and the new "sign.sgn" in place of its old signatures, every
// other entry it carries kept (UDFContainerLayout::write), opens that archive again and verifies
// it; a signature that does not verify as intact is an error. Writes no file.
UDFResult<UDFSignedDocument, UDFDocumentSigningError>
signDocument(const UDFDocument &document, const UDFSigningIdentity &identity, const QList<QByteArray> &extraCertificates);

}
