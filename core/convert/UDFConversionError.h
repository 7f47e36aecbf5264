// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/container/UDFZipError.h"
#include "core/convert/docx/UDFDocxError.h"
#include "core/convert/rtf/UDFRtfReadError.h"
#include "core/format/UDFDocumentServiceError.h"
#include "core/format/UDFXMLParserError.h"

#include <QString>

#include <variant>

// A file the converter could not read, as the file layer described it.
struct UDFFileReadFailure {
  QString description;
  bool operator==(const UDFFileReadFailure &) const = default;
  QString describe() const { return description; }
};

// The lower layer's own error behind a readFailed conversion, kept typed so that a caller can
// tell a missing file from a broken ZIP or a DOCX fault without reading the text.
using UDFConversionCause = std::variant<std::monostate, UDFFileReadFailure, UDFDocumentServiceError, UDFZipError,
                                        UDFXMLParserError, UDFDocxError, UDFRtfReadError>;

// The errors of the conversion subsystem; each describes itself in Turkish.
struct UDFConversionError {
  enum class Code { unsupportedInputFormat, encodingFailed, pdfRenderFailed, readFailed };

  Code code = Code::encodingFailed;
  // The lower-cased extension, a detail text or the renderer's own description.
  QString detail;
  // For readFailed: the lower layer's error, whose description is passed on unchanged.
  UDFConversionCause cause;

  static UDFConversionError unsupportedInputFormat(QString extension) {
    return {Code::unsupportedInputFormat, std::move(extension), {}};
  }
  static UDFConversionError encodingFailed(QString detail) { return {Code::encodingFailed, std::move(detail), {}}; }
  static UDFConversionError pdfRenderFailed(QString detail) { return {Code::pdfRenderFailed, std::move(detail), {}}; }
  // A failure of a lower layer (file reading, the UDF, DOCX, RTF or ZIP layer), kept as it is.
  template <typename LowerError> static UDFConversionError readFailed(LowerError error) {
    return {Code::readFailed, {}, UDFConversionCause(std::move(error))};
  }
  // The same, for an error held as a variant of lower errors (opening a document).
  template <typename... LowerErrors> static UDFConversionError readFailed(std::variant<LowerErrors...> error) {
    return std::visit([](auto &&e) { return readFailed(std::move(e)); }, std::move(error));
  }
  // A lower failure known only by its description.
  static UDFConversionError passedThrough(QString description) { return {Code::readFailed, std::move(description), {}}; }

  QString describe() const;
  bool operator==(const UDFConversionError &) const = default;
};
