// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFConversionError.h"
#include "core/convert/UDFStyledText.h"
#include "core/format/UDFImportedDocument.h"
#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>

#include <chrono>

// The entry point of conversion: opening a file of any supported kind by its extension,
// and one export function per output format. Exports return bytes or text; the caller
// chooses the target and writes it.
namespace UDFDocumentConverter {

// How long a PDF rendering waits on the web engine while it makes no progress: for a page to
// load (progress restarts the wait) and for each part of the PDF.
inline constexpr std::chrono::milliseconds kPDFRenderTimeout{60'000};

// Reads the file and converts it by its lower-cased extension: the document, with a warning
// for each kind of content the file held that the document could not take over.
UDFResult<UDFImportedDocument, UDFConversionError> importFile(const QString &path);

// The same, for bytes already read; `extension` is the file's extension without the dot.
UDFResult<UDFImportedDocument, UDFConversionError> importData(const QByteArray &bytes, const QString &extension);

// An HTML file's bytes as a document, through the one reader of other programs' HTML
// (UDFHTMLReader): on A4, what the page does not state as every import's paragraphs have it
// (importedParagraph), pictures only as the file holds them. Never fails.
UDFImportedDocument importHTML(const QByteArray &bytes);

// A paragraph as every import makes it where the source states nothing: Times New Roman 12, 1.15
// lines, 4 points below.
UDFParagraph importedParagraph();

// The imported document of `blocks`, on A4 with the built-in styles; one empty paragraph when
// there are none.
UDFDocument documentFromBlocks(std::vector<UDFBlock> blocks);

// One paragraph per line (CR LF and CR count as LF), each holding one Times New Roman 12
// run with the line's text unchanged.
UDFDocument documentFromPlainText(const QString &text);

// One paragraph per line of the styled text, one run per attribute run; the header and footer
// the same way, and the footer's page number in the footer's page-number settings.
UDFDocument documentFromAttributedString(const UDFStyledText &styled);

// The body as Markdown; header, footer and page format are not exported.
QString exportMarkdown(const UDFDocument &document);

// Exactly the document's plain text.
QString exportPlainText(const UDFDocument &document);

// The standalone page with `title`.
QString exportHTML(const UDFDocument &document, const QString &title);

// The DOCX package of the body and page format; the ZIP writer's failure passes through.
UDFResult<QByteArray, UDFConversionError> exportDOCX(const UDFDocument &document);

// The document as RTF, written from the model; fails when the standalone page of its text cannot be
// encoded (a lone surrogate).
UDFResult<QByteArray, UDFConversionError> exportRTF(const UDFDocument &document);

// The document's print form (its own pages, each with header, footer and page number) printed to
// PDF by off-screen web engine pages, on the document's paper and margins; `title` is not used.
// Call it on the main thread of a QGuiApplication that was created after
// UDFWebEngineSetup::prepareProcess(); it waits in a local event loop.
// pdfRenderFailed when the page fails to load, when loading stands still or a part's printing
// outlasts `timeout`, or when the engine returns no PDF.
// In velkudf_pdf (core/convert/pdf); the format table reaches it through the back-end table.
UDFResult<QByteArray, UDFConversionError> exportVectorPDF(const UDFDocument &document, const QString &title,
                                                          std::chrono::milliseconds timeout = kPDFRenderTimeout);

}
