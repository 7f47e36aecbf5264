// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIClientError.h"

#include <QNetworkReply>
#include <QString>

#include <utility>
#include <variant>

// A request that never got an HTTP answer: the network's own error, passed on unchanged.
struct VelkAITransportError {
  QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
  QString message;
  bool isCancellation() const { return code == QNetworkReply::OperationCanceledError; }
  bool operator==(const VelkAITransportError &) const = default;
};

// Why an AI request failed: a chat error of our own, or the transport's.
class VelkAIFailure {
public:
  VelkAIFailure(VelkAIClientError error) : m_value(std::move(error)) {}    // NOLINT: implicit by design
  VelkAIFailure(VelkAITransportError error) : m_value(std::move(error)) {} // NOLINT
  const VelkAIClientError *clientError() const { return std::get_if<VelkAIClientError>(&m_value); }
  const VelkAITransportError *transportError() const { return std::get_if<VelkAITransportError>(&m_value); }
  bool isCancellation() const { return transportError() && transportError()->isCancellation(); }
  QString description(VelkLanguage language) const;
  bool operator==(const VelkAIFailure &) const = default;

private:
  std::variant<VelkAIClientError, VelkAITransportError> m_value;
};

// The value of an AI operation, or why it failed.
template <typename T> class VelkAIResult {
public:
  VelkAIResult(T value) : m_value(std::move(value)) {}                                   // NOLINT
  VelkAIResult(VelkAIFailure failure) : m_value(std::move(failure)) {}                   // NOLINT
  VelkAIResult(VelkAIClientError error) : m_value(VelkAIFailure(std::move(error))) {}    // NOLINT
  VelkAIResult(VelkAITransportError error) : m_value(VelkAIFailure(std::move(error))) {} // NOLINT
  bool ok() const { return std::holds_alternative<T>(m_value); }
  explicit operator bool() const { return ok(); }
  const T &value() const & { return std::get<T>(m_value); }
  T &&value() && { return std::get<T>(std::move(m_value)); }
  const VelkAIFailure &failure() const { return std::get<VelkAIFailure>(m_value); }

private:
  std::variant<T, VelkAIFailure> m_value;
};
