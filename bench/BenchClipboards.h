// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

struct UDFDocument;

// What a word processor puts on the clipboard, for the paste's benchmarks.
namespace BenchClipboards {

// `document` copied whole in Word, as the HTML of its clipboard: a header before the markup, a
// style sheet of paragraph classes, the copied part between fragment marks, each paragraph with
// its alignment and tab stops, runs in spans with their font and colour, tabs as tab spans,
// source lines wrapped as Word wraps them, tables with their cells' borders and widths, and the
// pictures as data. A pure function of the document.
QString wordClipboardOf(const UDFDocument &document);

}
