// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

// Text rules shared by the analysis and template services, written once so that trimming,
// ordering and case mapping mean the same everywhere.
namespace UDFUnicodeText {

// White space of any kind (Unicode separators, tab) and line breaks (LF, VT, FF, CR, NEL).
bool isWhitespaceOrNewline(char32_t c);
// Horizontal white space only: space separators and tab; line breaks are not included.
bool isHorizontalWhitespace(char32_t c);

QString trimmedWhitespaceAndNewlines(QStringView text);
QString trimmedHorizontalWhitespace(QStringView text);

// Ordering of texts by their Unicode scalar values after canonical composition, so that a
// precomposed and a decomposed letter compare equal and plain ASCII sorts by byte.
bool lessByScalars(const QString &a, const QString &b);

// Upper case under the Turkish rules (i -> İ, ı -> I).
QString turkishUpper(const QString &text);

} // namespace UDFUnicodeText
