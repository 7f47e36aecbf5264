// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkWebPageAgentHost.h"

#include "kit/ai/VelkWebPageAgentBridge.h"

#include <QFuture>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <QCoro/QCoroFuture>

#include <memory>

namespace {

// Turns an agent's requests into scripts, runs them in the page and hands back text. A click or
// fill first goes through consents(), which asks the page what the target is, applies the risk
// check and, if needed, puts the question to the user. Only a yes lets the action script run; a no
// yields a JSON object with "ok" false and "declined" true, so the agent gets an answer instead of
// an exception. Everything that reaches the page passes through evaluate().
QString declined(const QString &target) {
  return QString::fromUtf8(
      QJsonDocument(QJsonObject{{QStringLiteral("ok"), false},
                                {QStringLiteral("declined"), true},
                                {QStringLiteral("error"), QStringLiteral("The user declined the action on ") + target}})
          .toJson(QJsonDocument::Compact));
}

} // namespace

VelkWebPageAgentHost::VelkWebPageAgentHost(QWebEnginePage *page, ConsentPrompt askUser, QObject *parent)
    : QObject(parent), m_page(page), m_askUser(std::move(askUser)) {}

// One fixed world for every call: element references that a snapshot leaves in its globals are
// found by a later click or fill only in that same world.
quint32 VelkWebPageAgentHost::scriptWorld() { return QWebEngineScript::ApplicationWorld; }

QCoro::Task<QString> VelkWebPageAgentHost::evaluate(QString script) {
  // The page is held by a QPointer and not owned, so it may vanish between two calls.
  if (!m_page) {
    co_return QString();
  }
  // QPromise can only be moved, while the callback type must be copyable; the shared pointer
  // bridges that and keeps the promise alive until the result arrives.
  auto promise = std::make_shared<QPromise<QString>>();
  QFuture<QString> future = promise->future();
  promise->start();
  m_page->runJavaScript(script, scriptWorld(), [promise](const QVariant &result) {
    promise->addResult(result.toString());
    promise->finish();
  });
  const QString result = co_await future;
  co_return result;
}

// If the page is gone, the result is the frame around an empty body, not an empty text.
QCoro::Task<QString> VelkWebPageAgentHost::snapshot(int maxNodes, int maxTextChars, QString mode, bool diff) {
  QCoro::Task<QString> running = evaluate(VelkWebPageAgentBridge::snapshotScript(maxNodes, maxTextChars, mode, diff));
  const QString json = co_await std::move(running);
  co_return VelkWebPageAgentBridge::framedCompactSnapshot(json);
}

QCoro::Task<bool> VelkWebPageAgentHost::consents(QString verb, QString target, std::optional<QString> label) {
  QCoro::Task<QString> describing = evaluate(VelkWebPageAgentBridge::inspectTargetScript(target));
  const QString details = co_await std::move(describing);
  // Details that cannot be parsed give an empty label; the check then rests on the target and the
  // caller's label.
  const QString resolved = QJsonDocument::fromJson(details.toUtf8()).object().value(QStringLiteral("label")).toString();
  if (!VelkWebPageAgentBridge::isRiskyAction(target, label, resolved)) {
    co_return true;
  }
  // Without a prompt nobody can agree, so a risky action is refused.
  if (!m_askUser) {
    co_return false;
  }
  // The question names the element by the label found in the page, and by the agent's target only
  // if there is none.
  const QString description = verb + u' ' + (resolved.isEmpty() ? target : resolved);
  QCoro::Task<bool> asking = m_askUser(description);
  const bool allowed = co_await std::move(asking);
  co_return allowed;
}

QCoro::Task<QString> VelkWebPageAgentHost::click(QString target, std::optional<QString> label) {
  QCoro::Task<bool> asking = consents(QStringLiteral("Click"), target, label);
  if (!co_await std::move(asking)) {
    co_return declined(target);
  }
  QCoro::Task<QString> running = evaluate(VelkWebPageAgentBridge::clickScript(target, label));
  const QString result = co_await std::move(running);
  co_return result;
}

// The value goes only into the script; the question to the user names the field.
QCoro::Task<QString> VelkWebPageAgentHost::fill(QString target, QString value, std::optional<QString> label) {
  QCoro::Task<bool> asking = consents(QStringLiteral("Fill"), target, label);
  if (!co_await std::move(asking)) {
    co_return declined(target);
  }
  QCoro::Task<QString> running = evaluate(VelkWebPageAgentBridge::fillScript(target, value, label));
  const QString result = co_await std::move(running);
  co_return result;
}
