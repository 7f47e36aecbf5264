// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFResult.h"
#include "core/convert/UDFConversionError.h"
#include "core/model/UDFDocument.h"
#include "core/scan/values/UDFScanImportError.h"
#include "core/scan/values/UDFScanImportMode.h"
#include "core/sign/UDFSignatureReport.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The work that needs a library not every program links: printing PDF (the web engine and qpdf),
// re-encoding pictures (Qt Gui), checking a signature (OpenSSL) and importing a
// scan (QtPdf and Tesseract). Whatever calls them from a library that should not link those (the
// format table, the DOCX writer, the case folders, the studio) calls through this table. Each
// program fills it once at start, before any other thread runs: with the core's own functions
// (UDFCoreBackEnds), or with those of the modules it loads (velkudf). A slot a program leaves
// alone answers that its back end is missing, the way a program without it would fail.
struct UDFBackEnds {
  using PDFResult = UDFResult<QByteArray, UDFConversionError>;
  // The print form's PDF, waited for in a local event loop on the main thread.
  using PDFExport = PDFResult (*)(const UDFDocument &document, const QString &title, std::chrono::milliseconds timeout);
  // The same, awaited: started on the main thread, its future ends with the PDF. The job ends with
  // `owner` when that goes first (the future is then cancelled); a null owner lets it run out.
  using PDFPrint = QFuture<PDFResult> (*)(std::shared_ptr<const UDFDocument> document, QObject *owner);
  // A picture as PNG, or nothing when no image reader decodes it.
  using PNGEncoder = std::optional<QByteArray> (*)(const QByteArray &picture);
  // The report on the document's stored signature; never fails.
  using SignatureCheck = UDFSignatureReport (*)(const UDFDocument &document);
  using ScanProgress = std::function<void(int done, int total)>;
  // A scanned file as a new document.
  using ScanImport = UDFResult<UDFDocument, UDFScanImportError> (*)(const QString &from, UDFScanImportMode mode,
                                                                    const ScanProgress &progress);

  // Every back end missing.
  UDFBackEnds();

  PDFExport pdfExport;
  PDFPrint pdfPrint;
  PNGEncoder pngEncoder;
  SignatureCheck signatureCheck;
  ScanImport scanImport;

  // Makes `backEnds` the process's table.
  static void install(const UDFBackEnds &backEnds);
  // The table installed last; until a program installs one, every back end is missing.
  static const UDFBackEnds &installed();
};
