// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFSealMark.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/ui/glass/VelkGlassTokens.h"

// Turns a file's signature verdict into a symbol and a colour, and later into words. The verdict
// shown is stored in the mark itself, and description reads it from there, so a mark made here has
// matching picture and text.
UDFSealMark UDFSealMark::of(bool isSigned, UDFSignatureSeal seal, const QColor &accent) {
  // An unsigned file ignores the seal passed in: of(false, intact, accent) still gives the plain
  // document.
  switch (isSigned ? seal : UDFSignatureSeal::unsignedFile) {
  case UDFSignatureSeal::intact:
    return {QStringLiteral("checkmark.seal.fill"), VelkGlassTokens::success(), UDFSignatureSeal::intact};
  case UDFSignatureSeal::broken:
    return {QStringLiteral("exclamationmark.triangle.fill"), VelkGlassTokens::danger(), UDFSignatureSeal::broken};
  case UDFSignatureSeal::unchecked:
    // Signed, as the pen says, and nothing claimed of the signature yet.
    return {QStringLiteral("signature"), VelkGlassTokens::textSecondary(), UDFSignatureSeal::unchecked};
  case UDFSignatureSeal::unsignedFile:
    break;
  }
  return {QStringLiteral("doc.text.fill"), accent, UDFSignatureSeal::unsignedFile};
}

QString UDFSealMark::description(VelkLanguage language) const {
  switch (seal) {
  case UDFSignatureSeal::intact:
    return velkText(QStringLiteral("Signature verified"), QStringLiteral("İmza doğrulandı"), language);
  case UDFSignatureSeal::broken:
    return velkText(QStringLiteral("Signature does not verify"), QStringLiteral("İmza doğrulanamadı"), language);
  case UDFSignatureSeal::unchecked:
    return velkText(QStringLiteral("Signed; checking the signature…"), QStringLiteral("İmzalı; imza denetleniyor…"), language);
  case UDFSignatureSeal::unsignedFile:
    // Leaves the switch for the empty text below, which tells callers there is nothing to say.
    break;
  }
  return {};
}
