// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// How a program's code signature would let granted permissions survive an update.
struct VelkCodeSignatureStatus {
  enum class Kind { stableCertificate, adHocCDHash, unsignedCode, unknown };

  Kind kind = Kind::unknown;
  // The requirement text of the two signed kinds; empty otherwise.
  QString requirement;

  bool operator==(const VelkCodeSignatureStatus &) const = default;

  bool isStableForTCC() const { return kind == Kind::stableCertificate; }
  // The requirement, or "unsigned" or "unknown".
  QString requirementSummary() const;

  // The kind a designated-requirement text names: a certificate anchor is stable, a bare code
  // hash is not; blank or anything else is unknown.
  static VelkCodeSignatureStatus classifyCodeRequirement(const QString &requirement);
};
