// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Refuses every request of the rendered page but those of the renderer's own scheme and
// data: URLs, so that a document cannot make the renderer reach the network or local files.
// Keeps no state; the web engine may call it from another thread.
class UDFPDFRequestPolicy : public QWebEngineUrlRequestInterceptor {
public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  static bool allows(const QUrl &url);

  void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
