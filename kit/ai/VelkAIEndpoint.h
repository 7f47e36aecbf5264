// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIConfig.h"
#include "kit/ai/VelkAIFailure.h"

#include <QUrl>

#include <optional>

class VelkCreditsAccountManager;

// Where a chat request goes and with which credential, shared by the client and the agent.
struct VelkAIEndpoint {
  QUrl url;
  std::optional<QString> bearer;
  bool sendsAppHeader = false;

  // The endpoint must be an http(s) address. A key is never sent over plain http to another
  // machine, and the saved gateway token only to the resolved gateway's own origin.
  static VelkAIResult<VelkAIEndpoint> resolve(const VelkAIConfig &config, const std::optional<QString> &apiKey,
                                              const VelkCreditsAccountManager *accountManager);
};
