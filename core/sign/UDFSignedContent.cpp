// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSignedContent.h"

#include <QCryptographicHash>

namespace UDFSignedContent {

// Selects the bytes that a signature covers, hashes them, and builds the reports for documents
// that are not checked. Stored bytes win over the text because encoding the text again need not
// reproduce the file exactly.
std::optional<QByteArray> of(const UDFDocument &document) {
  if (document.rawContentXMLData) {
    return document.rawContentXMLData;
  }
  if (document.rawContentXML) {
    return document.rawContentXML->toUtf8();
  }
  return std::nullopt;
}

bool isPresent(const std::optional<QByteArray> &signatureData) { return signatureData.has_value(); }

QString sha256Hex(QByteArrayView content) {
  return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

UDFSignatureReport unsignedReport(const std::optional<QByteArray> &content) {
  UDFSignatureReport report;
  // Without content this is the SHA-256 of zero bytes, not an empty text.
  report.contentXMLSHA256 = sha256Hex(content.value_or(QByteArray()));
  report.status = UDFSignatureStatus::unsigned_;
  report.detailMessage = QStringLiteral("Bu belge elektronik imza (sign.sgn) içermiyor.");
  return report;
}

UDFSignatureReport reportWithoutCheck(const UDFDocument &document, const QString &reason) {
  const std::optional<QByteArray> content = of(document);
  // This return must come first: past it the signature entry is known to exist, so reading its
  // size below is valid, and an empty entry gives 0.
  if (!isPresent(document.signatureData)) {
    return unsignedReport(content);
  }
  UDFSignatureReport report;
  report.status = UDFSignatureStatus::malformed;
  report.contentXMLSHA256 = sha256Hex(content.value_or(QByteArray()));
  report.signatureSizeBytes = document.signatureData->size();
  report.detailMessage = reason;
  return report;
}
}
