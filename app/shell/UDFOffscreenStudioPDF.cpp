// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFOffscreenStudioPDF.h"

#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/pdf/OffscreenPDFRenderer.h"
#include "core/model/UDFDocument.h"
#include "core/render/UDFHTMLRenderer.h"

#include <QPromise>

#include <memory>

// The off-screen renderer answers through a callback; the promise turns that into something
// the export can await without a local event loop.
QFuture<UDFStudioViewModel::PDFResult> UDFOffscreenStudioPDF::render(const UDFDocument &document, const QString &title) {
  auto promise = std::make_shared<QPromise<UDFStudioViewModel::PDFResult>>();
  promise->start();
  auto *renderer = new OffscreenPDFRenderer();
  renderer->render(UDFHTMLRenderer::renderStandaloneHTML(document, title), document.pageFormat,
                   UDFDocumentConverter::kPDFRenderTimeout, [promise, renderer](UDFStudioViewModel::PDFResult result) {
                     promise->addResult(std::move(result));
                     promise->finish();
                     renderer->deleteLater();
                   });
  return promise->future();
}
