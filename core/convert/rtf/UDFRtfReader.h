// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFStyledText.h"
#include "core/convert/rtf/UDFRtfReadError.h"

#include <QByteArray>

// Reads RTF as word processors write it into styled text: paragraphs become lines of the
// string, character formatting becomes runs, and each run carries the style of the
// paragraph it ends in. The page header and footer are read the same way (the ones for all
// pages, else the odd pages'; with a title page and no first-page header, the header starts on
// the second page), and a footer whose last paragraph is a page-number field becomes the page
// number. Pictures, field instructions, style sheets and unknown destinations are skipped;
// table cells become lines of their own. The styled text's warnings name what of that was
// content (pictures, objects, a header or footer of other pages or sections, notes, comments,
// tables). A pure function of the bytes: hostile numbers and nesting are bounded by the input's
// length.
namespace UDFRtfReader {

// Deepest group nesting followed; deeper input is refused.
inline constexpr int maxGroupDepth = 512;

UDFResult<UDFStyledText, UDFRtfReadError> read(const QByteArray &rtf);

}
