// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSigningError.h"

namespace {

QString pinTriesText(UDFSigningError::PinTries tries) {
  switch (tries) {
  case UDFSigningError::PinTries::fewLeft:
    return QStringLiteral(" Kalan deneme hakkı az: PIN birkaç kez daha yanlış girilirse kart kilitlenir.");
  case UDFSigningError::PinTries::lastTry:
    return QStringLiteral(" Son deneme hakkı kaldı: PIN bir kez daha yanlış girilirse kart kilitlenir.");
  case UDFSigningError::PinTries::notTold:
    break;
  }
  return {};
}

}

UDFSigningError UDFSigningError::invalidPKCS12(const QString &reason) { return {Code::invalidPKCS12, reason, 0}; }

UDFSigningError UDFSigningError::pinNotAccepted(PinTries tries) { return {Code::pinNotAccepted, {}, 0, tries}; }

UDFSigningError UDFSigningError::pinLocked() { return {Code::pinLocked, {}, 0}; }

UDFSigningError UDFSigningError::pinNotGiven() { return {Code::pinNotGiven, {}, 0}; }

UDFSigningError UDFSigningError::tokenLoginFailed(qint32 returnValue) { return {Code::tokenLoginFailed, {}, returnValue}; }

UDFSigningError UDFSigningError::encoderSetupFailed(qint32 status) { return {Code::encoderSetupFailed, {}, status}; }

UDFSigningError UDFSigningError::encodingFailed(qint32 status) { return {Code::encodingFailed, {}, status}; }

UDFSigningError UDFSigningError::verificationAfterSignFailed(const QString &detail) {
  return {Code::verificationAfterSignFailed, detail, 0};
}

UDFSigningError UDFSigningError::missingIdentityInPKCS12() { return {Code::missingIdentityInPKCS12, {}, 0}; }

QString UDFSigningError::describe() const {
  switch (code) {
  case Code::invalidPKCS12:
    return QStringLiteral("Sertifika dosyası (.p12/.pfx) açılamadı: ") + text;
  case Code::encoderSetupFailed:
    return QStringLiteral("CMS/PKCS#7 imza kodlayıcı hazırlanamadı (OSStatus: %1).").arg(status);
  case Code::encodingFailed:
    return QStringLiteral("Belge imzalanamadı (OSStatus: %1). Akıllı kart PIN'i veya anahtar "
                          "erişimini kontrol edin.")
        .arg(status);
  case Code::verificationAfterSignFailed:
    return QStringLiteral("İmza oluşturuldu ancak bütünlük doğrulaması başarısız oldu: ") + text;
  case Code::missingIdentityInPKCS12:
    return QStringLiteral("Sertifika dosyasında özel anahtarlı geçerli bir imzalama kimliği bulunamadı.");
  case Code::pinNotAccepted:
    return QStringLiteral("Akıllı kart PIN'i kabul edilmedi.") + pinTriesText(pinTries);
  case Code::pinLocked:
    return QStringLiteral("Akıllı kartın PIN'i kilitli: PIN çok kez yanlış girildi. Kartın kilidini, kartı veren "
                          "kuruluşun verdiği PUK koduyla veya aracıyla açın.");
  case Code::pinNotGiven:
    return QStringLiteral("Akıllı kart PIN'i girilmedi; belge imzalanmadı.");
  case Code::tokenLoginFailed:
    return QStringLiteral("Akıllı karta giriş yapılamadı (PKCS#11 hata kodu 0x%1).").arg(static_cast<quint32>(status), 0, 16);
  }
  return {};
}
