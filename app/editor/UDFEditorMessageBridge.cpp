// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorMessageBridge.h"

#include "app/editor/UDFEditorWebViewController.h"

#include <QUrl>

// Passes the page's messages to the controller, with the page's address parsed into a QUrl.
UDFEditorMessageBridge::UDFEditorMessageBridge(UDFEditorWebViewController *controller, QObject *parent)
    : QObject(parent), m_controller(controller) {}

void UDFEditorMessageBridge::post(const QString &name, const QJsonValue &body, const QString &page) {
  // The QPointer turns null once the controller is destroyed; a late message is then dropped.
  if (m_controller) {
    m_controller->receiveMessage(name, body, QUrl(page));
  }
}
