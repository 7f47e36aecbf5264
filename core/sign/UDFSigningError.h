// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why signing a document failed. `describe()` gives the Turkish text shown to the user.
struct UDFSigningError {
  enum class Code {
    invalidPKCS12,               // text: why the file could not be opened
    encoderSetupFailed,          // status
    encodingFailed,              // status
    verificationAfterSignFailed, // text: the re-verification's detail message
    missingIdentityInPKCS12,
    pinNotAccepted, // pinTries: what the token said of the tries left
    pinLocked,
    pinNotGiven,
    tokenLoginFailed, // status: the PKCS#11 return value
  };

  // What a token tells of the PIN tries left after a wrong one; many tell nothing.
  enum class PinTries { notTold, fewLeft, lastTry };

  Code code = Code::invalidPKCS12;
  QString text;
  qint32 status = 0;
  PinTries pinTries = PinTries::notTold;

  static UDFSigningError invalidPKCS12(const QString &reason);
  static UDFSigningError encoderSetupFailed(qint32 status);
  static UDFSigningError encodingFailed(qint32 status);
  static UDFSigningError verificationAfterSignFailed(const QString &detail);
  static UDFSigningError missingIdentityInPKCS12();
  static UDFSigningError pinNotAccepted(PinTries tries);
  static UDFSigningError pinLocked();
  static UDFSigningError pinNotGiven();
  static UDFSigningError tokenLoginFailed(qint32 returnValue);

  QString describe() const;

  bool operator==(const UDFSigningError &) const = default;
};
