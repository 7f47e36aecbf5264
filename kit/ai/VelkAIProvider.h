// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>

// The kind of chat service that answers: a local Ollama server, an OpenAI-compatible endpoint
// paid with the user's own key, or the makers' metered gateway paid with credits.
class VelkAIProvider {
public:
  enum Kind : quint8 { ollamaLocal, openAI, quorvaneCredits };

  constexpr VelkAIProvider(Kind kind) : m_kind(kind) {} // NOLINT: a case converts to its provider
  constexpr Kind kind() const { return m_kind; }
  constexpr bool operator==(const VelkAIProvider &) const = default;

  static const std::array<VelkAIProvider, 3> &allCases();
  // Exact, case-sensitive match of a raw value.
  static std::optional<VelkAIProvider> fromRawValue(const QString &raw);
  QString rawValue() const;
  QString id() const { return rawValue(); }
  // The JSON form is the raw value as one string.
  QJsonValue toJson() const { return rawValue(); }
  static std::optional<VelkAIProvider> fromJson(const QJsonValue &value);

  // The title in the current interface language.
  QString displayName() const;
  // Read afresh each time: the gateway's follows the address in force at the moment.
  QString defaultEndpoint() const;
  QString defaultModel() const;

  // The gateway's automatic model, which routes each prompt to the best-priced model for it.
  static QString gatewayAutoModel();

private:
  Kind m_kind;
};
