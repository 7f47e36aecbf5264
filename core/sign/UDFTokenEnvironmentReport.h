// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/sign/UDFSigningIdentitySummary.h"

#include <QList>
#include <QString>
#include <QStringList>

// A known PKCS#11 driver library found on disk.
struct UDFPKCS11Driver {
  QString name;
  QString path;

  bool operator==(const UDFPKCS11Driver &) const = default;
};

// The smart-card environment: reader slots, installed drivers and the signing identities.
struct UDFTokenEnvironmentReport {
  QStringList connectedSmartCardSlots;
  QList<UDFPKCS11Driver> detectedPKCS11Drivers;
  QList<UDFSigningIdentitySummary> keychainIdentities;

  bool operator==(const UDFTokenEnvironmentReport &) const = default;
};
