// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QWebEnginePage;

// Runs the page agent's scripts in a web page for an agent's tools. The scripts run in an
// isolated script world: they share the page's document but none of its script globals, so
// the page can neither read the element references nor replace the functions the scripts
// call. Clicks and fills that the risk check flags wait for the user's consent.
class VelkWebPageAgentHost final : public QObject {
  Q_OBJECT
public:
  // Asks the user whether the described action may go ahead.
  using ConsentPrompt = std::function<QCoro::Task<bool>(QString action)>;

  VelkWebPageAgentHost(QWebEnginePage *page, ConsentPrompt askUser, QObject *parent = nullptr);

  // The world the scripts run in.
  static quint32 scriptWorld();

  // The JSON text a script returned; an empty text when the page is gone.
  QCoro::Task<QString> evaluate(QString script);

  // The snapshot as framed compact text for the model.
  QCoro::Task<QString> snapshot(int maxNodes, int maxTextChars, QString mode, bool diff);
  QCoro::Task<QString> click(QString target, std::optional<QString> label);
  QCoro::Task<QString> fill(QString target, QString value, std::optional<QString> label);

private:
  // False when the action is risky and the user declined it.
  QCoro::Task<bool> consents(QString verb, QString target, std::optional<QString> label);

  QPointer<QWebEnginePage> m_page;
  ConsentPrompt m_askUser;
};
