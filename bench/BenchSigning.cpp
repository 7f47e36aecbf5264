// SPDX-License-Identifier: LicenseRef-Proprietary
#include "bench/BenchSigning.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace BenchSigning {

// Builds a throwaway signer: a new key, and a certificate that names itself as issuer and is
// signed with that same key. The start of validity lies an hour back, and signing comes last
// because the signature covers the fields set before it.
UDFSigningIdentity selfSignedIdentity() {
  EVP_PKEY *key = EVP_RSA_gen(2048);
  X509 *certificate = X509_new();
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 4242);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 365L * 24 * 3600);
  X509_NAME *name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>("Av. Deneme İmzacı"), -1, -1, 0);
  X509_set_issuer_name(certificate, name);
  X509_set_pubkey(certificate, key);
  X509_sign(certificate, key, EVP_sha256());
  return UDFSigningIdentity(certificate, key);
}

}
