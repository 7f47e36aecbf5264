// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QUrl>
#include <QWebEnginePage>

// The off-screen page of one PDF rendering: scripts and plug-ins off, and no navigation of the
// main frame away from the rendered document.
class UDFPDFWebPage : public QWebEnginePage {
public:
  UDFPDFWebPage(QWebEngineProfile *profile, QUrl documentUrl, QObject *parent = nullptr);

protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                const QString &sourceID) override;

private:
  QUrl m_documentUrl;
};
