// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct UDFBlock;
struct UDFDocument;
struct UDFStyleDefinition;

// The one HTML writer of the system. Block HTML carries every model value in data-udf-*
// attributes so that the editor page can rebuild the model from it; the standalone page
// wraps the same blocks in a print stylesheet for HTML, RTF and PDF export.
namespace UDFHTMLRenderer {

// The fragments of `blocks` in order ("" for none). List counters start afresh with each
// call, so header, body, footer and every table cell count from 1.
QString renderBlocksHTML(const std::vector<UDFBlock> &blocks, const UDFStyleDefinition &defaultStyle, bool editable);

// The print form of `blocks`, one fragment per block (list counters run on across them): no
// editing attributes, fields as plain text in their own run format, and each paragraph's tab
// stops in data-udf-tab-set for the print page's script, which sizes its empty tab boxes
// (UDFTabLayoutScript).
QStringList renderPrintBlocks(const std::vector<UDFBlock> &blocks, const UDFStyleDefinition &defaultStyle);

// The style sheet rule by which a paragraph's last line takes in its closing run's size where
// that is larger than the paragraph's font (the block HTML states it as --udf-closing-size).
QString closingRunRule();

// The style sheet rules that lay block HTML out (paragraphs, list markers, tables and their cells,
// images, tab boxes, and the closing run rule): every page that shows block HTML carries them, so
// that the editor page, the print and the standalone page set each line alike. A page may add
// what does not move text (a cursor, an outline), never another size.
QString blockRules();

// A whole self-contained page for `document`, without editing attributes.
QString renderStandaloneHTML(const UDFDocument &document, const QString &title);

// The image data when it is Base64 text (white space dropped), else nothing: only such
// data may go into a data URL.
std::optional<QString> sanitizedBase64(const QString &data);

// The MIME type when it has the form image/[a-z0-9.+-]+, else nothing.
std::optional<QString> sanitizedImageMimeType(const QString &mimeType);

// A font family with every character removed that could leave a CSS string or markup
// (backslash, apostrophe, quotation mark, semicolon, "<", ">", "&").
QString cleanedFontFamily(const QString &family);

}
