// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/container/UDFZipError.h"

// Builds the message by joining a fixed text for the code with detail; an unsupported method also
// shows its number, so method 12 puts "(12): " before the entry name. The switch has no default,
// which lets a compiler warn when a new code lacks a text.
QString UDFZipError::describe() const {
  switch (code) {
  case Code::invalidArchive:
    return QStringLiteral("Geçersiz ZIP/UDF arşivi: ") + detail;
  case Code::unsafeEntryPath:
    return QStringLiteral("Güvenli olmayan arşiv dosya yolu engellendi: ") + detail;
  case Code::symlinkNotAllowed:
    return QStringLiteral("Arşiv içi sembolik bağlantı güvenlik nedeniyle engellendi: ") + detail;
  case Code::unsupportedCompression:
    return QStringLiteral("Desteklenmeyen sıkıştırma yöntemi (") + QString::number(method) + QStringLiteral("): ") + detail;
  case Code::crcMismatch:
    return QStringLiteral("Arşiv bütünlük (CRC-32) doğrulaması başarısız: ") + detail;
  case Code::decompressionFailed:
    return QStringLiteral("Arşiv girdisi açılamadı: ") + detail;
  case Code::compressionFailed:
    return QStringLiteral("Arşiv girdisi sıkıştırılamadı: ") + detail;
  case Code::archiveTooLarge:
    return QStringLiteral("Arşiv güvenlik boyut sınırını aşıyor: ") + detail;
  }
  // Reached only if code holds a value outside the enumerators.
  return detail;
}
