// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFPreservedElement.h"

#include <QString>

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

  // The names of the elements passed over that could not be kept, each once in file order
  // ("data"): a file that declares a document type may let its entities stand for markup, so
  // its bytes are never copied, and a save writes none of these. Whoever saves says so.
  std::vector<QString> notKept{};

  bool empty() const {
    return inTemplate.empty() && inProperties.empty() && inElements.empty() && inStyles.empty() && notKept.empty();
  }

  bool operator==(const UDFDocumentPreservedElements &other) const = default;
};
