// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorPageScheme.h"

#include <QWebEngineUrlScheme>

namespace UDFEditorPageScheme {

void registerScheme() {
  const QByteArray name(kScheme);
  if (QWebEngineUrlScheme::schemeByName(name).name() == name) {
    return;
  }
  QWebEngineUrlScheme scheme(name);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
  // Secure, so that the page is not treated as mixed content; not local, so that it is
  // granted nothing on the file system.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
  QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl pageUrl(const QUuid &tabId, int loadRevision) {
  return QUrl(QLatin1String(kScheme) + QLatin1Char(':') + tabId.toString(QUuid::WithoutBraces) + QLatin1Char('/') +
              QString::number(loadRevision));
}

}
