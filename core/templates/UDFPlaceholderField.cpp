// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFPlaceholderField.h"

#include "core/common/UDFUnicodeText.h"

bool UDFPlaceholderField::isDateHint() const {
  const QString upper = UDFUnicodeText::turkishUpper(label);
  return upper.contains(QStringLiteral("TAR\u0130H")) || upper.contains(QStringLiteral("TARIH")) ||
         upper.contains(QStringLiteral("DATE"));
}
