// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/commands/VelkCLISigning.h"

#include "core/sign/UDFDocumentSigning.h"

namespace VelkCLISigning {

std::variant<Signed, VelkCLIProblem> signWithPKCS12(const UDFDocument &document, const QByteArray &pkcs12,
                                                    const QString &passPhrase) {
  auto result = UDFDocumentSigner::signDocument(document, pkcs12, passPhrase);
  if (!result) {
    return VelkCLIProblem{describeError(result.error())};
  }
  const QString signer = result->report.signers.isEmpty() ? QString() : result->report.signers.first().commonName;
  return Signed{std::move(result->archiveData), signer};
}

}
