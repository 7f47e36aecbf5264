// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// Serves one HTML page at one URL of the renderer's scheme; every other request of the
// scheme fails as not found. A scheme handler instead of setHtml, which caps pages at 2 MB
// while documents carry their images inline.
class UDFPDFSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
  UDFPDFSchemeHandler(QUrl pageUrl, QByteArray html, QObject *parent = nullptr);

  void requestStarted(QWebEngineUrlRequestJob *job) override;

  // Serves `html` at `pageUrl` from now on, in place of the page before.
  void serve(QUrl pageUrl, QByteArray html);

private:
  QUrl m_pageUrl;
  QByteArray m_html;
};
