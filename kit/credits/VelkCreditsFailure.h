// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/credits/VelkCreditsDecodeError.h"
#include "kit/credits/VelkCreditsError.h"

#include <QString>

#include <variant>

// A request's transport failure (no connection, time-out, abort), as the network layer
// worded it. It is not a credits error: no HTTP answer arrived.
struct VelkCreditsTransportError {
  int networkError = 0; // QNetworkReply::NetworkError
  QString text;
};

// Anything an operation of the credits account can fail with.
class VelkCreditsFailure {
public:
  VelkCreditsFailure(VelkCreditsError error) : m_value(std::move(error)) {}          // NOLINT: implicit by design
  VelkCreditsFailure(VelkCreditsDecodeError error) : m_value(std::move(error)) {}    // NOLINT
  VelkCreditsFailure(VelkCreditsTransportError error) : m_value(std::move(error)) {} // NOLINT

  const VelkCreditsError *creditsError() const { return std::get_if<VelkCreditsError>(&m_value); }
  const VelkCreditsDecodeError *decodeError() const { return std::get_if<VelkCreditsDecodeError>(&m_value); }
  const VelkCreditsTransportError *transportError() const { return std::get_if<VelkCreditsTransportError>(&m_value); }
  bool is(VelkCreditsError::Code code) const;

  QString description() const;

private:
  std::variant<VelkCreditsError, VelkCreditsDecodeError, VelkCreditsTransportError> m_value;
};
