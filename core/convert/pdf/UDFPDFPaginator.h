// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/pdf/UDFPDFMeasurements.h"
#include "core/render/UDFPrintPage.h"

#include <vector>

// Where the pages of a measured body end. A page ends at the last point above its bottom that
// cuts through no line, image or table row (a row taller than any page may be cut between its
// lines), or at a page break; the next page starts with the next thing drawn, so the white space
// of a cut is not carried over, but after a page break the space above the next block stays.
namespace UDFPDFPaginator {

// The body window of a page with the header and of one without, in points.
struct Geometry {
  double topWithHeader = 0.0;
  double heightWithHeader = 0.0;
  double topWithoutHeader = 0.0;
  double heightWithoutHeader = 0.0;
  // The first page that shows the header; 0 when none does.
  int headerFromPage = 0;
};

// At least one sheet, numbered from 1.
std::vector<UDFPrintPage::Sheet> paginate(const UDFPDFMeasurements &measurements, const Geometry &geometry);

}
