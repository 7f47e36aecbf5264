// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/credits/VelkCreditsError.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/credits/VelkCreditsEndpoints.h"

// Builds credits errors and words them for the user. Each factory fills only the fields its code
// needs, and the rest keep their defaults. The text is put together on request from the code, so
// an error kept across a language change is described in the new language. The available amount is
// carried for callers and does not appear in the text.
VelkCreditsError VelkCreditsError::insufficientCredits(std::optional<qint64> availableMicros) {
  VelkCreditsError error(Code::insufficientCredits);
  error.m_availableMicros = availableMicros;
  return error;
}

VelkCreditsError VelkCreditsError::serverError(int status, QString message) {
  VelkCreditsError error(Code::serverError);
  error.m_status = status;
  error.m_message = std::move(message);
  return error;
}

VelkCreditsError VelkCreditsError::signInFailed(QString text) {
  VelkCreditsError error(Code::signInFailed);
  error.m_message = std::move(text);
  return error;
}

// Meant for codes that need no details: status stays 0 and the message empty, which the
// serverError and signInFailed texts would show.
VelkCreditsError VelkCreditsError::of(Code code) { return VelkCreditsError(code); }

QString VelkCreditsError::errorDescription() const {
  const QString host = VelkCreditsEndpoints::portalHost();
  const VelkLanguage language = VelkLanguage::current();
  switch (m_code) {
  case Code::insufficientCredits:
    return velkText(QStringLiteral("Insufficient Quorvane Credits. Top up at ") + host +
                        QStringLiteral(" or switch to your own API key / local Ollama."),
                    QStringLiteral("Quorvane Krediniz yetersiz. ") + host +
                        QStringLiteral(" üzerinden kredi yükleyebilir veya kendi API anahtarınıza / yerel "
                                       "Ollama'ya geçebilirsiniz."),
                    language);
  // Not translated: status 502 with message "Bad gateway" reads "HTTP 502: Bad gateway".
  case Code::serverError:
    return QStringLiteral("HTTP ") + QString::number(m_status) + QStringLiteral(": ") + m_message;
  // The text given to the factory is passed through as it is, so its language is the caller's
  // choice.
  case Code::signInFailed:
    return m_message;
  case Code::invalidGatewayURL:
    return velkText(QStringLiteral("Invalid Quorvane API gateway URL."), QStringLiteral("Geçersiz Quorvane API geçit adresi."),
                    language);
  case Code::notSignedIn:
    return velkText(QStringLiteral("Connect your ") + host + QStringLiteral(" account first to use Quorvane Credits."),
                    QStringLiteral("Quorvane Kredisi kullanmak için önce ") + host + QStringLiteral(" hesabınızı bağlayın."),
                    language);
  case Code::unauthorized:
    return velkText(QStringLiteral("Your Quorvane session expired. Please reconnect your ") + host + QStringLiteral(" account."),
                    QStringLiteral("Quorvane oturumunuzun süresi doldu. Lütfen ") + host +
                        QStringLiteral(" hesabınızı yeniden bağlayın."),
                    language);
  case Code::signInTimedOut:
    return velkText(QStringLiteral("Browser sign-in timed out. Please try connecting again."),
                    QStringLiteral("Tarayıcı bağlantısı zaman aşımına uğradı. Lütfen yeniden bağlanmayı deneyin."), language);
  case Code::signInCancelled:
    return velkText(QStringLiteral("Sign-in was cancelled."), QStringLiteral("Hesap bağlantısı iptal edildi."), language);
  }
  // Every listed code returns above. With no default label, compilers can warn when a new code
  // lacks a case.
  return {};
}
