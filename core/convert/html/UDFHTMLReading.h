// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/format/UDFImportWarning.h"
#include "core/model/UDFBlock.h"

#include <QtGlobal>

#include <vector>

// What the reader made of other programs' HTML: the blocks, and what of the markup they could
// not carry over.
struct UDFHTMLReading {
  std::vector<UDFBlock> blocks;
  // In the order first met; at most one of each kind.
  std::vector<UDFImportWarning> warnings;
  // The pictures left out: named only by an address that was not read, or not a picture the
  // document can show.
  qint64 picturesLeftOut = 0;
};
