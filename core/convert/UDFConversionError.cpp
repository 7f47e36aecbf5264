// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFConversionError.h"

namespace {

// Turns a conversion error into its message: describe() puts a fixed lead before `detail`, except
// for readFailed, where the held cause speaks for itself and `detail` serves only when there is
// none.
QString describeCause(const UDFConversionCause &cause, const QString &fallback) {
  return std::visit(
      [&](const auto &error) {
        if constexpr (std::is_same_v<std::decay_t<decltype(error)>, std::monostate>) {
          return fallback;
        } else {
          return error.describe();
        }
      },
      cause);
}

}

QString UDFConversionError::describe() const {
  switch (code) {
  case Code::unsupportedInputFormat:
    return QStringLiteral("Desteklenmeyen kaynak dosya biçimi: .") + detail;
  case Code::encodingFailed:
    return QStringLiteral("Belge dışa aktarılamadı: ") + detail;
  case Code::pdfRenderFailed:
    return QStringLiteral("PDF oluşturulamadı: ") + detail;
  case Code::readFailed:
    return describeCause(cause, detail);
  }
  // Reached only if `code` holds a value outside the enumerators.
  return detail;
}
