// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSignatureReport.h"

#include <QJsonArray>
#include <QJsonValue>

// Converts a signature report to a JSON object and back, and tells from the status alone whether
// the content is intact. toJson writes the status as its raw text and leaves the signers to their
// own conversion. fromJson reads the same five keys strictly: one bad field or one bad signer
// refuses the whole report, so a caller gets a complete report or none.
bool UDFSignatureReport::isIntegrityIntact() const {
  return status == UDFSignatureStatus::verifiedTrusted || status == UDFSignatureStatus::cryptographicallyValidUntrustedRoot;
}

QJsonObject UDFSignatureReport::toJson() const {
  QJsonArray signerArray;
  for (const UDFSignerInfo &signer : signers) {
    signerArray.append(signer.toJson());
  }
  QJsonObject object;
  object.insert(QStringLiteral("status"), UDFSignatureStatusText::rawValue(status));
  object.insert(QStringLiteral("contentXMLSHA256"), contentXMLSHA256);
  object.insert(QStringLiteral("signatureSizeBytes"), signatureSizeBytes);
  object.insert(QStringLiteral("signers"), signerArray);
  object.insert(QStringLiteral("detailMessage"), detailMessage);
  return object;
}

std::optional<UDFSignatureReport> UDFSignatureReport::fromJson(const QJsonObject &object) {
  const QJsonValue status = object.value(QStringLiteral("status"));
  const QJsonValue hash = object.value(QStringLiteral("contentXMLSHA256"));
  const QJsonValue size = object.value(QStringLiteral("signatureSizeBytes"));
  const QJsonValue signers = object.value(QStringLiteral("signers"));
  const QJsonValue detail = object.value(QStringLiteral("detailMessage"));
  // A missing key reads as an undefined value, which fails its type test, so absent and wrongly
  // typed fields are refused together.
  if (!status.isString() || !hash.isString() || !size.isDouble() || !signers.isArray() || !detail.isString()) {
    return std::nullopt;
  }
  const std::optional<UDFSignatureStatus> statusValue = UDFSignatureStatusText::fromRawValue(status.toString());
  // toInteger refuses a fractional number by giving the default back.
  const qint64 sizeValue = size.toInteger(-1);
  // The -1 default folds two refusals into one test: 12.5 becomes -1 and is refused just like -3,
  // while 0 passes.
  if (!statusValue || sizeValue < 0) {
    return std::nullopt;
  }
  UDFSignatureReport report;
  report.status = *statusValue;
  report.contentXMLSHA256 = hash.toString();
  report.signatureSizeBytes = sizeValue;
  report.detailMessage = detail.toString();
  for (const QJsonValue &element : signers.toArray()) {
    if (!element.isObject()) {
      return std::nullopt;
    }
    // Dropping only the unreadable signer would leave a report whose status no longer matches its
    // list.
    std::optional<UDFSignerInfo> signer = UDFSignerInfo::fromJson(element.toObject());
    if (!signer) {
      return std::nullopt;
    }
    report.signers.append(*signer);
  }
  return report;
}
