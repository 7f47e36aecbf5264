// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFTrustStore.h"

#include "base/UDFDataFolder.h"
#include "base/UDFFileAccess.h"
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

// The folder of the system's roots, as OpenSSL looks it up (SSL_CERT_DIR first).
QString systemRootFolder() {
  const QByteArray fromEnvironment = qgetenv(X509_get_default_cert_dir_env());
  return QString::fromLocal8Bit(fromEnvironment.isEmpty() ? QByteArray(X509_get_default_cert_dir()) : fromEnvironment);
}

// update-ca-certificates (or c_rehash) links each root under its subject hash ("5ed36f99.0").
bool holdsHashedRoots(const QString &folders) {
  const QStringList names{QStringLiteral("????????.0")};
  for (const QString &folder : folders.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    if (!QDir(folder).entryList(names, QDir::Files).isEmpty()) {
      return true;
    }
  }
  return false;
}

// SSL_CERT_FILE names a bundle other than the system's own, whose roots the hashed folder holds
// too (update-ca-certificates writes both); many environments set it to that very bundle.
bool environmentNamesAnotherBundle() {
  const QByteArray named = qgetenv(X509_get_default_cert_file_env());
  if (named.isEmpty()) {
    return false;
  }
  const QString system = QFileInfo(QString::fromLocal8Bit(X509_get_default_cert_file())).canonicalFilePath();
  return system.isEmpty() || QFileInfo(QString::fromLocal8Bit(named)).canonicalFilePath() != system;
}

}

void addSystemRoots(X509_STORE *store) {
  // The hashed folder is read root by root, only for the issuers a chain asks for: loading the
  // whole bundle parses every root of the system (about 30 ms) on each start of the tool.
  if (X509_LOOKUP *folder = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir())) {
    X509_LOOKUP_add_dir(folder, nullptr, X509_FILETYPE_DEFAULT);
  }
  // The bundle still counts where the folder is not hashed, or when the environment names one of
  // its own.
  if (!holdsHashedRoots(systemRootFolder()) || environmentNamesAnotherBundle()) {
    if (X509_LOOKUP *bundle = X509_STORE_add_lookup(store, X509_LOOKUP_file())) {
      X509_LOOKUP_load_file(bundle, nullptr, X509_FILETYPE_DEFAULT);
    }
  }
  ERR_clear_error();
}

QString userAnchorFolder() { return UDFDataFolder::path() + QStringLiteral("/trust"); }

X509_STORE *shared() {
  // Never freed: the store lives as long as the process, and verifications on other threads
  // may still use it during shutdown.
  static X509_STORE *const store = [] {
    X509_STORE *created = X509_STORE_new();
    if (created != nullptr) {
      addSystemRoots(created);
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
