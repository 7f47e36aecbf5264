// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFSuggestedFileName.h"

#include <QStringList>

namespace UDFSuggestedFileName {

// Rebuilds the title from its non-empty parts: "A / / B" becomes "A - B", and a lone "/" leaves
// nothing and gives "belge".
QString fromTitle(const QString &name) {
  QStringList parts;
  for (const QString &part : name.split(QLatin1Char('/'))) {
    if (const QString trimmed = part.trimmed(); !trimmed.isEmpty()) {
      parts << trimmed;
    }
  }
  const QString joined = parts.join(QStringLiteral(" - "));
  return joined.isEmpty() ? QStringLiteral("belge") : joined;
}

}
