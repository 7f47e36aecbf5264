// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSignerInfo.h"

#include <QJsonValue>

namespace {

void putText(QJsonObject &object, const QString &key, const std::optional<QString> &value) {
  if (value) {
    object.insert(key, *value);
  }
}

void putDate(QJsonObject &object, const QString &key, const std::optional<QDateTime> &value) {
  if (value) {
    object.insert(key, value->toUTC().toString(Qt::ISODate));
  }
}

// Reads an optional key: missing or null gives an absent field (true), a value of the
// wrong type fails the whole decoding (false).
bool takeText(const QJsonObject &object, const QString &key, std::optional<QString> &out) {
  const QJsonValue value = object.value(key);
  if (value.isUndefined() || value.isNull()) {
    return true;
  }
  if (!value.isString()) {
    return false;
  }
  out = value.toString();
  return true;
}

bool takeDate(const QJsonObject &object, const QString &key, std::optional<QDateTime> &out) {
  std::optional<QString> text;
  if (!takeText(object, key, text)) {
    return false;
  }
  if (!text) {
    return true;
  }
  const QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
  if (!date.isValid()) {
    return false;
  }
  out = date.toUTC();
  return true;
}

}

QString UDFSignerInfo::id() const { return commonName + QLatin1Char('-') + serialNumber.value_or(QStringLiteral("0")); }

QJsonObject UDFSignerInfo::toJson() const {
  QJsonObject object;
  object.insert(QStringLiteral("commonName"), commonName);
  putText(object, QStringLiteral("organization"), organization);
  putText(object, QStringLiteral("issuer"), issuer);
  putText(object, QStringLiteral("serialNumber"), serialNumber);
  putDate(object, QStringLiteral("validFrom"), validFrom);
  putDate(object, QStringLiteral("validUntil"), validUntil);
  putDate(object, QStringLiteral("signingTime"), signingTime);
  putText(object, QStringLiteral("certificateSHA256"), certificateSHA256);
  object.insert(QStringLiteral("trustResultDescription"), trustResultDescription);
  object.insert(QStringLiteral("signatureMatchesContent"), signatureMatchesContent);
  return object;
}

std::optional<UDFSignerInfo> UDFSignerInfo::fromJson(const QJsonObject &object) {
  const QJsonValue name = object.value(QStringLiteral("commonName"));
  const QJsonValue trust = object.value(QStringLiteral("trustResultDescription"));
  const QJsonValue matches = object.value(QStringLiteral("signatureMatchesContent"));
  if (!name.isString() || !trust.isString() || !matches.isBool()) {
    return std::nullopt;
  }
  UDFSignerInfo signer;
  signer.commonName = name.toString();
  signer.trustResultDescription = trust.toString();
  signer.signatureMatchesContent = matches.toBool();
  const bool ok = takeText(object, QStringLiteral("organization"), signer.organization) &&
                  takeText(object, QStringLiteral("issuer"), signer.issuer) &&
                  takeText(object, QStringLiteral("serialNumber"), signer.serialNumber) &&
                  takeDate(object, QStringLiteral("validFrom"), signer.validFrom) &&
                  takeDate(object, QStringLiteral("validUntil"), signer.validUntil) &&
                  takeDate(object, QStringLiteral("signingTime"), signer.signingTime) &&
                  takeText(object, QStringLiteral("certificateSHA256"), signer.certificateSHA256);
  if (!ok) {
    return std::nullopt;
  }
  return signer;
}
