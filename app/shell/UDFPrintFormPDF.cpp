// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFPrintFormPDF.h"

#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"

#include <QPromise>

#include <memory>

namespace UDFPrintFormPDF {

// Turns the job's callback into a future. The callback shares the promise, which so outlives this
// call; the job is released through deleteLater because its own callback is still running then.
// The title is not used.
QFuture<Result> render(std::shared_ptr<const UDFDocument> document, const QString &) {
  auto promise = std::make_shared<QPromise<Result>>();
  promise->start();
  auto *job = new UDFPDFPrintJob(std::move(document), UDFDocumentConverter::kPDFRenderTimeout);
  job->start([promise, job](Result printed) {
    promise->addResult(std::move(printed));
    promise->finish();
    job->deleteLater();
  });
  return promise->future();
}

}
