// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/VelkBudgetEditorUIState.h"

#include "kit/Localization/VelkLocalizationStore.h"
#include "kit/aiviews/VelkCreditsUIFormatter.h"
#include "kit/credits/VelkCreditsAccountStore.h"

// Holds the state behind an editor of daily and monthly spending caps and sends the edits to the
// credits store. Typed text stays as raw strings until saveCaps parses both; toggleExpanded
// refills them from the store's current budget through hydrate. Store signals about saving and the
// profile are passed on as changed, so a view has one signal to follow and then reads the getters
// again. The store is held weakly and may be null, so each use checks it first.
VelkBudgetEditorUIState::VelkBudgetEditorUIState(VelkCreditsAccountStore *store, VelkLanguage language, QObject *parent)
    : QObject(parent), m_store(store), m_language(language) {
  if (store) {
    connect(store, &VelkCreditsAccountStore::isSavingBudgetChanged, this, &VelkBudgetEditorUIState::announce);
    connect(store, &VelkCreditsAccountStore::profileChanged, this, &VelkBudgetEditorUIState::announce);
  }
}

// Picks between the English and Turkish text using the editor's own language on every call, so
// titles and captions follow setLanguage without being stored.
QString VelkBudgetEditorUIState::t(const char16_t *en, const char16_t *tr) const {
  return velkText(QString::fromUtf16(en), QString::fromUtf16(tr), m_language);
}

void VelkBudgetEditorUIState::setLanguage(VelkLanguage language) {
  if (language == m_language) {
    return;
  }
  m_language = language;
  announce();
}

void VelkBudgetEditorUIState::setDailyLimitText(const QString &text) {
  m_dailyLimitText = text;
  announce();
}

void VelkBudgetEditorUIState::setMonthlyLimitText(const QString &text) {
  m_monthlyLimitText = text;
  announce();
}

// An absent budget is handled like a budget with neither cap set: both fields get the text the
// formatter gives for no number. Whatever the user had typed is overwritten.
void VelkBudgetEditorUIState::hydrate(const std::optional<VelkAppBudgetStatus> &budget) {
  m_dailyLimitText = VelkCreditsUIFormatter::editableNumberText(budget ? budget->dailyLimitCredits : std::nullopt);
  m_monthlyLimitText = VelkCreditsUIFormatter::editableNumberText(budget ? budget->monthlyLimitCredits : std::nullopt);
  m_validationError.reset();
  announce();
}

void VelkBudgetEditorUIState::toggleExpanded() {
  if (!m_isExpanded) {
    // Refilling happens only on opening, while the flag is still false, so unsaved text is
    // discarded at the next opening rather than on closing. The changed signal from hydrate
    // therefore goes out before the editor counts as expanded, and a second one follows the flip.
    hydrate(m_store ? m_store->currentAppBudget() : std::nullopt);
    m_savedNotice.reset();
  }
  m_isExpanded = !m_isExpanded;
  announce();
}

QCoro::Task<void> VelkBudgetEditorUIState::saveCaps() {
  m_validationError.reset();
  m_savedNotice.reset();
  const VelkLimitInput daily = VelkCreditsUIFormatter::parseLimitInput(m_dailyLimitText);
  const VelkLimitInput monthly = VelkCreditsUIFormatter::parseLimitInput(m_monthlyLimitText);
  // Both caps must parse before either is sent, so one unreadable field also holds back the other.
  if (!daily.valid || !monthly.valid) {
    m_validationError = t(u"Enter valid non-negative numbers (or leave blank for unlimited).",
                          u"Geçerli, negatif olmayan sayılar girin (limitsiz için boş bırakın).");
    announce();
    co_return;
  }
  // Announced before the request so that messages from an earlier attempt disappear while this one
  // runs.
  announce();
  if (!m_store) {
    co_return;
  }
  // The editor can be destroyed while the save is suspended. After the await, members may be
  // touched only once this guard is known to be non-null. A failed save leaves the typed texts as
  // they are, ready for another try.
  QPointer<VelkBudgetEditorUIState> self(this);
  QCoro::Task<bool> saving = m_store->saveAppBudget(std::nullopt, daily.value, monthly.value, std::nullopt);
  const bool saved = co_await saving;
  if (self && saved) {
    m_savedNotice = t(u"App limits updated.", u"Uygulama limitleri güncellendi.");
    announce();
  }
}

QCoro::Task<void> VelkBudgetEditorUIState::removeCaps() {
  if (!m_store) {
    co_return;
  }
  QPointer<VelkBudgetEditorUIState> self(this);
  QCoro::Task<bool> removing = m_store->deleteAppBudget(std::nullopt);
  const bool removed = co_await removing;
  // The fields are emptied only after the store confirms the removal; on failure the typed caps
  // stay. The guard comes first in the condition for the same reason as in saveCaps.
  if (self && removed) {
    m_dailyLimitText.clear();
    m_monthlyLimitText.clear();
    m_validationError.reset();
    m_savedNotice = t(u"Caps removed.", u"Limitler kaldırıldı.");
    announce();
  }
}

std::optional<VelkBudgetEditorUIState::Message> VelkBudgetEditorUIState::message() const {
  if (m_validationError) {
    return Message{*m_validationError, VelkViewTone::danger};
  }
  if (m_savedNotice) {
    return Message{*m_savedNotice, VelkViewTone::success};
  }
  return std::nullopt;
}

bool VelkBudgetEditorUIState::showsRemoveButton() const {
  const std::optional<VelkAppBudgetStatus> budget = m_store ? m_store->currentAppBudget() : std::nullopt;
  return budget && budget->hasAnyLimit();
}

bool VelkBudgetEditorUIState::isBusy() const { return m_store && m_store->isSavingBudget(); }

QString VelkBudgetEditorUIState::title() const { return t(u"App Spending Caps", u"Uygulama Harcama Limitleri"); }
QString VelkBudgetEditorUIState::headerAction() const { return m_isExpanded ? t(u"Hide", u"Gizle") : t(u"Edit", u"Düzenle"); }
QString VelkBudgetEditorUIState::dailyCaption() const { return t(u"Daily Cap (cr)", u"Günlük Limit (kr)"); }
QString VelkBudgetEditorUIState::monthlyCaption() const { return t(u"Monthly Cap (cr)", u"Aylık Limit (kr)"); }
QString VelkBudgetEditorUIState::placeholder() const { return t(u"Unlimited", u"Limitsiz"); }
QString VelkBudgetEditorUIState::saveTitle() const { return t(u"Save Caps", u"Limitleri Kaydet"); }
QString VelkBudgetEditorUIState::removeTitle() const { return t(u"Clear", u"Kaldır"); }
