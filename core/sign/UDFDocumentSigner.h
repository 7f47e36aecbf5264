// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/sign/UDFPKCS11Tokens.h"
#include "core/sign/UDFSigningError.h"
#include "core/sign/UDFSigningIdentity.h"
#include "core/sign/UDFSigningIdentitySummary.h"
#include "core/sign/UDFTokenEnvironmentReport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Applies detached CMS signatures. Synchronous, no state between calls.
namespace UDFDocumentSigner {

// The DER encoding of a detached CMS SignedData over `content`: one signer (the identity),
// SHA-256, the signed signing-time attribute, no S/MIME capabilities, and the extra
// certificates (DER) once each.
UDFResult<QByteArray, UDFSigningError> createDetachedCMSSignature(QByteArrayView content, const UDFSigningIdentity &identity,
                                                                  const QList<QByteArray> &extraCertificates);

// The signing identities of the system's PKCS#11 tokens (through p11-kit), smart cards first.
// Never prompts; empty on any failure.
QList<UDFSigningIdentitySummary> listAvailableIdentities();

// The identity with that certificate fingerprint (any letter case), logged in with the PIN
// from `pin`; the failures are UDFPKCS11Tokens::resolveIdentity's.
UDFResult<UDFSigningIdentity, UDFSigningError> resolveIdentity(const QString &sha256Fingerprint, const UDFPinCallback &pin);

// Card readers (PC/SC), installed drivers of the known Turkish tokens and the identities of
// the PKCS#11 `modules` (by default the system's, through p11-kit), with the authority
// certificates that were passed over.
UDFTokenEnvironmentReport inspectTokenEnvironment(const QStringList &modules = {UDFPKCS11Tokens::defaultModule()});

}
