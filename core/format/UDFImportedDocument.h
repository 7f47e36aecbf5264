// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/format/UDFImportWarning.h"
#include "core/model/UDFDocument.h"

#include <vector>

// What an import gives: the document, and what of the file it could not carry over.
struct UDFImportedDocument {
  UDFDocument document;
  // In the order first met; at most one of each kind.
  std::vector<UDFImportWarning> warnings;
};
