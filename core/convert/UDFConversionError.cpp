// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFConversionError.h"

QString UDFConversionError::describe() const {
  switch (code) {
  case Code::unsupportedInputFormat:
    return QStringLiteral("Desteklenmeyen kaynak dosya biçimi: .") + detail;
  case Code::encodingFailed:
    return QStringLiteral("Belge dışa aktarılamadı: ") + detail;
  case Code::pdfRenderFailed:
    return QStringLiteral("PDF oluşturulamadı: ") + detail;
  case Code::readFailed:
    return detail;
  }
  return detail;
}
