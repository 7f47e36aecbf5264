// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFPreservedAttributes.h"

#include <QString>

// The page's background (watermark) image with its margins in points.
struct UDFBackgroundImage {
  QString source{};
  QString base64Data{};
  double topMargin = 0.0;
  double bottomMargin = 0.0;
  double leftMargin = 0.0;
  double rightMargin = 0.0;
  // Attributes of its content.xml element that the model does not interpret.
  UDFPreservedAttributes preservedAttributes{};

  bool operator==(const UDFBackgroundImage &other) const;
};
