// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsDecodeError.h"

// Words the decode error as one sentence; an empty path leaves out the quoted location, as there
// is none to name.
QString VelkCreditsDecodeError::description() const {
  if (path.isEmpty()) {
    return QStringLiteral("The gateway's answer could not be read: ") + problem + QLatin1Char('.');
  }
  return QStringLiteral("The gateway's answer could not be read: ") + problem + QStringLiteral(" at \"") + path +
         QStringLiteral("\".");
}
