// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// One signer of a CMS signature as the verifier saw it. A plain value.
struct UDFSignerInfo {
  QString commonName;
  std::optional<QString> organization;
  std::optional<QString> issuer;
  std::optional<QString> serialNumber;
  std::optional<QDateTime> validFrom;
  std::optional<QDateTime> validUntil;
  std::optional<QDateTime> signingTime;
  std::optional<QString> certificateSHA256;
  QString trustResultDescription;
  bool signatureMatchesContent = false;

  // Common name, "-", serial number (or "0" without one). Not part of the JSON form.
  QString id() const;

  // Keys named after the fields; absent optionals are left out, dates are ISO-8601 text.
  QJsonObject toJson() const;

  // Optional keys may be missing or null; the three others are required and typed.
  static std::optional<UDFSignerInfo> fromJson(const QJsonObject &object);

  bool operator==(const UDFSignerInfo &) const = default;
};
