// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFTokenEnvironment.h"

#include <QFileInfo>

#include <PCSC/winscard.h>

#include <array>

namespace UDFTokenEnvironment {
namespace {

struct KnownDriver {
  const char *name;
  const char *path;
};

// Where the vendors' Linux packages install their PKCS#11 libraries.
constexpr std::array<KnownDriver, 7> kKnownTurkishPKCS11Paths{{
    {"TÜBİTAK AKİS (libakisp11)", "/usr/local/lib/libakisp11.so"},
    {"TÜBİTAK AKİS (Library)", "/usr/lib/libakisp11.so"},
    {"SafeNet / eToken (E-Güven / E-Tuğra)", "/usr/lib/libeToken.so"},
    {"SafeNet PKCS#11", "/usr/lib/libIDPrimePKCS11.so"},
    {"OpenSC PKCS#11", "/usr/lib/x86_64-linux-gnu/opensc-pkcs11.so"},
    {"OpenSC (Homebrew)", "/home/linuxbrew/.linuxbrew/lib/opensc-pkcs11.so"},
    {"ePass2003 / TürkTrust", "/usr/lib/libcastle.so.1.0.0"},
}};

struct ContextGuard {
  SCARDCONTEXT context = 0;
  ~ContextGuard() { SCardReleaseContext(context); }
};

}

QStringList readerNames() {
  ContextGuard guard;
  if (SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &guard.context) != SCARD_S_SUCCESS) {
    return {};
  }
  DWORD length = 0;
  if (SCardListReaders(guard.context, nullptr, nullptr, &length) != SCARD_S_SUCCESS || length == 0) {
    return {};
  }
  QByteArray buffer(static_cast<qsizetype>(length), '\0');
  if (SCardListReaders(guard.context, nullptr, buffer.data(), &length) != SCARD_S_SUCCESS) {
    return {};
  }
  // A multi-string: names ended by NUL, the list ended by an empty name.
  QStringList names;
  for (const QByteArray &name : buffer.left(static_cast<qsizetype>(length)).split('\0')) {
    if (!name.isEmpty()) {
      names.append(QString::fromUtf8(name));
    }
  }
  return names;
}

QList<UDFPKCS11Driver> detectDrivers(const QString &root) {
  QList<UDFPKCS11Driver> found;
  for (const KnownDriver &driver : kKnownTurkishPKCS11Paths) {
    const QString path = QString::fromUtf8(driver.path);
    if (QFileInfo::exists(root + path)) {
      found.append({QString::fromUtf8(driver.name), path});
    }
  }
  return found;
}

}
