// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/common/UDFResult.h"
#include "core/sign/UDFSigningError.h"
#include "core/sign/UDFSigningIdentity.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Applies detached CMS signatures. Synchronous, no state between calls.
namespace UDFDocumentSigner {

// The DER encoding of a detached CMS SignedData over `content`: one signer (the identity),
// SHA-256, the signed signing-time attribute, no S/MIME capabilities, and the extra
// certificates (DER) once each.
UDFResult<QByteArray, UDFSigningError> createDetachedCMSSignature(
    QByteArrayView content, const UDFSigningIdentity &identity,
    const QList<QByteArray> &extraCertificates);

}
