// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/pdf/UDFPrintFormPDF.h"

#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QPromise>

namespace UDFPrintFormPDF {

QFuture<Result> start(std::shared_ptr<const UDFDocument> document, QObject *owner) {
  // Unprepared, the page cannot be served, and as root the engine would end the whole process.
  if (!UDFWebEngineSetup::pageSchemeRegistered()) {
    return QtFuture::makeReadyFuture(
        Result(UDFConversionError::pdfRenderFailed(QStringLiteral("Web motoru uygulama nesnesinden önce hazırlanmadı."))));
  }
  // QPromise can only be moved, while std::function needs a copyable callable, hence the shared
  // pointer. Once this function returns, only the job's callback holds it, so a job destroyed
  // before completing cancels the future.
  auto promise = std::make_shared<QPromise<Result>>();
  promise->start();
  auto *job = new UDFPDFPrintJob(std::move(document), UDFDocumentConverter::kPDFRenderTimeout, 0, owner);
  job->start([promise, job](Result printed) {
    promise->addResult(std::move(printed));
    promise->finish();
    // Deferred, because the job itself is invoking this callback and must outlive the call.
    job->deleteLater();
  });
  return promise->future();
}

}
