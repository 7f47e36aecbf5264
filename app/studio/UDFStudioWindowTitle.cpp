// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFStudioWindowTitle.h"

#include "app/studio/UDFDocumentTab.h"

namespace UDFStudioWindowTitle {

QString idle() { return QStringLiteral("VelkUDF — Quorvane"); }

QString forTab(const UDFDocumentTab &tab) {
  // A literal "[*]" in a file name would be taken for the mark's place: Qt writes it "[*][*]".
  QString title = tab.title();
  title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  return title + QStringLiteral("[*] — VelkUDF");
}

}
