// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One signing identity as offered to the user for picking.
struct UDFSigningIdentitySummary {
  QString id; // the same text as sha256Fingerprint
  QString commonName;
  std::optional<QString> issuer;
  std::optional<QDateTime> validUntil;
  bool isSmartCardToken = false;
  QString sha256Fingerprint;

  bool operator==(const UDFSigningIdentitySummary &) const = default;
};
