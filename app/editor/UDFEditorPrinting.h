// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;
class QWidget;
struct UDFPageFormat;

// Printing the print form (the PDF pages we lay out ourselves) through the print dialog.
namespace UDFEditorPrinting {

// The printer the application keeps between print jobs, so that the user's choices stay.
QPrinter &applicationPrinter();

// Sets the document's paper and orientation, without margins (the print form's pages carry
// their own), and the job title on `printer`: what the print dialog starts from.
void preparePrinter(QPrinter &printer, const UDFPageFormat &pageFormat, const QString &jobTitle);

// Draws every page of `pdf` on its own sheet of `printer`, filling it; false when the PDF cannot
// be read or the printer does not start.
bool printPages(const QByteArray &pdf, QPrinter &printer);

// Prepares the application's printer for the document and opens the print dialog, window-modal
// over `window`; the pages are printed when the user accepts.
void print(QWidget *window, const QByteArray &pdf, const UDFPageFormat &pageFormat, const QString &jobTitle);
}
