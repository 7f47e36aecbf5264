// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/UDFStyledText.h"

#include <QByteArray>

// Writes styled text as RTF: one paragraph per line of the string with its alignment,
// indents and spacing; fonts, sizes, bold, italic, underline, strikethrough, super- and
// subscript and colours per run; every non-ASCII character as a `\uN?` escape, so the
// output is plain ASCII. The same styled text always gives the same bytes.
namespace UDFRtfWriter {

QByteArray write(const UDFStyledText &styled);

}
