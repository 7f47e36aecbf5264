// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSignatureStatus.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The signature check of one file of a case folder.
struct UDFBatchVerifyItem {
  QString filePath;
  QString fileName;
  QString relativePath;
  UDFSignatureStatus status = UDFSignatureStatus::malformed; // malformed when reading or opening failed
  bool isIntegrityIntact = false;
  QStringList signerNames; // common names in the signature's order; empty on failure
  QString detail;          // the report's message, or why the file could not be read or opened
  QString sha256;          // content.xml's SHA-256 in lower-case hex; empty on failure

  // Computed, never stored.
  QString id() const { return filePath; }

  bool operator==(const UDFBatchVerifyItem &) const = default;

  // Exactly the eight fields, under their own names; the status as its raw value.
  QJsonObject toJson() const;
  // All eight keys are required and typed; the status must be a raw value exactly.
  static std::optional<UDFBatchVerifyItem> fromJson(const QJsonObject &json);
};
