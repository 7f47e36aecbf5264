// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QByteArray>
#include <QString>

#include <functional>

// LibreOffice as the outside reader of what we export (opt-in: starting it is slow).
namespace LibreOfficeOracle {

// VELKUDF_LIBREOFFICE_TESTS is "1".
bool enabled();

// Exports every real sample that opens with `exporter` into files with the given extension,
// converts them all to PDF and to HTML, one LibreOffice run per format with a profile of its
// own, and checks each:
// its pages have the document's paper size and orientation, the PDF's text holds every word
// of the document's body, a document with justified text shows justified paragraphs, and
// every table cell of the body is a cell.
// `input`, a file of type `extension`, as LibreOffice converts it to `format` ("rtf", or with its
// filter, "txt:Text (encoded):UTF8"); empty when the conversion fails, which the test is told.
QByteArray converted(const QByteArray &input, const QString &extension, const QString &format);

void expectExportsKeepPageTextJustificationAndCells(const std::function<QByteArray(const UDFDocument &)> &exporter,
                                                    const QString &extension);

}
