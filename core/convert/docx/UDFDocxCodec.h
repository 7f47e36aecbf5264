// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/container/UDFZipError.h"
#include "core/convert/docx/UDFDocxError.h"
#include "core/format/UDFImportedDocument.h"
#include "core/model/UDFDocument.h"

#include <QByteArray>

// Conversion between the document model and DOCX (WordprocessingML, transitional). Pure
// functions of their input, on our own ZIP reader and writer.
namespace UDFDocxCodec {

// A minimal package of the body blocks, the header, the footer (with its page number as a
// field) and the page format: [Content_Types].xml, the relationship parts,
// word/document.xml, header and footer parts and one media entry per image. Background and
// named styles are not written; the default style is only the fallback font. Fails only
// when the archive cannot be written.
UDFResult<QByteArray, UDFZipError> exportDocx(const UDFDocument &document);

// A new document from word/document.xml, its relationships and the images they name: text
// runs with their formatting, tabs, line and page breaks, images, tables (nested ones
// too), paragraph alignment, indents and spacing, page orientation and margins. Styles,
// numbering, headers and footers are not read; the warnings name the content left out.
UDFResult<UDFImportedDocument, UDFDocxError> importDocx(const QByteArray &data);

}
