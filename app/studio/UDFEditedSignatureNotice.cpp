// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFEditedSignatureNotice.h"

#include "kit/Localization/VelkLocalizationStore.h"

namespace UDFEditedSignatureNotice {

// Decides when the notice about an edited signed document applies and supplies its texts in
// English or Turkish, by the language passed in. With integrity intact, an edited document gets
// the notice and an unedited one does not.
bool applies(const UDFSignatureReport &report, bool edited) { return edited && report.isIntegrityIntact(); }

// A symbol name and not display text, so it takes no language.
QString symbol() { return QStringLiteral("exclamationmark.triangle.fill"); }

// Joins in one line what title() and explanation() say separately, so a change of wording belongs
// in all three.
QString bannerMessage(VelkLanguage language) {
  return velkText(
      QStringLiteral("Edited since it was signed — the signature covers the saved version; saving will leave it behind"),
      QStringLiteral("İmzadan sonra düzenlendi — imza kayıtlı sürümü kapsıyor; kaydederseniz imza geride kalır"), language);
}

QString title(VelkLanguage language) {
  return velkText(QStringLiteral("Edited since it was signed"), QStringLiteral("İmzadan sonra düzenlendi"), language);
}

QString explanation(VelkLanguage language) {
  return velkText(QStringLiteral("The signature covers the saved version; saving will leave it behind."),
                  QStringLiteral("İmza kayıtlı sürümü kapsıyor; kaydederseniz imza geride kalır."), language);
}

}
