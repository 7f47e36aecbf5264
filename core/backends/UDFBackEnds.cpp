// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/backends/UDFBackEnds.h"

#include "core/sign/UDFSignedContent.h"

namespace {

using PDFResult = UDFBackEnds::PDFResult;

// Keeps one table of function pointers for the whole process and supplies the fallbacks that
// answer for a missing component. The constructor points every slot at its fallback, so a default
// table can be called without testing slots for null. install copies a table over the shared one,
// and installed hands that one out by reference.
UDFConversionError noPDFEngine() {
  return UDFConversionError::pdfRenderFailed(QStringLiteral("Bu programda PDF oluşturma bileşeni yok."));
}

PDFResult noPDFExport(const UDFDocument &, const QString &, std::chrono::milliseconds) { return noPDFEngine(); }

// The future is already finished when returned, so the error arrives the same way a printed result
// would, and no running job depends on the owner.
QFuture<PDFResult> noPDFPrint(std::shared_ptr<const UDFDocument>, QObject *) {
  return QtFuture::makeReadyFuture(PDFResult(noPDFEngine()));
}

std::optional<QByteArray> noPNGEncoder(const QByteArray &) { return std::nullopt; }

UDFSignatureReport noSignatureCheck(const UDFDocument &document) {
  return UDFSignedContent::reportWithoutCheck(document, QStringLiteral("Bu programda imza denetimi bileşeni yok."));
}

UDFResult<UDFDocument, UDFScanImportError> noScanImport(const QString &, UDFScanImportMode, const UDFBackEnds::ScanProgress &) {
  return UDFScanImportError{UDFScanImportErrc::recognitionFailed,
                            QStringLiteral("Bu programda taranmış belge içe aktarma bileşeni yok.")};
}

// The local static is built on first use, so installed gives the fallbacks even before any
// install.
UDFBackEnds &table() {
  static UDFBackEnds backEnds;
  return backEnds;
}

}

UDFBackEnds::UDFBackEnds()
    : pdfExport(noPDFExport), pdfPrint(noPDFPrint), pngEncoder(noPNGEncoder), signatureCheck(noSignatureCheck),
      scanImport(noScanImport) {}

// Replaces every slot at once: those left at their defaults in backEnds also overwrite what was
// installed earlier. References obtained from installed show the new slots.
void UDFBackEnds::install(const UDFBackEnds &backEnds) { table() = backEnds; }

const UDFBackEnds &UDFBackEnds::installed() { return table(); }
