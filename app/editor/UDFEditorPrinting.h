// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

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

// Prepares the application's printer for the document and opens the print dialog, window-modal
// over `window`; when the user accepts, the PDF goes to the chosen printer or file as it is, and
// `failed` hears what went wrong if it did not get there.
void print(QWidget *window, const QByteArray &pdf, const UDFPageFormat &pageFormat, const QString &jobTitle,
           std::function<void(const QString &why)> failed);
}
