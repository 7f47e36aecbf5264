// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/VelkLiveActivityTile.h"

#include "kit/suite/VelkSaturating.h"

namespace {
// Gives tile tones their stored names and completes the values of a new tile. Names are found by
// enum position, so this array must keep the order and length of Case.
const std::array<QString, 5> &toneNames() {
  static const std::array<QString, 5> names{QStringLiteral("neutral"), QStringLiteral("active"), QStringLiteral("success"),
                                            QStringLiteral("warning"), QStringLiteral("danger")};
  return names;
}
} // namespace

const QString &VelkLiveActivityTileTone::rawValue() const { return toneNames()[m_case]; }

std::optional<VelkLiveActivityTileTone> VelkLiveActivityTileTone::fromRawValue(QStringView raw) {
  for (size_t i = 0; i < toneNames().size(); ++i) {
    if (toneNames()[i] == raw)
      return VelkLiveActivityTileTone(static_cast<Case>(i));
  }
  // An unknown name gives none and not neutral, so the caller can tell the two apart.
  return std::nullopt;
}

VelkLiveActivityTile VelkLiveActivityTile::make(VelkLiveActivityTile values) {
  // An absent progress stays absent, which is not the same as 0.
  if (values.progress)
    values.progress = VelkSaturating::clamp(*values.progress, 0.0, 1.0);
  if (values.symbolName.isEmpty())
    values.symbolName = values.app.symbolName();
  return values;
}
