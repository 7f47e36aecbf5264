// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/common/UDFResult.h"
#include "core/convert/UDFConversionError.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <memory>

struct UDFDocument;

// The print form of a document as a PDF, made by the application's own engine pages while the
// event loop runs on: what Export PDF writes and Print sends to the printer.
namespace UDFPrintFormPDF {

using Result = UDFResult<QByteArray, UDFConversionError>;

// Starts a print job on the GUI thread; the future ends with the PDF or the job's failure. The
// job reads the document on its workers, so it is shared with them, never copied.
QFuture<Result> render(std::shared_ptr<const UDFDocument> document, const QString &title);

}
