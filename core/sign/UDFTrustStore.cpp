// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFTrustStore.h"

#include "core/common/UDFDataFolder.h"
#include "core/common/UDFFileAccess.h"
#include "core/sign/UDFOpenSSLHandles.h"

#include <QDir>
#include <QFileInfo>

#include <openssl/err.h>
#include <openssl/pem.h>

namespace UDFTrustStore {

namespace {

// A certificate file holds a few kilobytes; anything this large is not one.
constexpr qint64 kMaxAnchorFileSize = 1024 * 1024;

int addAnchorsTo(X509_STORE *store, QByteArrayView bytes) {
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

int addFolderTo(X509_STORE *store, const QString &folder) {
  int added = 0;
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
  for (const QFileInfo &file : files) {
    const auto bytes = UDFFileAccess::readAll(file.absoluteFilePath(), kMaxAnchorFileSize);
    if (bytes.ok()) {
      added += addAnchorsTo(store, bytes.value());
    }
  }
  return added;
}

}

QString userAnchorFolder() { return UDFDataFolder::path() + QStringLiteral("/trust"); }

X509_STORE *shared() {
  // Never freed: the store lives as long as the process, and verifications on other threads
  // may still use it during shutdown.
  static X509_STORE *const store = [] {
    X509_STORE *created = X509_STORE_new();
    if (created != nullptr) {
      X509_STORE_set_default_paths(created);
      addFolderTo(created, userAnchorFolder());
    }
    ERR_clear_error();
    return created;
  }();
  return store;
}

int addAnchors(QByteArrayView bytes) {
  X509_STORE *store = shared();
  return store == nullptr ? 0 : addAnchorsTo(store, bytes);
}

}
