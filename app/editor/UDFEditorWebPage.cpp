// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorWebPage.h"

// Limits the page to about:blank and the address last set as pending; acceptNavigationRequest
// applies this rule to each request.
bool UDFEditorWebPage::allowsNavigation(const QUrl &url, const QUrl &pendingUrl) {
  if (!url.isValid()) {
    return false;
  }
  return url == QUrl(QStringLiteral("about:blank")) || (!pendingUrl.isEmpty() && url == pendingUrl);
}

bool UDFEditorWebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool) {
  return allowsNavigation(url, m_pendingUrl);
}

// A null page refuses the request for a new window.
QWebEnginePage *UDFEditorWebPage::createWindow(WebWindowType) { return nullptr; }
