// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFARGBColor.h"
#include "core/model/UDFPreservedAttributes.h"
#include "core/model/UDFTextRun.h"

#include <QString>

#include <optional>

// A named field with its current value (the editor inserts fields of type "text").
struct UDFField {
  QString name{};
  QString type = QStringLiteral("text");
  QString value{};
  std::optional<QString> family{};
  std::optional<double> size{};
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<UDFARGBColor> foreground{};
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};

  // A run of `text` in the field's own format: how exports write a field as plain text.
  UDFTextRun runOf(const QString &text) const;

  bool operator==(const UDFField &other) const;
};
