// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ai/VelkAIClientError.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/credits/VelkCreditsEndpoints.h"

namespace {

// Builds chat failures and words them in English or Turkish. Each factory fills only the fields
// its code uses, and localizedDescription() later picks the sentence by code, adding the stored
// detail to the two credit failures. App names and details are stored as given and trimmed only
// while the sentence is built, where trimmedNonEmpty() makes blank text count as absent.
std::optional<QString> trimmedNonEmpty(const std::optional<QString> &text) {
  if (!text) {
    return std::nullopt;
  }
  const QString trimmed = text->trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A detail of "  limit 5 " adds " (limit 5)"; a blank one adds nothing, so no empty brackets
// appear.
QString withDetail(QString text, const std::optional<QString> &detail) {
  if (std::optional<QString> shown = trimmedNonEmpty(detail)) {
    text += QStringLiteral(" (") + *shown + u')';
  }
  return text;
}

} // namespace

VelkAIClientError VelkAIClientError::appBudgetExceeded(std::optional<QString> app, std::optional<QString> detail) {
  VelkAIClientError error(Code::appBudgetExceeded);
  error.m_app = std::move(app);
  error.m_detail = std::move(detail);
  return error;
}

VelkAIClientError VelkAIClientError::insufficientCredits(std::optional<QString> detail) {
  VelkAIClientError error(Code::insufficientCredits);
  error.m_detail = std::move(detail);
  return error;
}

VelkAIClientError VelkAIClientError::httpError(int statusCode, QString message) {
  VelkAIClientError error(Code::httpError);
  error.m_statusCode = statusCode;
  error.m_message = std::move(message);
  return error;
}

// Suits the codes without data: of(Code::httpError) would read "HTTP 0: ".
VelkAIClientError VelkAIClientError::of(Code code) { return VelkAIClientError(code); }

QString VelkAIClientError::budgetText(VelkLanguage language) const {
  const QString host = VelkCreditsEndpoints::portalHost();
  // Both tails start with a space because the app's name goes in front: "Notes" gives "Notes
  // reached its ...". The name comes first in both languages, so one tail serves named and unnamed
  // apps.
  const QString enTail = QStringLiteral(" reached its Quorvane credit spending limit. Increase or remove the limit from the "
                                        "Credits menu or ") +
                         host + QStringLiteral("/en/usage, or switch to your own API key / local Ollama.");
  const QString trTail = QStringLiteral(" için belirlediğiniz Quorvane kredi harcama limitine ulaşıldı. Üst çubuktaki Kredi "
                                        "menüsünden veya ") +
                         host +
                         QStringLiteral("/kullanim sayfasından limiti artırabilir ya da kendi API anahtarınıza / yerel "
                                        "Ollama'ya geçebilirsiniz.");
  if (std::optional<QString> name = trimmedNonEmpty(m_app)) {
    return velkText(*name + enTail, *name + trTail, language);
  }
  return velkText(QStringLiteral("This app") + enTail, QStringLiteral("Bu uygulama") + trTail, language);
}

QString VelkAIClientError::localizedDescription(VelkLanguage language) const {
  const QString host = VelkCreditsEndpoints::portalHost();
  // There is no default case, so a compiler can warn when a new code lacks its text.
  switch (m_code) {
  case Code::invalidEndpoint:
    return velkText(QStringLiteral("Invalid AI endpoint URL."), QStringLiteral("Geçersiz AI uç noktası adresi."), language);
  case Code::missingAPIKey:
    return velkText(QStringLiteral("API key or Quorvane credit token is required for this provider."),
                    QStringLiteral("Bu sağlayıcı için API anahtarı veya Quorvane kredi jetonu gereklidir."), language);
  case Code::emptyResponse:
    return velkText(QStringLiteral("Provider returned an empty response."), QStringLiteral("Sağlayıcı boş yanıt döndürdü."),
                    language);
  case Code::httpError:
    // The message is not translated, so this text is the same in both languages: 404 with "no such
    // model" reads "HTTP 404: no such model".
    return QStringLiteral("HTTP ") + QString::number(m_statusCode) + QStringLiteral(": ") + m_message;
  case Code::insufficientCredits:
    // The detail is appended after the language is chosen and stays in the words it came in.
    return withDetail(velkText(QStringLiteral("Insufficient Quorvane Credits. Top up at ") + host +
                                   QStringLiteral("/en/credits or switch to your own API key / local Ollama."),
                               QStringLiteral("Quorvane Krediniz yetersiz. ") + host +
                                   QStringLiteral("/kredi üzerinden kredi yükleyebilir veya kendi API anahtarınıza / "
                                                  "yerel Ollama'ya geçebilirsiniz."),
                               language),
                      m_detail);
  case Code::appBudgetExceeded:
    return withDetail(budgetText(language), m_detail);
  }
  // Reached only if m_code holds a value outside the enumeration, as each case returns.
  return {};
}
