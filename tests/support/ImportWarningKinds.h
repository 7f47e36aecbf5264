// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/format/UDFImportWarning.h"

#include <vector>

// Import tests compare only which kinds were reported and in what order, not the texts.
namespace ImportWarningKinds {

inline std::vector<UDFImportWarning::Kind> kindsOf(const std::vector<UDFImportWarning> &warnings) {
  std::vector<UDFImportWarning::Kind> kinds;
  kinds.reserve(warnings.size());
  for (const UDFImportWarning &warning : warnings) {
    kinds.push_back(warning.kind);
  }
  return kinds;
}

// The last kind declared: a kind added after it moves this mark.
inline constexpr UDFImportWarning::Kind lastKind = UDFImportWarning::Kind::linkedImageDropped;

// Every kind, in the order declared.
inline std::vector<UDFImportWarning::Kind> allKinds() {
  std::vector<UDFImportWarning::Kind> kinds;
  for (int kind = 0; kind <= static_cast<int>(lastKind); ++kind) {
    kinds.push_back(static_cast<UDFImportWarning::Kind>(kind));
  }
  return kinds;
}
}
