// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFARGBColor.h"
#include "core/model/UDFBlock.h"
#include "core/model/UDFPreservedAttributes.h"
#include "core/model/UDFPreservedElement.h"

#include <QString>

#include <optional>
#include <vector>

// The page footer with its optional page number.
struct UDFFooter {
  std::vector<UDFBlock> blocks{};
  std::optional<QString> pageNumberSpec{};
  std::optional<QString> pageNumberFontFace{};
  std::optional<double> pageNumberFontSize{};
  bool pageNumberFontBold = false;
  bool pageNumberFontItalic = false;
  std::optional<UDFARGBColor> pageNumberColor{};
  // What stands between the page number and the page count ("/"), and the text before the
  // page number; kept as the file gives them, empty text included.
  std::optional<QString> pageNumberSeparator{};
  std::optional<QString> pageNumberForeStr{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};
  // Child elements the reader passes over; position: the blocks before each.
  std::vector<UDFPreservedElement> preservedElements{};

  // False whenever a page number is specified; otherwise true when no block holds text
  // that is not blank.
  bool isEmpty() const;

  bool operator==(const UDFFooter &other) const;
};
