// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QHash>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

// Serves HTML pages, each at a URL of its own, of the renderer's scheme; every other request of
// the scheme fails as not found. A scheme handler instead of setHtml, which caps pages at 2 MB
// while documents carry their images inline.
class UDFPDFSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
  explicit UDFPDFSchemeHandler(QObject *parent = nullptr);
  UDFPDFSchemeHandler(const QUrl &pageUrl, QByteArray html, QObject *parent = nullptr);

  void requestStarted(QWebEngineUrlRequestJob *job) override;

  // Serves `html` at `pageUrl` from now on, in place of the page served there before, which it
  // returns (empty when there was none).
  QByteArray serve(const QUrl &pageUrl, QByteArray html);
  // Serves nothing at `pageUrl` any more; returns the page served there.
  QByteArray withdraw(const QUrl &pageUrl);

private:
  QHash<QUrl, QByteArray> m_pages;
};
