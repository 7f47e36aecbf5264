// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class QPrinter;

// Hands the print form's own PDF to what the print dialog chose: a file, written as it is, or a
// printer of the system's print service (CUPS), which takes PDF as it comes and lays it on its
// paper itself. Nothing is redrawn, so the text on paper and in the file is the export's.
namespace UDFPrinterDelivery {

// The print service's job options, as name and value, for what the dialog left on `printer`:
// paper, copies, collation, sides, orientation, page ranges and the service's own settings.
using Options = QList<QPair<QByteArray, QByteArray>>;
Options jobOptions(const QPrinter &printer);

// Delivers `pdf` on a worker; the future ends with nothing when it went through, or with what
// went wrong (the file's or the print service's own words).
QFuture<std::optional<QString>> deliver(const QByteArray &pdf, const QPrinter &printer, const QString &jobTitle);

}
