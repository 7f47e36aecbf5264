// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/templates/UDFJsonValueTypes.h"

namespace UDFJsonValueTypes {

std::optional<qint64> integerOf(const QJsonValue &value) {
  if (!value.isDouble())
    return std::nullopt;
  // toInteger falls back to its argument for a fraction or an out-of-range number; two
  // different fallbacks tell such a number from one that really equals a fallback.
  const qint64 first = value.toInteger(0);
  if (first == 0 && value.toInteger(1) == 1)
    return std::nullopt;
  return first;
}

}
