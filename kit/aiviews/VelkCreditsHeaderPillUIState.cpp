// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkCreditsHeaderPillUIState.h"

#include "kit/credits/VelkCreditsAccountStore.h"
#include "kit/credits/VelkCreditsEndpoints.h"

// Feeds a header pill and its popover flag. Label and hover text depend on showsAccount(), while
// the outline, its opacity and the attention colour all derive from health(), so they agree on the
// account's state. Of the store's signals only sign-in and profile changes are followed; each
// leads to `changed`, as do a language change and a popover change.
VelkCreditsHeaderPillUIState::VelkCreditsHeaderPillUIState(VelkCreditsAccountStore *store,
                                                           std::optional<VelkLanguage> languageOverride, QObject *parent)
    : VelkCreditsAccountUIState(store, {&VelkCreditsAccountStore::isSignedInChanged, &VelkCreditsAccountStore::profileChanged},
                                languageOverride, parent) {}

void VelkCreditsHeaderPillUIState::togglePopover() { setPopoverPresented(!m_isPopoverPresented); }

void VelkCreditsHeaderPillUIState::setPopoverPresented(bool presented) {
  // Only a real change emits, so a view that writes its own open state back in answer to `changed`
  // does not start a loop.
  if (presented != m_isPopoverPresented) {
    m_isPopoverPresented = presented;
    Q_EMIT changed();
  }
}

QString VelkCreditsHeaderPillUIState::pillLabel() const {
  return showsAccount() ? creditsText() : t(QStringLiteral("Credits"), QStringLiteral("Kredi"));
}

QString VelkCreditsHeaderPillUIState::tooltipText() const {
  const QString host = VelkCreditsEndpoints::portalHost();
  if (!showsAccount()) {
    return t(QStringLiteral("Connect your ") + host + QStringLiteral(" shared credits wallet"),
             host + QStringLiteral(" ortak kredi cüzdanınızı bağlayın"));
  }
  // The early return above has settled that both the store and its profile exist, which the
  // dereference relies on.
  const VelkCreditAccountProfile &profile = *store()->profile();
  QString text = pillLabel() + QStringLiteral(" · ") + profile.email.value_or(host);
  const QList<VelkBudgetWarning> warnings = store()->budgetWarnings();
  if (!warnings.isEmpty()) {
    // Only the first warning is added, keeping the hover text to one line of the form "12.5 cr ·
    // address — message".
    text += QStringLiteral(" — ") + warnings.first().message;
  }
  return text;
}

bool VelkCreditsHeaderPillUIState::showsAttention() const {
  // Signed out, no mark is shown whatever the store still holds. Signed in, the profile is needed
  // only for the low balance; budget warnings and alerts count even before it has loaded.
  if (!store() || !store()->isSignedIn()) {
    return false;
  }
  const bool low = store()->profile() && store()->profile()->lowBalance;
  return low || !store()->budgetWarnings().isEmpty() || store()->hasWarningOrAlert();
}

VelkCreditsHealthStatus VelkCreditsHeaderPillUIState::health() const {
  return store() ? store()->healthStatus() : VelkCreditsHealthStatus::disconnected;
}

VelkViewTone VelkCreditsHeaderPillUIState::attentionTone() const {
  // Everything short of critical is a warning here, so a low balance on an account whose health is
  // otherwise fine still gets the warning colour.
  return health() == VelkCreditsHealthStatus::critical ? VelkViewTone::danger : VelkViewTone::warning;
}

VelkViewTone VelkCreditsHeaderPillUIState::outlineTone() const {
  return outlineIsSubtle() ? VelkViewTone::textMuted : VelkViewTones::health(health());
}

double VelkCreditsHeaderPillUIState::outlineOpacity() const {
  const VelkCreditsHealthStatus status = health();
  // The two strengths belong to the tones outlineTone() takes from the health; every other status
  // has the muted border at full opacity. This split must match outlineIsSubtle().
  return status == VelkCreditsHealthStatus::critical ? 0.65 : status == VelkCreditsHealthStatus::warning ? 0.55 : 1.0;
}

bool VelkCreditsHeaderPillUIState::outlineIsSubtle() const {
  const VelkCreditsHealthStatus status = health();
  return status != VelkCreditsHealthStatus::critical && status != VelkCreditsHealthStatus::warning;
}
