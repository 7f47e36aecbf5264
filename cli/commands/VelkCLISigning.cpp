// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/commands/VelkCLISigning.h"

namespace VelkCLISigning {

std::variant<Signed, VelkCLIProblem> signWithPKCS12([[maybe_unused]] const UDFDocument &document,
                                                    [[maybe_unused]] const QByteArray &pkcs12,
                                                    [[maybe_unused]] const QString &passPhrase) {
  // The signer's PKCS#12 entry point (sign, re-open, verify) is not part of this build yet.
  // Once it is: call it here and return its archive bytes and its report's first signer.
  return VelkCLIProblem{QStringLiteral("sign"), true};
}

}
