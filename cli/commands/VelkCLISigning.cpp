// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/commands/VelkCLISigning.h"

#include "cli/signature/VelkSignaturePart.h"

namespace VelkCLISigning {

std::variant<Signed, Refusal> signWithPKCS12(const UDFDocument &document, const QByteArray &pkcs12, const QString &passPhrase) {
  const auto part = VelkSignaturePart::load();
  if (!part) {
    return Refusal{part.error()};
  }
  return (*part)->signWithPKCS12(document, pkcs12, passPhrase);
}
}
