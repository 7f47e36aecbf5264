// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSignatureStatus.h"
#include "core/sign/UDFSignerInfo.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The outcome of one signature check. Only the verifier builds it; consumers decide on
// `status` (or `isIntegrityIntact`) and show the texts unchanged.
struct UDFSignatureReport {
  UDFSignatureStatus status = UDFSignatureStatus::unsigned_;
  QString contentXMLSHA256;
  qint64 signatureSizeBytes = 0;
  QList<UDFSignerInfo> signers;
  QString detailMessage;

  // True for a signature that verifies over content.xml, whether or not its chain is trusted.
  bool isIntegrityIntact() const;

  QJsonObject toJson() const;

  // All five keys are required; the status must be one of the five raw values exactly.
  static std::optional<UDFSignatureReport> fromJson(const QJsonObject &object);

  bool operator==(const UDFSignatureReport &) const = default;
};
