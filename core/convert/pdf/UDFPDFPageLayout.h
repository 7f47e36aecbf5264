// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMarginsF>
#include <QPageLayout>

struct UDFPageFormat;
namespace UDFPrintPage {
struct Frame;
}

// The printed page of a document: its paper in its orientation and its four margins. The web
// engine ignores the stylesheet's page margins when the layout has none, so they go here.
namespace UDFPDFPageLayout {

// Text, at least, keeps this much room across and down the page, whatever the margins say.
inline constexpr double kMinimumContentPt = 120.0;

// Margins that are negative or not numbers count as 0; margins that would leave less than
// kMinimumContentPt between them shrink in proportion.
QPageLayout forPageFormat(const UDFPageFormat &format);

// The margins that forPageFormat keeps, in points.
QMarginsF margins(const UDFPageFormat &format);

// Where the print form sets its zones on the paper: the text between the margins that
// forPageFormat keeps, the header below the top one, the footer above the bottom one.
UDFPrintPage::Frame frame(const UDFPageFormat &format);

// The paper in its orientation without margins, for pages that lay out the whole sheet themselves.
QPageLayout sheetLayout(const UDFPageFormat &format);

// The page the engine prints such a sheet on: the paper grown to whole multiples of 6 points on
// either side. The engine counts a page in 300ths of an inch and lays it out in whole CSS pixels,
// and it scales a page that is not a whole number of both (every sheet of A4 came out 0.035 %
// larger, a right tab stop at the margin moved by a fifth of a point); the sheet stands at the
// page's top left, and the paper is cut out of it afterwards (UDFPDFJoin).
QPageLayout engineSheetLayout(const UDFPageFormat &format);
}
