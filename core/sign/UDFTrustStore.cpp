// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFTrustStore.h"

#include "core/sign/UDFOpenSSLHandles.h"

#include <openssl/err.h>
#include <openssl/pem.h>

namespace UDFTrustStore {

X509_STORE *shared() {
  // Never freed: the store lives as long as the process, and verifications on other threads
  // may still use it during shutdown.
  static X509_STORE *const store = [] {
    X509_STORE *created = X509_STORE_new();
    if (created != nullptr) {
      X509_STORE_set_default_paths(created);
    }
    ERR_clear_error();
    return created;
  }();
  return store;
}

int addAnchors(QByteArrayView bytes) {
  X509_STORE *store = shared();
  if (store == nullptr) {
    return 0;
  }
  int added = 0;
  const auto *cursor = reinterpret_cast<const unsigned char *>(bytes.data());
  if (UDFX509Ptr der{d2i_X509(nullptr, &cursor, static_cast<long>(bytes.size()))}) {
    added += X509_STORE_add_cert(store, der.get()) == 1 ? 1 : 0;
  } else if (UDFBioPtr bio = UDFOpenSSL::readBio(bytes)) {
    while (UDFX509Ptr pem{PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)}) {
      added += X509_STORE_add_cert(store, pem.get()) == 1 ? 1 : 0;
    }
  }
  ERR_clear_error();
  return added;
}

}
