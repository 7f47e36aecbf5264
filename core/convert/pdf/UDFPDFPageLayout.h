// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMarginsF>
#include <QPageLayout>

struct UDFPageFormat;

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

// The paper in its orientation without margins, for pages that lay out the whole sheet themselves.
QPageLayout sheetLayout(const UDFPageFormat &format);

}
