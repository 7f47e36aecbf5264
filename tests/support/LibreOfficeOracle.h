// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QString>
#include <QStringList>

#include <vector>

// LibreOffice as the outside reader of what we export (opt-in: starting it is slow).
namespace LibreOfficeOracle {

// VELKUDF_LIBREOFFICE_TESTS is "1".
bool enabled();

// Every real sample that opens, in file-name order.
std::vector<UDFDocument> realSamples();

// Converts all `inputs` (our exports of `documents`, in the same order) to PDF and to HTML,
// one LibreOffice run per format with a profile of its own in `workDir`, and checks each:
// its pages have the document's paper size and orientation, the PDF's text holds every word
// of the document's body, a document with justified text shows justified paragraphs, and
// every table cell of the body is a cell.
void expectPageTextJustificationAndCells(const QStringList &inputs, const std::vector<UDFDocument> &documents,
                                         const QString &workDir);

}
