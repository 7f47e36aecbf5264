// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/scan/values/UDFScanImportError.h"

#include "base/UDFSystemErrorWording.h"

namespace {

// Turns an import failure into Turkish text in two forms. For a PDF that cannot be opened,
// describe() puts the export prefix from exportFailed in front of the reason, while reasonInFile()
// gives the bare reason. Only describe() uses the detail: translated for an unreadable source,
// unchanged for a recognizer failure.
QString exportFailed(const QString &detail) { return QStringLiteral("Belge dışa aktarılamadı: ") + detail; }

}

QString UDFScanImportError::describe() const {
  // There is no default label, so a compiler can warn when a new code has no case here.
  switch (code) {
  case UDFScanImportErrc::sourceUnreadable:
    return QStringLiteral("Dosya okunamadı: ") + UDFSystemErrorWording::inTurkish(detail);
  case UDFScanImportErrc::pdfUnreadable:
    return exportFailed(QStringLiteral("PDF dosyası okunamadı."));
  case UDFScanImportErrc::imageSourceUnreadable:
    return exportFailed(QStringLiteral("Görsel / TIFF kaynağı açılamadı."));
  case UDFScanImportErrc::noPageImages:
    return exportFailed(QStringLiteral("Taranmış dosya içerisinde görüntü sayfası bulunamadı."));
  case UDFScanImportErrc::recognitionFailed:
    return detail;
  }
  return {};
}

QString UDFScanImportError::reasonInFile() const {
  switch (code) {
  case UDFScanImportErrc::pdfUnreadable:
    return QStringLiteral("PDF dosyası okunamadı.");
  case UDFScanImportErrc::imageSourceUnreadable:
    return QStringLiteral("Taranmış sayfa olarak okunamadı: bir görsel, TIFF ya da PDF değil.");
  case UDFScanImportErrc::noPageImages:
    return QStringLiteral("Taranmış dosya içerisinde görüntü sayfası bulunamadı.");
  case UDFScanImportErrc::sourceUnreadable:
  case UDFScanImportErrc::recognitionFailed:
    break;
  }
  return {};
}
