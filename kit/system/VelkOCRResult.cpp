// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkOCRResult.h"

#include <QStringList>

// Flattens recognised lines into one string; no lines give an empty string, and an empty text
// stays as a blank row.
QString VelkOCRResult::fullText() const {
  QStringList texts;
  for (const VelkOCRLine &line : lines) {
    texts.append(line.text);
  }
  return texts.join(QLatin1Char('\n'));
}
