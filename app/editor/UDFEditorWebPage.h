// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QUrl>
#include <QWebEnginePage>

// The editor's page: it loads only the editor page it was last asked to load and
// about:blank. Links, forms, dropped files, back and forward and new windows go nowhere.
class UDFEditorWebPage : public QWebEnginePage {
  Q_OBJECT
public:
  using QWebEnginePage::QWebEnginePage;

  void setPendingUrl(const QUrl &url) { m_pendingUrl = url; }
  const QUrl &pendingUrl() const { return m_pendingUrl; }

  // The navigation rule, for `url` while `pendingUrl` is the page being loaded.
  static bool allowsNavigation(const QUrl &url, const QUrl &pendingUrl);

protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage *createWindow(WebWindowType type) override;

private:
  QUrl m_pendingUrl;
};
