// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFJsonError.h"

// Detail "x" with path "blocks[0]" gives "x (at blocks[0])"; the code and the key are not part of
// the text.
QString UDFJsonError::describe() const {
  if (path.isEmpty()) {
    return detail;
  }
  return detail + QStringLiteral(" (at ") + path + QLatin1Char(')');
}
