// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkCreditsJson.h"

#include <QJsonObject>
#include <QString>

// The gateway's answer to the start of a device-code sign-in. Every key is required.
struct VelkDeviceSignInStart {
  QString deviceCode;
  QString userCode;
  QString verificationURI;
  QString verificationURIComplete;
  qint64 expiresIn = 0; // seconds
  qint64 interval = 0;  // seconds

  bool operator==(const VelkDeviceSignInStart &) const = default;

  static VelkCreditsDecoded<VelkDeviceSignInStart> fromJson(const QJsonObject &object, const QString &path = {});
  QJsonObject toJson() const;
};
