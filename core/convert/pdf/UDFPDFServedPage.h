// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

// A page as an off-screen renderer serves it: the HTML with the page's own content policy first in
// its head, in UTF-8. Plain text work that any thread may do, so that a long page is written and
// encoded on a worker while the engine, which lives on the GUI thread, only loads it.
struct UDFPDFServedPage {
  QByteArray bytes;

  // `allowedScript` is the one inline script the page may run (none when empty); the renderer that
  // loads the page must be allowed the same script.
  static UDFPDFServedPage of(const QString &html, const QString &allowedScript);
};
