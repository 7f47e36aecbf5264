// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Why a content.xml could not be read.
enum class UDFXMLParserErrorCode {
  xmlParsingFailed,   // malformed XML (or nesting beyond what we read); carries a detail
  emptyDocument,      // zero bytes
  missingRootTemplate // the document element is not <template>
};

struct UDFXMLParserError {
  UDFXMLParserErrorCode code = UDFXMLParserErrorCode::xmlParsingFailed;
  QString detail;

  bool operator==(const UDFXMLParserError &) const = default;

  // The user-facing Turkish text.
  QString describe() const;
};
