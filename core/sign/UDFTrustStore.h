// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>
#include <QString>

#include <openssl/x509.h>

// The one certificate store of the process that decides whether a signer's chain is trusted:
// the system's trust store (/etc/ssl/certs), the roots the user keeps in the program's data
// folder (`userAnchorFolder`) and the anchors a caller adds. It is built on first use; adding
// an anchor later is safe from any thread.
namespace UDFTrustStore {

// "trust" in the program's data folder, beside the settings: roots the system does not carry
// (the national e-signature authorities' among them), one or more certificates per file,
// DER or PEM, under any name; read once, when the store is built.
QString userAnchorFolder();

// Adds the system's roots to `store`: the hashed folder (SSL_CERT_DIR, else /etc/ssl/certs),
// looked up as chains need them, and the bundle file (SSL_CERT_FILE, else the system's) when
// the folder holds no hashed roots or SSL_CERT_FILE names a bundle other than the system's.
void addSystemRoots(X509_STORE *store);

// The shared store. Never null unless OpenSSL cannot allocate it.
X509_STORE *shared();

// Adds every certificate found in `bytes` (one DER certificate, or one or more PEM
// certificates) as a trusted root. Returns the number added.
int addAnchors(QByteArrayView bytes);

}
