// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkCodeSignatureStatus.h"

QString VelkCodeSignatureStatus::requirementSummary() const {
  switch (kind) {
  case Kind::stableCertificate:
  case Kind::adHocCDHash:
    return requirement;
  case Kind::unsignedCode:
    return QStringLiteral("unsigned");
  case Kind::unknown:
    return QStringLiteral("unknown");
  }
  return QStringLiteral("unknown");
}

VelkCodeSignatureStatus VelkCodeSignatureStatus::classifyCodeRequirement(const QString &requirement) {
  const QString trimmed = requirement.trimmed();
  if (trimmed.isEmpty()) {
    return {};
  }
  const QString lower = trimmed.toLower();
  // A requirement that names both a certificate and a code hash is stable: the certificate
  // carries over to the next build.
  for (const char *anchor : {"certificate root", "certificate leaf", "anchor apple"}) {
    if (lower.contains(QLatin1String(anchor))) {
      return {Kind::stableCertificate, trimmed};
    }
  }
  if (lower.contains(QLatin1String("cdhash"))) {
    return {Kind::adHocCDHash, trimmed};
  }
  return {};
}
