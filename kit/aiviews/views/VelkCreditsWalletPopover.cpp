// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkCreditsWalletPopover.h"

#include "kit/aiviews/VelkBudgetEditorUIState.h"
#include "kit/aiviews/VelkBudgetSummaryModel.h"
#include "kit/aiviews/VelkCreditsAuthUIState.h"
#include "kit/aiviews/views/VelkAIViewMetrics.h"
#include "kit/aiviews/views/VelkAIViewParts.h"
#include "kit/aiviews/views/VelkAppBudgetEditorBlock.h"
#include "kit/aiviews/views/VelkAppBudgetSummaryBlock.h"
#include "kit/aiviews/views/VelkCreditsAuthBlock.h"
#include "kit/ui/glass/VelkDotView.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/layout/VelkFlowLayout.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace VelkAIViewParts;
namespace M = VelkAIViewMetrics;

namespace {

QWidget *divider() {
  auto *line = new Panel(VelkGlassTokens::borderSubtle(), QColor(), 0);
  line->setFixedHeight(1);
  return line;
}

} // namespace

VelkCreditsWalletPopover::VelkCreditsWalletPopover(VelkCreditsWalletPopoverUIState *state, QColor accent, QWidget *parent)
    : QWidget(parent), m_state(state), m_accent(std::move(accent)) {
  setFixedWidth(M::popoverWidth);
  auto *layout = new HeightKeepingColumn(this);
  layout->setContentsMargins(M::insetPopover, M::insetPopover, M::insetPopover, M::insetPopover);
  layout->setSpacing(M::gapLarge);
  m_top = new QVBoxLayout;
  m_top->setSpacing(M::gapLarge);
  m_bottom = new QVBoxLayout;
  m_bottom->setSpacing(M::gapLarge);
  VelkCreditsAccountStore *store = state ? state->store() : nullptr;
  const VelkLanguage language = state ? state->language() : VelkLanguage::current();
  m_summary = new VelkAppBudgetSummaryBlock(this);
  m_editor = new VelkAppBudgetEditorBlock(new VelkBudgetEditorUIState(store, language, this), this);
  m_auth = new VelkCreditsAuthBlock(new VelkCreditsAuthUIState(store, language, this), m_accent, this);
  layout->addLayout(m_top);
  layout->addWidget(m_summary);
  layout->addWidget(m_editor);
  layout->addLayout(m_bottom);
  layout->addWidget(m_auth);
  if (state) {
    connect(state, &VelkCreditsWalletPopoverUIState::changed, this, &VelkCreditsWalletPopover::rebuild);
  }
  rebuild();
}

void VelkCreditsWalletPopover::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGroundBackground::paint(painter, rect(), VelkProductPalette::deepIndigo);
}

void VelkCreditsWalletPopover::rebuild() {
  clear(m_top);
  clear(m_bottom);
  if (!m_state) {
    return;
  }
  VelkCreditsWalletPopoverUIState *state = m_state;
  VelkCreditsAccountStore *store = state->store();
  const bool account = state->showsAccount();
  m_auth->state()->setLanguage(state->language());
  m_editor->state()->setLanguage(state->language());

  auto *header = new QHBoxLayout;
  header->setSpacing(M::gapMedium);
  header->addWidget(new VelkDotView(color(state->healthTone(), m_accent), M::dot));
  header->addWidget(label(state->title(), typeFont(M::typeCardTitle, QFont::Bold), VelkGlassTokens::textPrimary()));
  header->addStretch(1);
  auto *refresh = button(state->refreshTitle(), VelkGlassButtonStyle{false});
  refresh->setToolTip(state->refreshTitle());
  refresh->setEnabled(!state->isRefreshing());
  connect(refresh, &QAbstractButton::clicked, state, [state] { state->refresh(); });
  header->addWidget(refresh);
  m_top->addLayout(header);

  const auto links = [this, state](bool primary, QVBoxLayout *into, bool withAccountButtons) {
    auto *holder = new QWidget(this);
    auto *flow = new VelkFlowLayout(M::flow, M::flow, holder);
    auto *topUp = button(state->topUpTitle(), primary ? VelkGlassButton::Style(VelkPrimaryButtonStyle{})
                                                      : VelkGlassButton::Style(VelkGlassButtonStyle{false}));
    connect(topUp, &QAbstractButton::clicked, state, &VelkCreditsWalletPopoverUIState::openTopUpPage);
    auto *portal = button(state->portalTitle(), VelkGlassButtonStyle{false});
    connect(portal, &QAbstractButton::clicked, state, &VelkCreditsWalletPopoverUIState::openBudgetsPage);
    flow->addWidget(topUp);
    flow->addWidget(portal);
    if (withAccountButtons) {
      auto *again = button(state->refreshTitle(), VelkGlassButtonStyle{false});
      again->setEnabled(!state->isRefreshing());
      connect(again, &QAbstractButton::clicked, state, [state] { state->refresh(); });
      auto *signOut = button(state->signOutTitle(), VelkGlassButtonStyle{false});
      signOut->setObjectName(QStringLiteral("signOut"));
      connect(signOut, &QAbstractButton::clicked, state, [state] { state->signOut(); });
      flow->addWidget(again);
      flow->addWidget(signOut);
    }
    into->addWidget(holder);
  };

  m_summary->setVisible(account);
  m_editor->setVisible(account);
  if (account) {
    auto *balance = new Panel(VelkGlassTokens::surface1(), VelkGlassTokens::borderSubtle(), M::radius);
    auto *rows = new QVBoxLayout(balance);
    rows->setContentsMargins(M::inset, M::inset, M::inset, M::inset);
    rows->setSpacing(M::gapSmall);
    rows->addLayout(balanceLine(*state, M::typeBalanceLarge, VelkGlassTokens::TypeSize::body));
    auto *details = new QHBoxLayout;
    details->setSpacing(M::gap);
    if (const std::optional<QString> email = state->email()) {
      QLabel *mail = label(*email, typeFont(VelkGlassTokens::TypeSize::body), VelkGlassTokens::textSecondary());
      mail->setObjectName(QStringLiteral("email"));
      details->addWidget(mail, 1);
    }
    if (const std::optional<QString> held = state->heldText()) {
      details->addWidget(label(*held, typeFont(VelkGlassTokens::TypeSize::footnote), VelkGlassTokens::textMuted()));
    }
    details->addStretch(1);
    rows->addLayout(details);
    m_top->addWidget(balance);
    m_summary->setModel(VelkBudgetSummaryModel::make(store->currentAppName(), store->currentAppBudget(), store->budgetWarnings(),
                                                     state->language()));
    m_bottom->addWidget(divider());
    links(true, m_bottom, true);
  } else {
    m_top->addWidget(
        label(state->introText(), typeFont(VelkGlassTokens::TypeSize::body), VelkGlassTokens::textSecondary(), true));
    m_bottom->addWidget(divider());
    links(false, m_bottom, false);
  }
  if (const std::optional<QString> error = state->errorText()) {
    m_bottom->addWidget(errorRow(*error, M::insetSmall, VelkGlassTokens::TypeSize::small));
  }
  adjustSize();
}
