// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPDFRequestPolicy.h"

#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QUrl>

// Decides by scheme alone, which QUrl keeps in lower case, so DATA: passes as data:;
// interceptRequest and UDFPDFWebPage's subframe navigation share this one test.
bool UDFPDFRequestPolicy::allows(const QUrl &url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String(UDFWebEngineSetup::kPageScheme) || scheme == QLatin1String("data");
}

void UDFPDFRequestPolicy::interceptRequest(QWebEngineUrlRequestInfo &info) {
  if (!allows(info.requestUrl())) {
    info.block(true);
  }
}
