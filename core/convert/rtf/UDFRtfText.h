// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QStringView>

// Text as RTF in plain ASCII, for every text the RTF export writes: the markup characters `\`,
// `{` and `}` escaped; a tab as `\tab`; a line feed, a carriage return (a CR LF pair once), a line
// separator and a next-line character as `\line`, the line break a word processor shows, since a
// reader takes the source's own line ends for nothing; other control characters left out; every
// code unit beyond ASCII as a signed 16-bit `\uN` with "?" for readers without Unicode.
namespace UDFRtfText {

// Appends `text` to `out`. False when `text` holds a lone surrogate (half of a pair without the
// other), which no reader could take back as the character meant; it is written all the same.
bool append(QByteArray &out, QStringView text);

}
