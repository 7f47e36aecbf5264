// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFConversionError.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>

#include <memory>

struct UDFDocument;

// The print form of a document as a PDF, made by the application's own engine pages while the
// event loop runs on: what Export PDF writes, Print sends to the printer and the case folder's
// batch export writes file by file.
namespace UDFPrintFormPDF {

using Result = UDFResult<QByteArray, UDFConversionError>;

// Starts a print job on the GUI thread of a process prepared by UDFWebEngineSetup; the future
// ends with the PDF or the job's failure. The job reads the document on its workers, so it is
// shared with them, never copied. When `owner` is given the job ends with it and the future is
// cancelled; without one the job runs out.
QFuture<Result> start(std::shared_ptr<const UDFDocument> document, QObject *owner);

}
