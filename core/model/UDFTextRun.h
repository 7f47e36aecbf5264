// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFARGBColor.h"
#include "core/model/UDFPreservedAttributes.h"

#include <QString>

#include <optional>

// A run of characters sharing one set of character attributes.
struct UDFTextRun {
  QString text{};
  std::optional<QString> family{};
  std::optional<double> size{};
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  bool isSubscript = false;
  bool isSuperscript = false;
  std::optional<UDFARGBColor> foreground{};
  std::optional<UDFARGBColor> background{};
  std::optional<QString> resolver{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};

  // The run's face alone: a run without text that has its formatting, and none of the
  // attributes kept unread, which belong to its element.
  UDFTextRun face() const;

  bool operator==(const UDFTextRun &other) const;
};
