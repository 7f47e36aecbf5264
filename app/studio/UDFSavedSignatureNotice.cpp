// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFSavedSignatureNotice.h"

#include "kit/Localization/VelkLocalizationStore.h"

namespace UDFSavedSignatureNotice {

Outcome of(bool wasSigned, bool isSigned, bool overwroteTheSignedFile) {
  if (!wasSigned) {
    return Outcome::unsignedDocument;
  }
  if (isSigned) {
    return Outcome::kept;
  }
  return overwroteTheSignedFile ? Outcome::removed : Outcome::leftWithTheOriginal;
}

QString text(const QString &fileName, Outcome outcome, VelkLanguage language) {
  switch (outcome) {
  case Outcome::kept:
    return velkText(QStringLiteral("Saved: ") + fileName + QStringLiteral(". It keeps its signature."),
                    QStringLiteral("Kaydedildi: ") + fileName + QStringLiteral(". İmzası korunuyor."), language);
  case Outcome::removed:
    return velkText(QStringLiteral("Saved without its signature: ") + fileName +
                        QStringLiteral(". The document has changed since it was signed, so the file no longer carries the "
                                       "UYAP signature."),
                    QStringLiteral("İmzasız kaydedildi: ") + fileName +
                        QStringLiteral(". Belge imzalandıktan sonra değiştiği için dosya artık UYAP e-imzasını taşımıyor."),
                    language);
  case Outcome::leftWithTheOriginal:
    return velkText(QStringLiteral("Saved as an unsigned copy: ") + fileName +
                        QStringLiteral(". The document has changed since it was signed, so the signature stays with the "
                                       "original, which is left as it was."),
                    QStringLiteral("İmzasız kopya olarak kaydedildi: ") + fileName +
                        QStringLiteral(". Belge imzalandıktan sonra değiştiği için imza orijinal belgede kalır; orijinal "
                                       "olduğu gibi duruyor."),
                    language);
  case Outcome::unsignedDocument:
    break;
  }
  return velkText(QStringLiteral("Saved: ") + fileName, QStringLiteral("Kaydedildi: ") + fileName, language);
}

bool warns(Outcome outcome) { return outcome == Outcome::removed || outcome == Outcome::leftWithTheOriginal; }

QString followedBy(const QString &text, const QString &more) {
  return text + (text.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ")) + more;
}

}
