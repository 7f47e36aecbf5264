// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFPreservedElement.h"

#include <vector>

// The elements outside the content tree that the reader passes over, by the element they
// stood in. A position in `inTemplate` names the last of the template's parts that came
// before the element in the file (a TemplatePart); the other positions count read children.
struct UDFDocumentPreservedElements {
  // The template's parts in the order a save writes them.
  enum TemplatePart : qsizetype { start = 0, content = 1, properties = 2, elements = 3, styles = 4 };

  std::vector<UDFPreservedElement> inTemplate{};
  // Position: the page format and background image elements before it.
  std::vector<UDFPreservedElement> inProperties{};
  // Position: the body blocks before it.
  std::vector<UDFPreservedElement> inElements{};
  // Position: the styles before it.
  std::vector<UDFPreservedElement> inStyles{};

  bool empty() const { return inTemplate.empty() && inProperties.empty() && inElements.empty() && inStyles.empty(); }

  bool operator==(const UDFDocumentPreservedElements &other) const = default;
};
