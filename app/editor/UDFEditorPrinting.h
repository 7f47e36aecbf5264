// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

class QPrinter;
class QWebEngineView;
struct UDFPageFormat;

// Printing the editor page through the print dialog.
namespace UDFEditorPrinting {

// The printer the application keeps between print jobs, so that the user's choices stay.
QPrinter &applicationPrinter();

// Sets the document's paper, orientation and margins and the job title on `printer`: what the
// print dialog starts from, and what the page is printed with.
void preparePrinter(QPrinter &printer, const UDFPageFormat &pageFormat, const QString &jobTitle);

// Prepares the application's printer for the document and opens the print dialog, window-modal
// over the view's window; the page is printed when the user accepts.
void print(QWebEngineView *view, const UDFPageFormat &pageFormat, const QString &jobTitle);

}
