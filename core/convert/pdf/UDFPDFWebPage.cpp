// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFWebPage.h"

#include "core/convert/pdf/UDFPDFRequestPolicy.h"

#include <QWebEngineSettings>

UDFPDFWebPage::UDFPDFWebPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent) {
  QWebEngineSettings *s = settings();
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
  s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
  s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
  s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  // A failed load must stay a failure, not become a rendered error page.
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
}

bool UDFPDFWebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) {
  return isMainFrame ? url == m_documentUrl : UDFPDFRequestPolicy::allows(url);
}

void UDFPDFWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) {
  // Refused requests are reported here; they are expected and belong on no output channel.
}
