// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/wordprocessor/UDFWordProcessorIndents.h"

#include "core/model/UDFParagraph.h"

namespace UDFWordProcessorIndents {

void apply(UDFParagraph &p, double left, double firstLine) {
  p.leftIndent = left;
  p.firstLineIndent = firstLine;
  p.hanging = 0.0;
  if (firstLine < 0.0 && left + firstLine >= 0.0) {
    p.hanging = -firstLine;
    p.leftIndent = left + firstLine;
    p.firstLineIndent = 0.0;
  }
}

}
