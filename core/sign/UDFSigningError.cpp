// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/sign/UDFSigningError.h"

UDFSigningError UDFSigningError::invalidPKCS12(const QString &reason) {
  return {Code::invalidPKCS12, reason, 0};
}

UDFSigningError UDFSigningError::encoderSetupFailed(qint32 status) {
  return {Code::encoderSetupFailed, {}, status};
}

UDFSigningError UDFSigningError::encodingFailed(qint32 status) {
  return {Code::encodingFailed, {}, status};
}

UDFSigningError UDFSigningError::verificationAfterSignFailed(const QString &detail) {
  return {Code::verificationAfterSignFailed, detail, 0};
}

UDFSigningError UDFSigningError::missingIdentityInPKCS12() {
  return {Code::missingIdentityInPKCS12, {}, 0};
}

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
    return QStringLiteral(
        "Sertifika dosyasında özel anahtarlı geçerli bir imzalama kimliği bulunamadı.");
  }
  return {};
}
