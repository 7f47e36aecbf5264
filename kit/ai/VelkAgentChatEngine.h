// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ai/VelkAIBilling.h"
#include "kit/ai/VelkAIConfig.h"
#include "kit/ai/VelkAIDirectRoute.h"
#include "kit/ai/VelkAIFailure.h"
#include "kit/ai/VelkAgentChatMessage.h"
#include "kit/ai/VelkAgentStepRecord.h"
#include "kit/ai/VelkAgentToolDefinition.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class VelkCreditsAccountManager;
class VelkCreditsCancellation;

// Runs one agent turn: sends the conversation to an OpenAI-style chat endpoint, runs the
// tools the model asks for through the host, feeds their results back and repeats until the
// model answers in text, a tool needs the user, or the step budget is spent. Understands
// native "tool_calls" and, for models without them, a JSON object in the reply text.
class VelkAgentChatEngine {
public:
  using StepSink = std::function<QCoro::Task<void>(VelkAgentStepRecord)>;
  using ToolRunner = std::function<QCoro::Task<VelkAgentToolResult>(VelkAgentToolCall)>;

  struct TurnResult {
    QString text;
    QList<VelkAgentToolCall> calls;
    QJsonArray raw;
    QJsonArray echo; // see NativeCalls
  };
  struct NativeCalls {
    QList<VelkAgentToolCall> calls;
    // The reply's list as received, skipped entries included.
    QJsonArray raw;
    // What the next request echoes: one entry per parsed call, carrying that call's id, so
    // that every echoed call has its tool message (strict servers refuse the turn otherwise).
    QJsonArray echo;
  };

  // Requests to loopback servers bypass any proxy of `session` (its proxy factory is set).
  VelkAgentChatEngine(QNetworkAccessManager *session, std::shared_ptr<VelkCreditsAccountManager> accountManager,
                      VelkAIBillingSink onBillingUpdate = {});

  void setRequestTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

  // `cancellation`, when given, stops the loop before the next request or tool and aborts a
  // request under way; the loop then fails with a cancellation.
  QCoro::Task<VelkAIResult<QString>> runAgentLoop(QString systemPrompt, QList<VelkAgentChatMessage> history, QString userMessage,
                                                  QList<VelkAgentToolDefinition> tools, VelkAIConfig config,
                                                  std::optional<QString> apiKey, int maxSteps, StepSink onToolStep,
                                                  ToolRunner executeTool, VelkCreditsCancellation *cancellation = nullptr) const;

  QCoro::Task<VelkAIResult<TurnResult>> sendSingleTurn(QJsonArray messages, QJsonArray tools, VelkAIConfig config,
                                                       std::optional<QString> apiKey, bool allowTools,
                                                       VelkCreditsCancellation *cancellation = nullptr) const;

  static NativeCalls parseNativeToolCalls(const QJsonObject &message);
  static std::optional<VelkAgentToolCall> parseFallbackJSONToolCall(const QString &text);
  static QString summarizeCall(const VelkAgentToolCall &call);
  static QString friendlyErrorMessage(const VelkAIFailure &failure, VelkLanguage language);

private:
  QPointer<QNetworkAccessManager> m_session;
  VelkAIDirectRoute m_route;
  std::shared_ptr<VelkCreditsAccountManager> m_accountManager;
  VelkAIBillingSink m_onBillingUpdate;
  std::chrono::milliseconds m_timeout{90000};
};
