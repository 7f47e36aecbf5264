// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFStyledText.h"
#include "core/convert/rtf/UDFRtfReadError.h"

#include <QByteArray>

// Reads RTF as word processors write it into styled text: paragraphs become lines of the
// string, character formatting becomes runs, each run carries the style of the paragraph it ends
// in (its tab stops included), and each line feed is a run in the formatting of its paragraph
// mark; `\page` and `\pagebb` become the text's page breaks. The page header and footer are read
// the same way (the ones for all pages, else the odd pages'; with a title page whose first page
// shows something else, the header starts on the second page), and a PAGE field or `\chpgn` in
// either becomes the page number (UDFRtfZonePageNumber). Pictures, field instructions, style
// sheets and unknown destinations are skipped; table cells become lines of their own. The styled
// text's warnings name what of that was content (pictures, objects, a header or footer of other
// pages or sections or of the first page, what stood around a page number that the page number
// cannot show or that comes to stand above it, page numbers in other numbers than 1, 2, 3, notes,
// comments, tables) and a file that ends before its groups close. A pure function of the bytes:
// hostile numbers and nesting, and the tab stops of all paragraphs together, are bounded by the
// input's length.
namespace UDFRtfReader {

// Deepest group nesting followed; deeper input is refused.
inline constexpr int maxGroupDepth = 512;

UDFResult<UDFStyledText, UDFRtfReadError> read(const QByteArray &rtf);

}
