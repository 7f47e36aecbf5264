// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFStyledText.h"
#include "core/convert/rtf/UDFRtfReadError.h"

#include <QByteArray>

// Reads RTF as word processors write it into styled text: paragraphs become lines of the
// string, character formatting becomes runs, and each run carries the style of the
// paragraph it ends in. Headers, footers, pictures, field instructions, style sheets and
// unknown destinations are skipped; table cells become lines of their own. The styled text's
// warnings name what of that was content (pictures, objects, headers and footers, notes,
// comments, tables). A pure function of the bytes: hostile numbers and nesting are bounded by
// the input's length.
namespace UDFRtfReader {

// Deepest group nesting followed; deeper input is refused.
inline constexpr int maxGroupDepth = 512;

UDFResult<UDFStyledText, UDFRtfReadError> read(const QByteArray &rtf);

}
