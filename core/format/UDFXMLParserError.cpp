// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLParserError.h"

// Picks a fixed Turkish sentence by error code; only a parsing failure appends `detail`, so with
// other codes its content is dropped.
QString UDFXMLParserError::describe() const {
  switch (code) {
  case UDFXMLParserErrorCode::xmlParsingFailed:
    return QStringLiteral("content.xml ayrıştırılamadı: ") + detail;
  case UDFXMLParserErrorCode::emptyDocument:
    return QStringLiteral("content.xml dosyası boş.");
  case UDFXMLParserErrorCode::missingRootTemplate:
    return QStringLiteral("Geçerli UYAP <template> kök öğesi bulunamadı.");
  }
  // Reached only if `code` holds no listed enumerator; gives a null string.
  return {};
}
