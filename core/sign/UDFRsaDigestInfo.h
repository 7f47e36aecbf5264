// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <openssl/evp.h>

// Some RSA signers encode the PKCS#1 v1.5 DigestInfo without the NULL algorithm parameter.
// OpenSSL refuses such a signature although the digest inside is right; this check accepts it.
namespace UDFRsaDigestInfo {

// The DER DigestInfo for a SHA-2 digest `md` holding `digest`, with or without the NULL
// parameter; empty when `md` is not a SHA-2 digest.
QByteArray encode(const EVP_MD *md, QByteArrayView digest, bool withNullParameter);

// True when `signature` is an RSA PKCS#1 v1.5 signature by `publicKey` whose recovered block
// is exactly the SHA-2 DigestInfo of `md` and `digest`, with or without the NULL parameter.
bool verifyRecovered(EVP_PKEY *publicKey, const EVP_MD *md, QByteArrayView digest, QByteArrayView signature);

}
