// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkCreditsHeaderPillUIState.h"

#include "kit/aiviews/VelkCreditsUIFormatter.h"
#include "kit/credits/VelkCreditsAccountStore.h"
#include "kit/credits/VelkCreditsEndpoints.h"

VelkCreditsHeaderPillUIState::VelkCreditsHeaderPillUIState(VelkCreditsAccountStore *store,
                                                           std::optional<VelkLanguage> languageOverride, QObject *parent)
    : VelkLanguageAwareUIState(languageOverride, parent), m_store(store) {
  connect(this, &VelkLanguageAwareUIState::languageRevisionChanged, this, &VelkCreditsHeaderPillUIState::changed);
  if (store) {
    for (auto signal : {&VelkCreditsAccountStore::isSignedInChanged, &VelkCreditsAccountStore::profileChanged}) {
      connect(store, signal, this, &VelkCreditsHeaderPillUIState::changed);
    }
  }
}

void VelkCreditsHeaderPillUIState::togglePopover() {
  setPopoverPresented(!m_isPopoverPresented);
}

void VelkCreditsHeaderPillUIState::setPopoverPresented(bool presented) {
  if (presented != m_isPopoverPresented) {
    m_isPopoverPresented = presented;
    Q_EMIT changed();
  }
}

QCoro::Task<void> VelkCreditsHeaderPillUIState::appeared() {
  if (m_store) {
    co_await m_store->refreshIfStale(300);
  }
}

bool VelkCreditsHeaderPillUIState::hasAccount() const {
  return m_store && m_store->isSignedIn() && m_store->profile();
}

QString VelkCreditsHeaderPillUIState::pillLabel() const {
  if (!hasAccount()) {
    return t(QStringLiteral("Credits"), QStringLiteral("Kredi"));
  }
  const VelkCreditAccountProfile &profile = *m_store->profile();
  return VelkCreditsUIFormatter::creditsText(profile.availableMicros, profile.creditUnitMicros, language());
}

QString VelkCreditsHeaderPillUIState::tooltipText() const {
  const QString host = VelkCreditsEndpoints::portalHost();
  if (!hasAccount()) {
    return t(QStringLiteral("Connect your ") + host + QStringLiteral(" shared credits wallet"),
             host + QStringLiteral(" ortak kredi cüzdanınızı bağlayın"));
  }
  const VelkCreditAccountProfile &profile = *m_store->profile();
  QString text = pillLabel() + QStringLiteral(" · ") + profile.email.value_or(host);
  const QList<VelkBudgetWarning> warnings = m_store->budgetWarnings();
  if (!warnings.isEmpty()) {
    text += QStringLiteral(" — ") + warnings.first().message;
  }
  return text;
}

VelkViewTone VelkCreditsHeaderPillUIState::dotTone() const {
  return VelkViewTones::health(m_store ? m_store->healthStatus() : VelkCreditsHealthStatus::disconnected);
}

bool VelkCreditsHeaderPillUIState::showsAttention() const {
  if (!m_store || !m_store->isSignedIn()) {
    return false;
  }
  const bool low = m_store->profile() && m_store->profile()->lowBalance;
  return low || !m_store->budgetWarnings().isEmpty() || m_store->hasWarningOrAlert();
}

VelkViewTone VelkCreditsHeaderPillUIState::attentionTone() const {
  return m_store && m_store->healthStatus() == VelkCreditsHealthStatus::critical ? VelkViewTone::danger
                                                                                   : VelkViewTone::warning;
}

VelkViewTone VelkCreditsHeaderPillUIState::outlineTone() const {
  const VelkCreditsHealthStatus health = m_store ? m_store->healthStatus() : VelkCreditsHealthStatus::disconnected;
  return health == VelkCreditsHealthStatus::critical  ? VelkViewTone::danger
         : health == VelkCreditsHealthStatus::warning ? VelkViewTone::warning
                                                       : VelkViewTone::textMuted;
}

double VelkCreditsHeaderPillUIState::outlineOpacity() const {
  const VelkCreditsHealthStatus health = m_store ? m_store->healthStatus() : VelkCreditsHealthStatus::disconnected;
  return health == VelkCreditsHealthStatus::critical ? 0.65 : health == VelkCreditsHealthStatus::warning ? 0.55 : 1.0;
}

bool VelkCreditsHeaderPillUIState::outlineIsSubtle() const {
  const VelkCreditsHealthStatus health = m_store ? m_store->healthStatus() : VelkCreditsHealthStatus::disconnected;
  return health != VelkCreditsHealthStatus::critical && health != VelkCreditsHealthStatus::warning;
}
