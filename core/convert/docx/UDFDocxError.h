// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/container/UDFZipError.h"

#include <QString>

// Why a DOCX package could not be imported.
struct UDFDocxError {
  enum class Code { archive, xmlParseFailed, missingDocumentXML };

  Code code = Code::missingDocumentXML;
  // The parser's message for xmlParseFailed.
  QString message;
  // The archive reader's error for `archive`.
  UDFZipError zipError;

  static UDFDocxError archive(UDFZipError error) { return {Code::archive, {}, std::move(error)}; }
  static UDFDocxError xmlParseFailed(QString message) { return {Code::xmlParseFailed, std::move(message), {}}; }
  static UDFDocxError missingDocumentXML() { return {Code::missingDocumentXML, {}, {}}; }

  // The Turkish text shown to the user; an archive error describes itself.
  QString describe() const;

  bool operator==(const UDFDocxError &) const = default;
};
