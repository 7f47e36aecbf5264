// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

#include <optional>

// The failures of sign-in, of the gateway requests and of the credits themselves.
// Descriptions follow the current interface language.
class VelkCreditsError {
public:
  enum class Code {
    insufficientCredits,
    serverError,
    signInFailed,
    invalidGatewayURL,
    notSignedIn,
    unauthorized,
    signInTimedOut,
    signInCancelled,
  };

  static VelkCreditsError insufficientCredits(std::optional<qint64> availableMicros = std::nullopt);
  static VelkCreditsError serverError(int status, QString message);
  static VelkCreditsError signInFailed(QString text);
  static VelkCreditsError of(Code code);

  Code code() const { return m_code; }
  int status() const { return m_status; }
  const QString &message() const { return m_message; }
  std::optional<qint64> availableMicros() const { return m_availableMicros; }

  QString errorDescription() const;

private:
  explicit VelkCreditsError(Code code) : m_code(code) {}

  Code m_code;
  int m_status = 0;
  QString m_message;
  std::optional<qint64> m_availableMicros;
};
