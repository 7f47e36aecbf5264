// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFBlock.h"

#include <vector>

// The page header.
struct UDFHeader {
  std::vector<UDFBlock> blocks{};

  // True when no block holds text that is not blank.
  bool isEmpty() const;

  bool operator==(const UDFHeader &other) const { return blocks == other.blocks; }
};

// True when every block's plain text is blank (white space and line breaks only).
bool udfBlocksAreBlank(const std::vector<UDFBlock> &blocks);
