// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

// Outside texts (file names, certificate names, document titles) put into the Markdown reports.
// Linux file names may hold "|", backticks and line breaks, which would split a table cell, end
// a list item or close a code fence early.
namespace UDFMarkdownText {

// The text for one table cell or list item: "|" escaped as "\|", every control character and
// line or paragraph separator replaced by U+FFFD. Ordinary names come out unchanged.
QString inlineText(QStringView text);

// A code fence for `body`: backticks, at least three and one more than the longest run of
// backticks inside the body, so that no line of the body can close it.
QString fenceFor(QStringView body);

} // namespace UDFMarkdownText
