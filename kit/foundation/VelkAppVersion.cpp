// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/foundation/VelkAppVersion.h"

#include "VelkUDFVersion.h"

namespace {

QString valueOr(const QVariant &value, const QString &fallback) {
  if (value.typeId() != QMetaType::QString) {
    return fallback;
  }
  const QString trimmed = value.toString().trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

}

VelkAppVersion VelkAppVersion::current(const QString &fallbackVersion, const QString &fallbackBuild) {
  return fromValues(QVariant(QString::fromUtf8(VelkUDFVersion::marketing)), QVariant(QString::fromUtf8(VelkUDFVersion::build)),
                    fallbackVersion, fallbackBuild);
}

VelkAppVersion VelkAppVersion::fromValues(const QVariant &shortVersion, const QVariant &buildNumber,
                                          const QString &fallbackVersion, const QString &fallbackBuild) {
  return VelkAppVersion{valueOr(shortVersion, fallbackVersion), valueOr(buildNumber, fallbackBuild)};
}

QString VelkAppVersion::tag() const { return QLatin1Char('v') + shortVersion; }

QString VelkAppVersion::detailedDisplay() const {
  return QLatin1Char('v') + shortVersion + QLatin1String(" (") + buildNumber + QLatin1Char(')');
}

std::optional<VelkSemVer> VelkAppVersion::semVer() const { return VelkSemVer::parsing(shortVersion); }
