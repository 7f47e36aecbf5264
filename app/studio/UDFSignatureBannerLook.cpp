// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/studio/UDFSignatureBannerLook.h"

#include "kit/Localization/VelkLocalizationStore.h"

// Turns a signature report into the tone, symbol, message and signer name of a banner. An intact
// signature on an edited document is settled first and returns early; otherwise the report's
// status alone picks the look. The signer's name is filled in before the two paths part, so both
// carry it. Nothing is kept between calls.
UDFSignatureBannerLook UDFSignatureBannerLook::forReport(const UDFSignatureReport &report, bool edited, VelkLanguage language) {
  UDFSignatureBannerLook look;
  // first() needs a list that is not empty; without a signer the name stays empty.
  if (!report.signers.isEmpty()) {
    look.signerName = report.signers.first().commonName;
  }
  // Comes before the switch, which would otherwise show success for text the signature does not
  // cover. When the integrity does not hold, an edited document falls through, so an invalid
  // signature keeps its danger tone.
  if (edited && report.isIntegrityIntact()) {
    look.tone = Tone::warning;
    look.symbol = QStringLiteral("exclamationmark.triangle.fill");
    look.message = velkText(
        QStringLiteral("Edited since it was signed — the signature covers the saved version; saving will leave it behind"),
        QStringLiteral("İmzadan sonra düzenlendi — imza kayıtlı sürümü kapsıyor; kaydederseniz imza geride kalır"), language);
    return look;
  }
  switch (report.status) {
  case UDFSignatureStatus::verifiedTrusted:
    look.tone = Tone::success;
    look.symbol = QStringLiteral("checkmark.seal.fill");
    look.message = velkText(QStringLiteral("Electronically Signed (e-İmza) — Signature & integrity verified"),
                            QStringLiteral("Elektronik İmzalı (sign.sgn) — İmza ve belge bütünlüğü doğrulandı"), language);
    break;
  // Shares the success tone with the trusted case; only the symbol and the message tell the two
  // apart.
  case UDFSignatureStatus::cryptographicallyValidUntrustedRoot:
    look.tone = Tone::success;
    look.symbol = QStringLiteral("checkmark.shield.fill");
    look.message = velkText(
        QStringLiteral("Electronically Signed — Cryptographic integrity intact (Turkish CA root outside Linux store)"),
        QStringLiteral("Elektronik İmzalı (sign.sgn) — Belge bütünlüğü kriptografik olarak doğrulandı (değiştirilmemiş)"),
        language);
    break;
  case UDFSignatureStatus::invalidOrTampered:
    look.tone = Tone::danger;
    look.symbol = QStringLiteral("exclamationmark.triangle.fill");
    look.message = velkText(QStringLiteral("WARNING: Electronic signature invalid — content.xml may have been tampered!"),
                            QStringLiteral("UYARI: Elektronik imza geçersiz — content.xml imzadan sonra değiştirilmiş!"),
                            language);
    break;
  case UDFSignatureStatus::unsigned_:
  case UDFSignatureStatus::malformed:
    look.tone = Tone::warning;
    look.symbol = QStringLiteral("questionmark.diamond.fill");
    look.message = velkText(QStringLiteral("Signature entry present (sign.sgn) — click Inspector for details"),
                            QStringLiteral("İmza kaydı mevcut (sign.sgn) — ayrıntılar için Denetçi'ye bakın"), language);
    break;
  }
  return look;
}
