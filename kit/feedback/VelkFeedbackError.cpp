// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackError.h"

#include "kit/Localization/VelkLocalizationStore.h"

// Builds the sentence shown to people for each error code from an English and a Turkish text.
// Which fields count depends on the code: limit fills the two screenshot messages, host and detail
// fill the network failure, and the remaining local checks have fixed wording.
QString VelkFeedbackError::describe(VelkLanguage language) const {
  const QString number = QString::number(limit);
  switch (code) {
  case Code::tooManyScreenshots:
    // A limit of 5 reads "You can attach up to 5 screenshots."
    return velkText(QStringLiteral("You can attach up to ") + number + QStringLiteral(" screenshots."),
                    QStringLiteral("En fazla ") + number + QStringLiteral(" ekran görüntüsü ekleyebilirsiniz."), language);
  case Code::screenshotTooLarge:
    return velkText(QStringLiteral("Each screenshot must be smaller than ") + number + QStringLiteral(" MB."),
                    QStringLiteral("Her ekran görüntüsü en fazla ") + number + QStringLiteral(" MB olabilir."), language);
  case Code::serverRejected:
    // The server's words pass through untranslated, so the language has no effect here.
    return detail;
  case Code::networkFailure:
    // The host stands in a different place in each language, so the sentences are assembled
    // separately.
    return velkText(QStringLiteral("Could not reach ") + host + QStringLiteral(" (") + detail +
                        QStringLiteral("). You can open the feedback page in your browser instead."),
                    host + QStringLiteral(" adresine ulaşılamadı (") + detail +
                        QStringLiteral("). Dilerseniz tarayıcıdan göndermeyi deneyebilirsiniz."),
                    language);
  case Code::invalidEndpoint:
    return velkText(QStringLiteral("Feedback server address could not be resolved."),
                    QStringLiteral("Geri bildirim sunucu adresi çözümlenemedi."), language);
  case Code::invalidEmail:
    return velkText(QStringLiteral("Please enter a valid email address."),
                    QStringLiteral("Lütfen geçerli bir e-posta adresi girin."), language);
  case Code::messageTooShort:
    // The 10 is part of the text and not taken from limit; another minimum means editing both
    // sentences.
    return velkText(QStringLiteral("Please write a bit more detail (at least 10 characters)."),
                    QStringLiteral("Lütfen en az 10 karakterlik kısa bir açıklama yazın."), language);
  }
  return {};
}
