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

// Sets the document's paper, orientation and margins and the job title on the application's printer and opens the print
// dialog, window-modal over the view's window; the page is printed when the user accepts.
void print(QWebEngineView *view, const UDFPageFormat &pageFormat, const QString &jobTitle);

}
