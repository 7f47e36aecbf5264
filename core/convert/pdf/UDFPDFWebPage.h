// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QUrl>
#include <QWebEnginePage>

// The off-screen page of PDF renderings: scripts and plug-ins off, and no navigation of the main
// frame away from the document it is to render.
class UDFPDFWebPage : public QWebEnginePage {
public:
  explicit UDFPDFWebPage(QWebEngineProfile *profile, QObject *parent = nullptr);

  // The one address the main frame may load from now on.
  void setDocumentUrl(const QUrl &documentUrl) { m_documentUrl = documentUrl; }

protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                const QString &sourceID) override;

private:
  QUrl m_documentUrl;
};
