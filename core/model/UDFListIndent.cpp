// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFListIndent.h"

#include "core/model/UDFModelLimits.h"
#include "core/model/UDFParagraph.h"

#include <algorithm>

namespace UDFListIndent {

// A list item at level 0 gets 18 points and one at level 2 gets 54. The level is clamped to 0 to
// 99 first, so the result for a list item stays between 18 and 1800.
double of(const UDFParagraph &p) {
  if (!p.numbered && !p.bulleted) {
    return 0.0;
  }
  return kStep + kStep * static_cast<double>(UDFModelLimits::clampedListLevel(p.listLevel));
}

// At level 1, 50 points from the margin leave 50 - 36 = 14; 30 points would leave -6 and give 0.
double fromMargin(const UDFParagraph &p, double indentFromMargin) { return std::max(indentFromMargin - of(p), 0.0); }

}
