// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFBlock.h"
#include "core/model/UDFPreservedAttributes.h"
#include "core/model/UDFPreservedElement.h"

#include <QString>

#include <optional>
#include <vector>

// The page header.
struct UDFHeader {
  std::vector<UDFBlock> blocks{};
  // The first page that shows the header, as the file gives it ("2" in court minutes, whose
  // first page carries its own heading).
  std::optional<QString> startPage{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};
  // Child elements the reader passes over; position: the blocks before each.
  std::vector<UDFPreservedElement> preservedElements{};

  // True when no block holds text that is not blank.
  bool isEmpty() const;

  bool operator==(const UDFHeader &other) const;
};

// True when every block's plain text is blank (white space and line breaks only).
bool udfBlocksAreBlank(const std::vector<UDFBlock> &blocks);
