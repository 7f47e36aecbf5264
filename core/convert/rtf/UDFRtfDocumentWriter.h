// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Writes a document as RTF straight from the model: the page size, orientation and
// margins; the header and footer (the footer's page number as a field); paragraphs with
// their alignment, indents, spacing, line spacing and tab stops; runs and fields with
// their own formatting; PNG and JPEG images as pictures (other images are left out);
// tables as rows and cells with their widths, spans, fill and borders. Tables inside cells
// are written as the cell's paragraphs. Every non-ASCII character is a `\uN?` escape, so
// the output is plain ASCII (UDFRtfText). The same document always gives the same bytes.
namespace UDFRtfDocumentWriter {

// Nothing when a text it would write holds a lone surrogate, which no reader could take back.
std::optional<QByteArray> write(const UDFDocument &document, const QString &title);

}
