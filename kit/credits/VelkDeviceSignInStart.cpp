// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkDeviceSignInStart.h"

// Converts the gateway's device sign-in answer to and from JSON, using the same six keys in both
// directions. Decoding reads them all through one reader and checks for an error once at the end,
// so a partly filled record is never returned.
VelkCreditsDecoded<VelkDeviceSignInStart> VelkDeviceSignInStart::fromJson(const QJsonObject &object, const QString &path) {
  VelkCreditsJsonReader in(object, path);
  VelkDeviceSignInStart out;
  out.deviceCode = in.requiredText(QStringLiteral("device_code"));
  out.userCode = in.requiredText(QStringLiteral("user_code"));
  out.verificationURI = in.requiredText(QStringLiteral("verification_uri"));
  out.verificationURIComplete = in.requiredText(QStringLiteral("verification_uri_complete"));
  // Only type and 64-bit range are checked, so 0 or a negative number passes; the device flow
  // raises both figures to its own minimum.
  out.expiresIn = in.requiredInt64(QStringLiteral("expires_in"));
  out.interval = in.requiredInt64(QStringLiteral("interval"));
  if (!in.ok()) {
    return *in.error();
  }
  return out;
}

QJsonObject VelkDeviceSignInStart::toJson() const {
  return QJsonObject{{QStringLiteral("device_code"), deviceCode},
                     {QStringLiteral("user_code"), userCode},
                     {QStringLiteral("verification_uri"), verificationURI},
                     {QStringLiteral("verification_uri_complete"), verificationURIComplete},
                     {QStringLiteral("expires_in"), expiresIn},
                     {QStringLiteral("interval"), interval}};
}
