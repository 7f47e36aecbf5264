// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFPageFormat.h"

#include "core/model/UDFUnicodeText.h"

#include <algorithm>

// Derives the page's measurements from the stored media size name, the orientation and the
// margins. Nothing is cached, so a change to any of these fields shows in the next call.
UDFPaperSize UDFPageFormat::paperSize() const { return UDFPaperSize::fromUYAPMediaSize(mediaSizeName); }

void UDFPageFormat::setPaperSize(UDFPaperSize size) { mediaSizeName = size.rawValue(); }

double UDFPageFormat::pageWidthPt() const {
  // The paper gives its sides in portrait order, so landscape takes the height as its width;
  // pageHeightPt() makes the opposite swap.
  const UDFPageDimensions portrait = paperSize().portraitSizePt();
  return paperOrientation == UDFPaperOrientation::landscape ? portrait.height : portrait.width;
}

double UDFPageFormat::pageHeightPt() const {
  const UDFPageDimensions portrait = paperSize().portraitSizePt();
  return paperOrientation == UDFPaperOrientation::landscape ? portrait.width : portrait.height;
}

// A4 portrait with the default margins leaves 595.28 - 70.87 - 56.69 = 467.72 points. The lower
// bound keeps the width positive when the margins use up the page.
double UDFPageFormat::contentWidthPt() const { return std::max(pageWidthPt() - leftMargin - rightMargin, 120.0); }

bool UDFPageFormat::operator==(const UDFPageFormat &other) const {
  // The stored name is compared, not the paper it leads to, so two spellings of one paper can make
  // formats unequal.
  return UDFUnicodeText::equal(mediaSizeName, other.mediaSizeName) && leftMargin == other.leftMargin &&
         rightMargin == other.rightMargin && topMargin == other.topMargin && bottomMargin == other.bottomMargin &&
         paperOrientation == other.paperOrientation && headerFOffset == other.headerFOffset &&
         footerFOffset == other.footerFOffset && preservedAttributes == other.preservedAttributes;
}
