// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>

#include <openssl/x509.h>

// The one certificate store of the process that decides whether a signer's chain is trusted:
// the system's trust store (/etc/ssl/certs) plus the anchors a caller adds. It is built on
// first use; adding an anchor later is safe from any thread.
namespace UDFTrustStore {

// The shared store. Never null unless OpenSSL cannot allocate it.
X509_STORE *shared();

// Adds every certificate found in `bytes` (one DER certificate, or one or more PEM
// certificates) as a trusted root. Returns the number added.
int addAnchors(QByteArrayView bytes);

}
