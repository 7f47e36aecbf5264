// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxError.h"

// Turns an import error into its text; the missing-document case leaves the switch for the last
// return, so every path yields a string.
QString UDFDocxError::describe() const {
  switch (code) {
  case Code::archive:
    return zipError.describe();
  case Code::xmlParseFailed:
    return QStringLiteral("DOCX XML ayrıştırma hatası: ") + message;
  case Code::missingDocumentXML:
    break;
  }
  return QStringLiteral("DOCX arşivi içerisinde word/document.xml bulunamadı.");
}
