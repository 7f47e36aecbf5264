// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonValue>
#include <QObject>
#include <QPointer>

class UDFEditorWebViewController;

// The one object the page sees through the web channel: the page's
// window.webkit.messageHandlers.<name>.postMessage(body) arrives here as post(name, body, page),
// `page` the address of the page that posted it.
class UDFEditorMessageBridge : public QObject {
  Q_OBJECT
public:
  explicit UDFEditorMessageBridge(UDFEditorWebViewController *controller, QObject *parent = nullptr);

  Q_INVOKABLE void post(const QString &name, const QJsonValue &body, const QString &page);

private:
  QPointer<UDFEditorWebViewController> m_controller;
};
