// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "cli/VelkCLIOutput.h"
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

// Signs `document` with the identity of a PKCS#12 file and its pass phrase, and verifies the
// result.
std::variant<Signed, VelkCLIProblem> signWithPKCS12(const UDFDocument &document, const QByteArray &pkcs12,
                                                    const QString &passPhrase);

}
