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
#include "kit/aiviews/views/VelkKeptFocus.h"
#include "kit/aiviews/views/VelkMiddleElidedLabel.h"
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
namespace T = VelkGlassTokens;

VelkCreditsWalletPopover::VelkCreditsWalletPopover(VelkCreditsWalletPopoverUIState *state, QColor accent, QWidget *parent)
    : QWidget(parent), m_state(state), m_accent(std::move(accent)), m_column(new HeightKeepingColumn(this)) {
  setFixedWidth(M::popoverWidth);
  m_column->setContentsMargins(M::insetPopover, M::insetPopover, M::insetPopover, M::insetPopover);
  m_column->setSpacing(M::gapLarge);
  if (state) {
    connect(state, &VelkCreditsWalletPopoverUIState::changed, this, &VelkCreditsWalletPopover::rebuild);
  }
  rebuild();
}

void VelkCreditsWalletPopover::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGroundBackground::paint(painter, rect(), VelkProductPalette::deepIndigo);
}

void VelkCreditsWalletPopover::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (m_state) {
    m_state->appeared();
  }
}

void VelkCreditsWalletPopover::rebuild() {
  const VelkKeptFocus focus = VelkKeptFocus::take(*this, {m_auth, m_editor});
  park(this, {m_auth, m_editor});
  clear(m_column);
  if (!m_state) {
    discard(m_auth);
    discard(m_editor);
    return;
  }
  m_column->addLayout(header());
  if (m_state->showsAccount()) {
    buildAccount();
  } else {
    buildInvitation();
  }
  if (const std::optional<QString> error = m_state->errorText()) {
    m_column->addWidget(errorRow(*error, M::insetSmall, T::TypeSize::small));
  }
  showItems(m_column);
  focus.giveBack();
  adjustSize();
}

QLayout *VelkCreditsWalletPopover::header() {
  VelkCreditsWalletPopoverUIState *state = m_state;
  auto *header = new QHBoxLayout;
  header->setSpacing(M::gapMedium);
  header->addWidget(new VelkDotView(color(state->healthTone(), m_accent), M::dot));
  header->addWidget(label(state->title(), typeFont(M::typeCardTitle, QFont::Bold), T::textPrimary()));
  header->addStretch(1);
  auto *refresh = labelButton(QStringLiteral("arrow.clockwise"), QString(), VelkGlassButtonStyle{false});
  refresh->setObjectName(QStringLiteral("refreshIcon"));
  refresh->setToolTip(state->refreshTitle());
  refresh->setAccessibleName(state->refreshTitle());
  refresh->setBusy(state->isRefreshing());
  refresh->setEnabled(!state->isRefreshing());
  connect(refresh, &QAbstractButton::clicked, state, [state] { state->refresh(); });
  header->addWidget(refresh);
  return header;
}

void VelkCreditsWalletPopover::buildAccount() {
  VelkCreditsWalletPopoverUIState *state = m_state;
  VelkCreditsAccountStore *store = state->store();
  auto *balance = new Panel(T::surface1(), T::borderSubtle(), M::radius);
  auto *rows = new QVBoxLayout(balance);
  rows->setContentsMargins(M::inset, M::inset, M::inset, M::inset);
  rows->setSpacing(M::gapSmall);
  rows->addLayout(balanceLine(*state, M::typeBalanceLarge, T::TypeSize::body));
  auto *details = new QHBoxLayout;
  details->setSpacing(M::gap);
  if (const std::optional<QString> email = state->email()) {
    auto *mail = new VelkMiddleElidedLabel(*email);
    mail->setObjectName(QStringLiteral("email"));
    mail->setFont(typeFont(T::TypeSize::body));
    setLabelColor(mail, T::textSecondary());
    details->addWidget(mail); // its full width when there is room, shortened when not
  }
  if (const std::optional<QString> held = state->heldText()) {
    details->addWidget(label(*held, typeFont(T::TypeSize::footnote), T::textMuted()));
  }
  details->addStretch(1);
  rows->addLayout(details);
  m_column->addWidget(balance);
  auto *summary = new VelkAppBudgetSummaryBlock;
  summary->setModel(VelkBudgetSummaryModel::make(store->currentAppName(), store->currentAppBudget(), store->budgetWarnings(),
                                                 state->language()));
  m_column->addWidget(summary);
  m_column->addWidget(divider());
  if (!m_editor) {
    m_editor = VelkAppBudgetEditorBlock::withOwnState(store, state->language(), this);
  }
  showKept(m_column, m_editor, state->language());
  m_column->addWidget(divider());
  m_column->addWidget(links(true));
  showAuthBlock(true);
}

void VelkCreditsWalletPopover::buildInvitation() {
  discard(m_editor);
  m_column->addWidget(label(m_state->introText(), typeFont(T::TypeSize::body), T::textSecondary(), true));
  showAuthBlock(false);
  m_column->addWidget(divider());
  m_column->addWidget(links(false));
}

QWidget *VelkCreditsWalletPopover::links(bool signedIn) {
  VelkCreditsWalletPopoverUIState *state = m_state;
  auto *holder = new QWidget;
  auto *flow = new VelkFlowLayout(M::flow, M::flow, holder);
  auto *topUp = button(state->topUpTitle(), signedIn ? VelkGlassButton::Style(VelkPrimaryButtonStyle{})
                                                     : VelkGlassButton::Style(VelkGlassButtonStyle{false}));
  connect(topUp, &QAbstractButton::clicked, state, &VelkCreditsWalletPopoverUIState::openTopUpPage);
  auto *portal = button(state->portalTitle(), VelkGlassButtonStyle{false});
  connect(portal, &QAbstractButton::clicked, state, &VelkCreditsWalletPopoverUIState::openBudgetsPage);
  flow->addWidget(topUp);
  flow->addWidget(portal);
  if (signedIn) {
    auto *again = button(state->refreshTitle(), VelkGlassButtonStyle{false});
    again->setObjectName(QStringLiteral("refresh"));
    again->setEnabled(!state->isRefreshing());
    connect(again, &QAbstractButton::clicked, state, [state] { state->refresh(); });
    auto *signOut = button(state->signOutTitle(), VelkGlassButtonStyle{false});
    signOut->setObjectName(QStringLiteral("signOut"));
    connect(signOut, &QAbstractButton::clicked, state, [state] { state->signOut(); });
    flow->addWidget(again);
    flow->addWidget(signOut);
  }
  return holder;
}

void VelkCreditsWalletPopover::showAuthBlock(bool signedIn) {
  if (m_auth && m_authSignedIn != signedIn) {
    discard(m_auth);
  }
  if (!m_auth) {
    m_auth = VelkCreditsAuthBlock::withOwnState(m_state->store(), m_state->language(), m_accent, this);
    m_authSignedIn = signedIn;
  }
  showKept(m_column, m_auth, m_state->language());
}
