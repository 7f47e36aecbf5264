// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why a scan import failed.
enum class UDFScanImportErrc {
  sourceUnreadable,      // the file cannot be read at all (missing, not permitted, not a regular file)
  pdfUnreadable,         // the PDF cannot be opened or has no pages
  imageSourceUnreadable, // a non-PDF file cannot be opened as an image
  noPageImages,          // not one page image could be extracted
  recognitionFailed,     // the text recognizer failed; the detail says how
};

struct UDFScanImportError {
  UDFScanImportErrc code = UDFScanImportErrc::noPageImages;
  // The recognizer's own account of its failure, or the system's reason why the file could
  // not be read; empty for the other codes.
  QString detail;

  // The Turkish message shown to the user. A file that could not be read says so as every read
  // failure does; a file whose content failed reads as a failed export, the way every
  // conversion failure of the program reads.
  QString describe() const;
  // What the file is not, for a message that already names the file (the command line's
  // "<path>: <reason>"): a scan that could not be taken from it is no failed export there; empty
  // for a recognizer's failure and a file that could not be read, which say so in `detail`.
  QString reasonInFile() const;

  bool operator==(const UDFScanImportError &) const = default;
};
