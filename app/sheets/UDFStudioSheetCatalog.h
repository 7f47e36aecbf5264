// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/sheets/UDFStudioSheetContent.h"
#include "app/studio/UDFStudioPresentation.h"

class UDFStudioTexts;

// The content of each of the studio's sheets, for the window to present.
class UDFStudioSheetCatalog {
public:
  // Empty content for a sheet that has no view. `texts` outlives every sheet it builds.
  static UDFStudioSheetContent content(UDFStudioPresentation::Sheet sheet, const UDFStudioTexts &texts);
};
