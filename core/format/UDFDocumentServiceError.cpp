// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDocumentServiceError.h"

#include "base/UDFSystemErrorWording.h"

// Turns a service failure into the Turkish sentence the user sees, picked by its code, with the
// system's wording or the archive's kind added from detail where the code carries one.
QString UDFDocumentServiceError::describe() const {
  switch (code) {
  case Code::fileReadFailed:
    return QStringLiteral("Dosya okunamadı: ") + UDFSystemErrorWording::inTurkish(detail);
  case Code::fileWriteFailed:
    return QStringLiteral("Dosya kaydedilemedi: ") + UDFSystemErrorWording::inTurkish(detail);
  case Code::missingContentXML:
    return QStringLiteral("UDF arşivi içerisinde 'content.xml' bulunamadı.");
  case Code::notUDFArchive:
    // With no known kind, the clause "bir ..." is dropped, since it would name nothing.
    if (detail.isEmpty()) {
      return QStringLiteral("Bu dosya bir UDF belgesi değil, başka türden bir ZIP arşivi: içinde 'content.xml' yok.");
    }
    return QStringLiteral("Bu dosya bir UDF belgesi değil, başka türden bir ZIP arşivi: bir ") + detail +
           QStringLiteral(". İçinde 'content.xml' yok.");
  case Code::emptyFile:
    return QStringLiteral("Bu dosya bir UDF belgesi değil: dosya boş.");
  }
  // Reached only by a code outside the enumerators.
  return detail;
}
