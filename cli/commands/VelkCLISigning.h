// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>

#include <variant>

// The sign command's one call into the signer.
namespace VelkCLISigning {

struct Signed {
  // The complete signed container.
  QByteArray archiveData;
  // The common name of the verified report's first signer; empty without one.
  QString signerName;
};

// Why signing gave no signed copy. A fault of the key file (not a PKCS#12 file, a wrong pass
// phrase, no signing key in it) is the file's, and the error exit names the file as it names
// every input it cannot use; other faults (the signer itself, its module) are told alone.
struct Refusal {
  QString reason;
  bool ofKeyFile = false;
};

// Signs `document` with the identity of a PKCS#12 file and its pass phrase, and verifies the
// result.
std::variant<Signed, Refusal> signWithPKCS12(const UDFDocument &document, const QByteArray &pkcs12, const QString &passPhrase);
}
