// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIBilling.h"
#include "kit/ai/VelkAIConfig.h"
#include "kit/ai/VelkAIDirectRoute.h"
#include "kit/ai/VelkAIFailure.h"
#include "kit/ai/VelkAILimits.h"

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class VelkAIChatStream;
class VelkCreditsAccountManager;

// Sends one system prompt and one user prompt to the chat endpoint of a configuration and
// answers the whole reply, or the reply as fragments while it is generated. Speaks Ollama's
// line-per-object chat and OpenAI's server-sent events; for the gateway it signs in with the
// account's token and hands the reported balance on. Holds no state that changes.
class VelkAIClient {
public:
  // Requests to loopback servers bypass any proxy of `session` (its proxy factory is set).
  VelkAIClient(QNetworkAccessManager *session, std::shared_ptr<VelkCreditsAccountManager> accountManager,
               VelkAIBillingSink onBillingUpdate = {});

  void setTimeouts(VelkAIChatTimeouts timeouts) { m_timeouts = timeouts; }

  QCoro::Task<VelkAIResult<QString>> complete(QString systemPrompt, QString userPrompt, VelkAIConfig config,
                                              std::optional<QString> apiKey) const;
  // The request starts at once; the stream owns it and stops it when destroyed.
  std::unique_ptr<VelkAIChatStream> completeStreaming(const QString &systemPrompt, const QString &userPrompt,
                                                      const VelkAIConfig &config, const std::optional<QString> &apiKey) const;

  static VelkAIClientError parseHTTPError(int statusCode, const QByteArray &data);
  static VelkAIBilling extractBillingBalance(const std::optional<VelkAIHeaderList> &headers,
                                             const std::optional<QJsonObject> &jsonObject);

private:
  QPointer<QNetworkAccessManager> m_session;
  VelkAIDirectRoute m_route;
  std::shared_ptr<VelkCreditsAccountManager> m_accountManager;
  VelkAIBillingSink m_onBillingUpdate;
  VelkAIChatTimeouts m_timeouts;
};
