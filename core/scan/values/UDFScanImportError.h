// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why a scan import failed.
enum class UDFScanImportErrc {
  pdfUnreadable,        // the PDF cannot be opened or has no pages
  imageSourceUnreadable, // a non-PDF file cannot be opened as an image
  noPageImages,         // not one page image could be extracted
  recognitionFailed,    // the text recognizer failed; the detail says how
};

struct UDFScanImportError {
  UDFScanImportErrc code = UDFScanImportErrc::noPageImages;
  // The recognizer's own account of its failure; empty for the other codes.
  QString detail;

  // The Turkish message shown to the user. The file failures read as a failed export, the
  // way every conversion failure of the program reads.
  QString describe() const;

  bool operator==(const UDFScanImportError &) const = default;
};
