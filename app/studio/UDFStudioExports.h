// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioServices.h"
#include "base/UDFResult.h"
#include "core/convert/UDFConversionError.h"
#include "core/convert/UDFExportFormat.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <utility>

class VelkAppLogger;
struct UDFDocument;
struct UDFPageFormat;

// The shown document written to a file of another format, and printed; the PDF and the
// printer get the pages of the print form, which the back-end table's PDF print makes. Each
// pulls the page first and leaves the tab as it was. Owned by the studio view model, on the GUI
// thread.
class UDFStudioExports final : public QObject {
  Q_OBJECT
public:
  // The bytes of an exported file, of whatever format.
  using ExportResult = UDFResult<QByteArray, UDFConversionError>;
  // Sends the print form's pages (a PDF) to a printer.
  using PagePrinter = std::function<void(const QByteArray &pdf, const UDFPageFormat &pageFormat, const QString &jobTitle)>;

  UDFStudioExports(const UDFStudioServices &services, std::shared_ptr<VelkAppLogger> logger)
      : m_services(services), m_logger(std::move(logger)) {}

  void setPagePrinter(PagePrinter printer) { m_pagePrinter = std::move(printer); }

  QCoro::Task<void> exportActiveDocument(UDFExportFormat format);
  QCoro::Task<void> printActiveDocument();

private:
  QCoro::Task<ExportResult> exportBytes(UDFExportFormat format, std::shared_ptr<const UDFDocument> document, QString baseName);
  QCoro::Task<ExportResult> printFormPDF(std::shared_ptr<const UDFDocument> document);

  UDFStudioServices m_services;
  std::shared_ptr<VelkAppLogger> m_logger;
  PagePrinter m_pagePrinter;
};
