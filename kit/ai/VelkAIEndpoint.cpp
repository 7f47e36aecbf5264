// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIEndpoint.h"

#include "kit/ai/VelkAIHttp.h"
#include "kit/credits/VelkCreditsAccountManager.h"

namespace {

// Checks a configuration's URL and decides which bearer token, if any, goes with it. resolve()
// tries the given key first and, for the credits provider alone, falls back to the account's saved
// token. Both pass through trimmedKey(), so a key of spaces counts as none. A credential is
// attached only to a URL that mayCarryCredential() accepts.
std::optional<QString> trimmedKey(const std::optional<QString> &apiKey) {
  if (!apiKey) {
    return std::nullopt;
  }
  const QString trimmed = apiKey->trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The saved token, only for the gateway the account belongs to.
std::optional<QString> gatewayToken(const QUrl &endpoint, const VelkCreditsAccountManager *manager) {
  if (manager == nullptr || !VelkAIHttp::mayCarryCredential(endpoint)) {
    return std::nullopt;
  }
  const QUrl gateway(VelkCreditsAccountManager::resolvedGatewayURL(manager->gatewayURLOverride()));
  // An endpoint on another server than the account's gateway must not receive its token; resolve()
  // then reports missingAPIKey.
  if (!VelkAIHttp::sameOrigin(endpoint, gateway)) {
    return std::nullopt;
  }
  return trimmedKey(manager->savedToken());
}

} // namespace

VelkAIResult<VelkAIEndpoint> VelkAIEndpoint::resolve(const VelkAIConfig &config, const std::optional<QString> &apiKey,
                                                     const VelkCreditsAccountManager *accountManager) {
  // StrictMode makes a malformed URL invalid instead of letting Qt repair it.
  const QUrl url(config.endpointURL, QUrl::StrictMode);
  if (!VelkAIHttp::isWebURL(url)) {
    return VelkAIClientError::of(VelkAIClientError::Code::invalidEndpoint);
  }
  VelkAIEndpoint endpoint{url, std::nullopt, config.provider == VelkAIProvider::quorvaneCredits};
  // This provider is used without a key, so a given one is ignored and the credential rule is not
  // applied.
  if (config.provider == VelkAIProvider::ollamaLocal) {
    return endpoint;
  }
  endpoint.bearer = trimmedKey(apiKey);
  if (endpoint.bearer) {
    // The request is refused here rather than sent without the key the caller gave.
    if (!VelkAIHttp::mayCarryCredential(url)) {
      return VelkAIClientError::of(VelkAIClientError::Code::invalidEndpoint);
    }
    return endpoint;
  }
  if (config.provider == VelkAIProvider::quorvaneCredits) {
    endpoint.bearer = gatewayToken(url, accountManager);
  }
  if (!endpoint.bearer) {
    return VelkAIClientError::of(VelkAIClientError::Code::missingAPIKey);
  }
  return endpoint;
}
