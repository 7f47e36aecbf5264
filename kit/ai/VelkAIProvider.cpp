// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIProvider.h"

#include "kit/Localization/VelkLanguage.h"
#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/credits/VelkCreditsAccountManager.h"
#include "kit/credits/VelkCreditsEndpoints.h"
#include "kit/credits/VelkGatewayCatalog.h"

// Gives each kind of chat service its raw text, title, default address and default model. The
// properties switch over the kind, while fromRawValue inverts rawValue by trying each entry of
// this array. A new kind therefore has to be added here as well as to the switches, or its raw
// text would not read back. The gateway's address and model are asked of the credits classes at
// each call; those of the two others are fixed.
const std::array<VelkAIProvider, 3> &VelkAIProvider::allCases() {
  static const std::array<VelkAIProvider, 3> cases{ollamaLocal, openAI, quorvaneCredits};
  return cases;
}

std::optional<VelkAIProvider> VelkAIProvider::fromRawValue(const QString &raw) {
  for (VelkAIProvider provider : allCases()) {
    if (provider.rawValue() == raw) {
      return provider;
    }
  }
  return std::nullopt;
}

std::optional<VelkAIProvider> VelkAIProvider::fromJson(const QJsonValue &value) {
  // The type is tested first because toString() turns a number or null into an empty text, which
  // hides the difference.
  return value.isString() ? fromRawValue(value.toString()) : std::nullopt;
}

QString VelkAIProvider::rawValue() const {
  switch (m_kind) {
  case ollamaLocal:
    return QStringLiteral("ollamaLocal");
  case openAI:
    return QStringLiteral("openAI");
  case quorvaneCredits:
    return QStringLiteral("quorvaneCredits");
  }
  // Reached only by a value outside the three kinds.
  return {};
}

QString VelkAIProvider::displayName() const {
  const VelkLanguage language = VelkLanguage::current();
  switch (m_kind) {
  case ollamaLocal:
    return velkText(QStringLiteral("Local Ollama (100% Offline)"), QStringLiteral("Yerel Ollama (%100 Çevrimdışı)"), language);
  case openAI:
    return velkText(QStringLiteral("OpenAI-Compatible (BYO Key)"), QStringLiteral("OpenAI Uyumlu (Kendi Anahtarın)"), language);
  case quorvaneCredits: {
    const QString host = VelkCreditsEndpoints::portalHost();
    return velkText(QStringLiteral("Quorvane Credits (") + host + u')', QStringLiteral("Quorvane Kredisi (") + host + u')',
                    language);
  }
  }
  return {};
}

QString VelkAIProvider::defaultEndpoint() const {
  switch (m_kind) {
  case ollamaLocal:
    return QStringLiteral("http://127.0.0.1:11434/api/chat");
  case openAI:
    return QStringLiteral("https://api.openai.com/v1/chat/completions");
  case quorvaneCredits:
    // The path brings its own slash and is joined as plain text, so a resolved address that ended
    // in a slash would give two.
    return VelkCreditsAccountManager::resolvedGatewayURL(std::nullopt) + QStringLiteral("/v1/ai/chat/completions");
  }
  return {};
}

QString VelkAIProvider::defaultModel() const {
  switch (m_kind) {
  case ollamaLocal:
    return QStringLiteral("llama3.2");
  case openAI:
    return QStringLiteral("gpt-4o-mini");
  case quorvaneCredits:
    return gatewayAutoModel();
  }
  return {};
}

QString VelkAIProvider::gatewayAutoModel() { return VelkGatewayCatalog::autoRouter().modelId; }
