// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The errors of the conversion subsystem; each describes itself in Turkish.
struct UDFConversionError {
  enum class Code { unsupportedInputFormat, encodingFailed, pdfRenderFailed, readFailed };

  Code code = Code::encodingFailed;
  // The lower-cased extension, a detail text or the renderer's own description.
  QString detail;

  static UDFConversionError unsupportedInputFormat(QString extension) {
    return {Code::unsupportedInputFormat, std::move(extension)};
  }
  static UDFConversionError encodingFailed(QString detail) { return {Code::encodingFailed, std::move(detail)}; }
  static UDFConversionError pdfRenderFailed(QString detail) { return {Code::pdfRenderFailed, std::move(detail)}; }
  // A failure of a lower layer (file reading, the UDF, DOCX, RTF or HTML reader) whose own
  // description is passed on unchanged.
  static UDFConversionError passedThrough(QString description) { return {Code::readFailed, std::move(description)}; }

  QString describe() const;
  bool operator==(const UDFConversionError &) const = default;
};
