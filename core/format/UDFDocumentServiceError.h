// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The document service's own failures; ZIP and content.xml errors pass through unchanged beside
// it (see UDFDocumentService.h).
struct UDFDocumentServiceError {
  enum class Code {
    fileReadFailed,    // detail: the system's description of the read error
    fileWriteFailed,   // detail: the system's description of the write error
    missingContentXML, // no detail
    // A ZIP archive of another kind (a workbook named .udf, say); detail: what its parts show
    // it to be, such as "Excel çalışma kitabı (.xlsx)", or empty when they show nothing known.
    notUDFArchive,
    // A file of zero bytes: no document at all, whatever its name says. No detail.
    emptyFile,
  };

  Code code = Code::fileReadFailed;
  QString detail;

  static UDFDocumentServiceError fileReadFailed(QString detail) { return {Code::fileReadFailed, std::move(detail)}; }
  static UDFDocumentServiceError fileWriteFailed(QString detail) { return {Code::fileWriteFailed, std::move(detail)}; }
  static UDFDocumentServiceError missingContentXML() { return {Code::missingContentXML, {}}; }
  static UDFDocumentServiceError notUDFArchive(QString kind) { return {Code::notUDFArchive, std::move(kind)}; }
  static UDFDocumentServiceError emptyFile() { return {Code::emptyFile, {}}; }

  // The user-facing Turkish text.
  QString describe() const;

  bool operator==(const UDFDocumentServiceError &) const = default;
};
