// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"

#include <QGuiApplication>
#include <QThread>

namespace UDFDocumentConverter {

UDFResult<QByteArray, UDFConversionError> exportVectorPDF(const UDFDocument &document, const QString &,
                                                          std::chrono::milliseconds timeout) {
  // The web engine needs a Gui application and its thread; without them it would abort the process.
  const QCoreApplication *application = QCoreApplication::instance();
  if (!qobject_cast<const QGuiApplication *>(application)) {
    return UDFConversionError::pdfRenderFailed(QStringLiteral("Grafik uygulama nesnesi yok."));
  }
  if (QThread::currentThread() != application->thread()) {
    return UDFConversionError::pdfRenderFailed(QStringLiteral("Ana iş parçacığında çağrılmadı."));
  }
  // Unprepared, the page cannot be served, and as root the engine would end the whole process.
  if (!UDFWebEngineSetup::pageSchemeRegistered()) {
    return UDFConversionError::pdfRenderFailed(QStringLiteral("Web motoru uygulama nesnesinden önce hazırlanmadı."));
  }
  return UDFPDFPrintJob::runAndWait(document, timeout);
}

}
