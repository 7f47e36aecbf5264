// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFParagraph.h"

#include <QString>

#include <vector>

// Lines whose tabs find no stop of their own, in the shapes that court files give them: a label
// column without a tab set (an authority certificate's "Adres", two tabs, the value), a label
// longer than its column's only stop, a signature in a justified paragraph led by three tabs (a
// cover letter's), one right-aligned after six tabs (a fee letter's) and a centred title after
// two tabs whose stops do not count.
namespace SteppingTabLines {

struct Line {
  const char *what;
  UDFParagraph paragraph;
  int tabs = 0;
  QString before; // the word right before the tabs, unique among the lines; empty where tabs lead
  QString after;  // the word right after the last tab, unique among the lines
  // How far each tab moves on; 0 where the tabs go to default stops instead, the last ending
  // `lastTabEnd` points from the paragraph's left edge.
  double step = 0.0;
  double lastTabEnd = 0.0;
};

const std::vector<Line> &lines();

}
