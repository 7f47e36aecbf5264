// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIRamFit.h"

namespace VelkAIRamFits {

// The texts are spelled only here, since fromRawValue compares against this result.
QString rawValue(VelkAIRamFit fit) {
  switch (fit) {
  case VelkAIRamFit::comfortable:
    return QStringLiteral("comfortable");
  case VelkAIRamFit::tight:
    return QStringLiteral("tight");
  case VelkAIRamFit::exceeds:
    return QStringLiteral("exceeds");
  case VelkAIRamFit::cloud:
    return QStringLiteral("cloud");
  }
  return {};
}

std::optional<VelkAIRamFit> fromRawValue(const QString &raw) {
  // Each enum case must be listed: one left out would still give a text but never read back. Case
  // matters, so "Tight" gives nothing.
  for (VelkAIRamFit fit : {VelkAIRamFit::comfortable, VelkAIRamFit::tight, VelkAIRamFit::exceeds, VelkAIRamFit::cloud}) {
    if (rawValue(fit) == raw) {
      return fit;
    }
  }
  return std::nullopt;
}

} // namespace VelkAIRamFits
