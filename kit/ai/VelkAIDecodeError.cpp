// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIDecodeError.h"

// Joins the reason and the key path into one English line: wrongKind at "models[2].id" gives
// "value of the wrong kind at models[2].id", and a kind outside the enumeration gives the path
// alone.
QString VelkAIDecodeError::describe() const {
  switch (kind) {
  case Kind::missing:
    return QStringLiteral("missing value at ") + path;
  case Kind::wrongKind:
    return QStringLiteral("value of the wrong kind at ") + path;
  case Kind::invalidValue:
    return QStringLiteral("value not allowed at ") + path;
  case Kind::notAnObject:
    return QStringLiteral("not a JSON object: ") + path;
  }
  return path;
}
