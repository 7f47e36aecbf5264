// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSecret.h"
#include "core/sign/UDFSigningIdentity.h"
#include "core/sign/UDFSigningIdentitySummary.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Asked for a token's PIN, with the token's label; none cancels. The PIN is cleansed after
// the login and never logged.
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

// The identity whose certificate has the fingerprint (any letter case), logged in with the
// PIN that `pin` supplies when the token asks for one. None when no certificate matches, the
// PIN is refused or cancelled, or the token holds no private key of that id.
std::optional<UDFSigningIdentity> resolveIdentity(const QString &sha256Fingerprint,
                                                  const UDFPinCallback &pin,
                                                  const QString &module = defaultModule());

}
