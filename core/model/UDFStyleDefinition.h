// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFARGBColor.h"
#include "core/model/UDFPreservedAttributes.h"

#include <QString>

#include <optional>
#include <vector>

// A named text style against which elements resolve their defaults.
struct UDFStyleDefinition {
  QString name{};
  QString description{};
  QString family{};
  double size = 12.0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<UDFARGBColor> foreground{};
  std::optional<UDFARGBColor> background{};
  std::optional<QString> fontAttributeKey{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};

  // The two built-in styles, "default" (Dialog 12) and "hvl-default" (Times New Roman 12).
  static std::vector<UDFStyleDefinition> defaultStyles();

  bool operator==(const UDFStyleDefinition &other) const;
};
