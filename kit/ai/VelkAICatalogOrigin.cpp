// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAICatalogOrigin.h"

namespace VelkAICatalogOrigins {

// Converts a catalogue origin to its text and back, with the spellings held in this switch alone.
QString rawValue(VelkAICatalogOrigin origin) {
  switch (origin) {
  case VelkAICatalogOrigin::remote:
    return QStringLiteral("remote");
  case VelkAICatalogOrigin::localCache:
    return QStringLiteral("localCache");
  case VelkAICatalogOrigin::bundled:
    return QStringLiteral("bundled");
  }
  return {};
}

// Compares against rawValue's own output, so the two directions agree. A new origin must be added
// to this list as well as to the switch.
std::optional<VelkAICatalogOrigin> fromRawValue(const QString &raw) {
  for (VelkAICatalogOrigin origin :
       {VelkAICatalogOrigin::remote, VelkAICatalogOrigin::localCache, VelkAICatalogOrigin::bundled}) {
    if (rawValue(origin) == raw) {
      return origin;
    }
  }
  return std::nullopt;
}

} // namespace VelkAICatalogOrigins
