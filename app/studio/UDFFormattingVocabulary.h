// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFNamedColor.h"

#include <QStringList>

#include <vector>

// The fonts, sizes and colours the formatting toolbar offers, in the order of its menus.
struct UDFFormattingVocabulary {
  QStringList fontFamilies;
  std::vector<int> fontSizes;
  std::vector<UDFNamedColor> textColors;
  std::vector<UDFNamedColor> highlightColors;

  // The workspace's fixed tables.
  static const UDFFormattingVocabulary &workspace();
};
