// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/sign/UDFSecret.h"
#include "core/sign/UDFSigningError.h"
#include "core/sign/UDFSigningIdentity.h"
#include "core/sign/UDFSigningIdentitySummary.h"
#include "core/sign/UDFTokenEnvironmentReport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Asked for a token's PIN, with the token's label; none cancels. The PIN is cleansed after
// the login and never logged. It is asked at most once per resolving: a refused PIN is never
// tried again, since every wrong try brings the token nearer to locking itself.
using UDFPinCallback = std::function<std::optional<UDFSecret>(const QString &tokenLabel)>;

// Signing identities on PKCS#11 tokens, through libp11. By default the module is p11-kit's
// proxy, which offers every token the system has configured; p11-kit's trust module (the
// system's CA list) is never offered. An identity is a certificate with a key of the same id.
namespace UDFPKCS11Tokens {

// The p11-kit proxy module.
QString defaultModule();

// Every identity on every token of `module`, without logging in: smart cards (removable
// slots) first, then by common name without regard to case; the first of equal fingerprints
// wins. Empty on any failure. A certificate counts as an identity when a key of its id is
// visible, or when its token hides its private objects until login (the key may be one of
// them) and the certificate is not an authority's; resolving then finds the key after login.
QList<UDFSigningIdentitySummary> listIdentities(const QString &module = defaultModule());

// The same over several modules, in the order given; a module that cannot be loaded adds
// nothing.
QList<UDFSigningIdentitySummary> listIdentities(const QStringList &modules);

// What listIdentities offers, and per token how many authority certificates it passed over
// because no key of their id can be seen before login (tokens that show private keys only to a
// logged-in user hide them; a certificate authority's certificate without a visible key is
// taken for a chain certificate).
struct Survey {
  QList<UDFSigningIdentitySummary> identities;
  QList<UDFWithheldCertificates> withheld;
};
Survey survey(const QStringList &modules);

// What a token's flags tell of its user PIN.
struct PinState {
  bool fewTriesLeft = false; // CKF_USER_PIN_COUNT_LOW
  bool lastTry = false;      // CKF_USER_PIN_FINAL_TRY
  bool locked = false;       // CKF_USER_PIN_LOCKED
};

// Why a login that the token refused with the PKCS#11 return value `returnValue` failed, given
// the token's PIN state read after the refusal.
UDFSigningError loginFailure(unsigned long returnValue, const PinState &after);

// The identity whose certificate has the fingerprint (any letter case), logged in with the
// PIN that `pin` supplies when the token asks for one (a token already locked is not asked).
// Fails with missingIdentityInPKCS12 when no certificate matches or the token holds no
// private key of that id, and with the login's own error when the PIN is refused, the token
// is locked or the PIN was not given.
UDFResult<UDFSigningIdentity, UDFSigningError> resolveIdentity(const QString &sha256Fingerprint, const UDFPinCallback &pin,
                                                               const QString &module = defaultModule());
}
