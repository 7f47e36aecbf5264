// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "tests/core/sign/SignTestSupport.h"

#include <QByteArray>
#include <QString>

// A SoftHSM2 token in a temporary folder, with its own configuration (SOFTHSM2_CONF points
// at it while the object lives). Keys are imported with softhsm2-util, certificates through
// libp11.
class TestToken {
public:
  static QString module() { return QStringLiteral("/usr/lib/softhsm/libsofthsm2.so"); }
  // OpenSC's PKCS#11 spy: passes every call on to the module PKCS11SPY names and writes each
  // to PKCS11SPY_OUTPUT.
  static QString spyModule() { return QStringLiteral("/usr/lib/x86_64-linux-gnu/pkcs11/pkcs11-spy.so"); }

  TestToken(TestPKI &pki, const QString &label, const QString &pin, bool removableSlots);
  ~TestToken();

  // Imports `name`.key and `name`.crt of the PKI under the object id `idHex`; either may be
  // left out to make a token with a lone key or a lone certificate.
  void import(const QString &name, const QByteArray &idHex, bool key = true, bool certificate = true);

  // Deletes the public key of the id (with pkcs11-tool), as tokens do that show their key
  // pair only as a private key, visible after login.
  void removePublicKey(const QByteArray &idHex);

private:
  QByteArray runSoftHsm(const QStringList &arguments);

  TestPKI &m_pki;
  QString m_label;
  QString m_pin;
  QByteArray m_previousConfig;
};
