// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

#include <optional>

// Why a chat request failed, with its English and Turkish descriptions.
class VelkAIClientError {
public:
  // The code decides which fields mean anything: httpError uses the status and message,
  // appBudgetExceeded the app and detail, insufficientCredits the detail; the other three carry no
  // data.
  enum class Code { appBudgetExceeded, insufficientCredits, httpError, invalidEndpoint, missingAPIKey, emptyResponse };

  static VelkAIClientError appBudgetExceeded(std::optional<QString> app, std::optional<QString> detail);
  static VelkAIClientError insufficientCredits(std::optional<QString> detail);
  static VelkAIClientError httpError(int statusCode, QString message);
  static VelkAIClientError of(Code code);

  Code code() const { return m_code; }
  const std::optional<QString> &app() const { return m_app; }
  const std::optional<QString> &detail() const { return m_detail; }
  int statusCode() const { return m_statusCode; }
  const QString &message() const { return m_message; }

  QString localizedDescription(VelkLanguage language) const;
  // Asks for the current language at each call, so a kept error can follow a later language
  // change.
  QString errorDescription() const { return localizedDescription(VelkLanguage::current()); }

  // Compares the stored texts exactly: details that differ only in outer spaces make unequal
  // errors, though they read alike.
  bool operator==(const VelkAIClientError &) const = default;

private:
  explicit VelkAIClientError(Code code) : m_code(code) {}
  QString budgetText(VelkLanguage language) const;

  Code m_code;
  std::optional<QString> m_app;
  std::optional<QString> m_detail;
  int m_statusCode = 0;
  QString m_message;
};
