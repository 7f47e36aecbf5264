// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDocumentServiceError.h"

QString UDFDocumentServiceError::describe() const {
  switch (code) {
  case Code::fileReadFailed:
    return QStringLiteral("Dosya okunamadı: ") + detail;
  case Code::fileWriteFailed:
    return QStringLiteral("Dosya kaydedilemedi: ") + detail;
  case Code::missingContentXML:
    return QStringLiteral("UDF arşivi içerisinde 'content.xml' bulunamadı.");
  }
  return detail;
}
