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

}
