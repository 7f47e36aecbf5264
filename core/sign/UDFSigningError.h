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
  };

  Code code = Code::invalidPKCS12;
  QString text;
  qint32 status = 0;

  static UDFSigningError invalidPKCS12(const QString &reason);
  static UDFSigningError encoderSetupFailed(qint32 status);
  static UDFSigningError encodingFailed(qint32 status);
  static UDFSigningError verificationAfterSignFailed(const QString &detail);
  static UDFSigningError missingIdentityInPKCS12();

  QString describe() const;

  bool operator==(const UDFSigningError &) const = default;
};
