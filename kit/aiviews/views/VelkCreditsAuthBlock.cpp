// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkCreditsAuthBlock.h"

#include "kit/aiviews/views/VelkAIViewMetrics.h"
#include "kit/aiviews/views/VelkAIViewParts.h"
#include "kit/ui/glass/VelkActivityIndicator.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/layout/VelkFlowLayout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace VelkAIViewParts;
namespace M = VelkAIViewMetrics;

VelkCreditsAuthBlock::VelkCreditsAuthBlock(VelkCreditsAuthUIState *state, QColor accent, QWidget *parent)
    : QWidget(parent), m_state(state), m_accent(std::move(accent)), m_layout(new QVBoxLayout(this)), m_choices(new QVBoxLayout) {
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(M::gapMedium);
  m_choices->setSpacing(M::gapMedium);
  m_layout->addLayout(m_choices);
  // The connection-code row lives as long as the block: rebuilding must not take the field's
  // text or focus away while the user types.
  m_entry = new QWidget(this);
  auto *entry = new QHBoxLayout(m_entry);
  entry->setContentsMargins(0, 0, 0, 0);
  entry->setSpacing(M::gap);
  m_token = new QLineEdit(m_entry);
  m_token->setEchoMode(QLineEdit::Password);
  velkGlassInputField(m_token, M::radiusSmall, M::insetSmall, M::gap);
  entry->addWidget(m_token, 1);
  m_layout->addWidget(m_entry);
  if (state) {
    state->setClipboard([](const QString &text) {
      QGuiApplication::clipboard()->clear();
      QGuiApplication::clipboard()->setText(text);
    });
    connect(m_token, &QLineEdit::textEdited, state, &VelkCreditsAuthUIState::setManualTokenInput);
    connect(state, &VelkCreditsAuthUIState::changed, this, &VelkCreditsAuthBlock::rebuild);
  }
  rebuild();
}

VelkCreditsAuthBlock *VelkCreditsAuthBlock::withOwnState(VelkCreditsAccountStore *store, VelkLanguage language, QColor accent,
                                                         QWidget *parent) {
  auto *state = new VelkCreditsAuthUIState(store, language);
  auto *block = new VelkCreditsAuthBlock(state, std::move(accent), parent);
  state->setParent(block);
  return block;
}

void VelkCreditsAuthBlock::rebuild() {
  clear(m_choices);
  if (!m_state) {
    return;
  }
  VelkCreditsAuthUIState *state = m_state;
  const QFont small = typeFont(VelkGlassTokens::TypeSize::small, QFont::Medium);
  if (state->isSignedIn()) {
    auto *toggle = new DisclosureButton(this);
    toggle->set(state->switchAccountTitle(), state->showReconnectOptions(), small, VelkGlassTokens::textSecondary());
    connect(toggle, &DisclosureButton::clicked, state, &VelkCreditsAuthUIState::toggleReconnectOptions);
    m_choices->addWidget(toggle);
  }
  const bool choices = state->showsChoices();
  m_entry->setVisible(choices && state->showsManualEntry());
  if (!choices) {
    return;
  }
  auto *browser = labelButton(QStringLiteral("safari"), state->browserTitle(), VelkPrimaryButtonStyle{}, this);
  browser->setObjectName(QStringLiteral("browserSignIn"));
  browser->setBusy(state->browserShowsSpinner());
  browser->setEnabled(state->browserButtonEnabled());
  connect(browser, &QAbstractButton::clicked, state, &VelkCreditsAuthUIState::startBrowserSignIn);
  m_choices->addWidget(browser, 0, Qt::AlignLeft);
  if (const std::optional<QString> status = state->statusText()) {
    auto *row = new QHBoxLayout;
    row->setSpacing(M::gapMedium);
    auto *waiting = new VelkActivityIndicator(VelkGlassTokens::textSecondary(), M::symbolLarge, this);
    waiting->setObjectName(QStringLiteral("signInWaiting"));
    row->addWidget(waiting);
    row->addWidget(label(*status, typeFont(VelkGlassTokens::TypeSize::small), VelkGlassTokens::textSecondary(), true), 1);
    if (state->reopenURL()) {
      auto *reopen = button(state->reopenTitle(), VelkGlassButtonStyle{false}, this);
      connect(reopen, &QAbstractButton::clicked, state, &VelkCreditsAuthUIState::reopenBrowser);
      row->addWidget(reopen);
    }
    auto *cancel = button(state->cancelTitle(), VelkGlassButtonStyle{false}, this);
    connect(cancel, &QAbstractButton::clicked, state, &VelkCreditsAuthUIState::cancelSignIn);
    row->addWidget(cancel);
    m_choices->addLayout(row);
  }
  if (const std::optional<QString> code = state->deviceCode()) {
    auto *row = new QHBoxLayout;
    row->setSpacing(M::gapMedium);
    QLabel *codeLabel = chip(*code, m_accent, 0.0, VelkGlassTokens::TypeSize::subtitle);
    codeLabel->setObjectName(QStringLiteral("deviceCode"));
    row->addWidget(codeLabel);
    auto *copy = button(state->copyTitle(), VelkGlassButtonStyle{false}, this);
    connect(copy, &QAbstractButton::clicked, state, &VelkCreditsAuthUIState::copyDeviceCode);
    row->addWidget(copy);
    if (state->verificationURL()) {
      auto *open = button(state->openTitle(), VelkGlassButtonStyle{false}, this);
      connect(open, &QAbstractButton::clicked, state, &VelkCreditsAuthUIState::openVerificationPage);
      row->addWidget(open);
    }
    row->addStretch(1);
    m_choices->addLayout(row);
  }
  auto *others = new DisclosureButton(this);
  others->set(state->otherOptionsTitle(), state->showOtherOptions(), small, VelkGlassTokens::textSecondary());
  connect(others, &DisclosureButton::clicked, state, &VelkCreditsAuthUIState::toggleOtherOptions);
  m_choices->addWidget(others);
  if (state->showOtherOptions()) {
    auto *holder = new QWidget(this);
    auto *flow = new VelkFlowLayout(M::flow, M::flow, holder);
    auto *device = labelButton(QStringLiteral("qrcode"), state->deviceTitle(), VelkGlassButtonStyle{false}, holder);
    device->setEnabled(state->deviceButtonEnabled());
    connect(device, &QAbstractButton::clicked, state, &VelkCreditsAuthUIState::startDeviceSignIn);
    auto *manual = labelButton(QStringLiteral("key.fill"), state->connectionCodeTitle(),
                               VelkGlassButtonStyle{state->showManualToken()}, holder);
    connect(manual, &QAbstractButton::clicked, state, &VelkCreditsAuthUIState::toggleManualToken);
    flow->addWidget(device);
    flow->addWidget(manual);
    m_choices->addWidget(holder);
  }
  m_token->setPlaceholderText(state->placeholder());
  if (m_token->text() != state->manualTokenInput()) {
    const QSignalBlocker quiet(m_token);
    m_token->setText(state->manualTokenInput());
  }
  // The save button is rebuilt with the row's state; the field itself stays.
  auto *entry = static_cast<QHBoxLayout *>(m_entry->layout());
  while (entry->count() > 1) {
    QLayoutItem *item = entry->takeAt(1);
    item->widget()->hide();
    item->widget()->deleteLater(); // it may be the button whose click led here
    delete item;
  }
  auto *save = button(state->saveTitle(), VelkPrimaryButtonStyle{}, m_entry);
  save->setEnabled(state->saveEnabled());
  connect(save, &QAbstractButton::clicked, state, [state] { state->saveManualToken(); });
  entry->addWidget(save);
}
