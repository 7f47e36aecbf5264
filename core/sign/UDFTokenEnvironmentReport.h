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

// Certificates of a certification authority on a token that were not offered as identities:
// no key of their id is visible before login.
struct UDFWithheldCertificates {
  QString tokenLabel;
  int count = 0;

  bool operator==(const UDFWithheldCertificates &) const = default;
};

// The smart-card environment: reader slots, installed drivers and the signing identities.
struct UDFTokenEnvironmentReport {
  QStringList connectedSmartCardSlots;
  QList<UDFPKCS11Driver> detectedPKCS11Drivers;
  QList<UDFSigningIdentitySummary> keychainIdentities;
  // Per token, the authority certificates passed over (see UDFPKCS11Tokens::survey).
  QList<UDFWithheldCertificates> withheldCertificates;

  bool operator==(const UDFTokenEnvironmentReport &) const = default;
};
