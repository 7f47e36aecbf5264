// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/html/UDFHTMLReadOptions.h"
#include "core/convert/html/UDFHTMLReading.h"

#include <QByteArray>
#include <QStringView>

// The one reader of other programs' HTML (word processors' pages and clipboards, web pages), for
// an import and for a paste alike, into the model's blocks, on Qt Core alone:
// - paragraphs with their alignment, indents, line spacing, the space around them and tab stops
//   (Word's "tab-stops"); runs with family, size, bold, italic, underline, strike-through, sub-
//   and superscript, colour and highlight; tabs as tab elements, also Word's "mso-tab-count";
//   line breaks as paragraph ends, white space collapsed as a browser shows it;
// - lists as list paragraphs (ol, ul and Word's "mso-list" paragraphs, whose own labels the
//   list's take the place of), each list counting on its own;
// - tables with their rows, spans, borders, fill, vertical alignment and column widths
//   (UDFHTMLTableBuilder);
// - page breaks ("page-break-before: always" and the like);
// - pictures from data URLs; pictures by address as UDFHTMLReadOptions says.
// Style sheets' rules are read as UDFHTMLStyleSheet says. Nothing is ever fetched from a network.
// The work is bounded for any input: elements nested deeper than UDFLimits::kHtmlMaxNestingDepth
// keep their text and lose their markup, and a style sheet's rules are bounded too.
namespace UDFHTMLReader {

UDFHTMLReading read(QStringView html, const UDFHTMLReadOptions &options);

// An HTML file's bytes as text: UTF-8, else Windows-1254 (Turkish pages saved by word
// processors), else Latin-1.
QString decodedFile(const QByteArray &bytes);

}
