// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// A colour the toolbar offers: the name it shows (Turkish in every language) and the CSS
// colour text sent to the page ("#RRGGBB", or "transparent" for no highlight).
struct UDFNamedColor {
  QString name;
  QString hex;

  bool operator==(const UDFNamedColor &) const = default;
};
