// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkAppBudgetEditorBlock.h"

#include "kit/aiviews/views/VelkAIViewMetrics.h"
#include "kit/aiviews/views/VelkAIViewParts.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace VelkAIViewParts;
namespace M = VelkAIViewMetrics;

namespace {

QLineEdit *capField(QWidget *parent) {
  auto *field = new QLineEdit(parent);
  velkGlassInputField(field, M::radiusSmall, M::insetSmall, M::gapSmall);
  return field;
}

} // namespace

VelkAppBudgetEditorBlock::VelkAppBudgetEditorBlock(VelkBudgetEditorUIState *state, QWidget *parent)
    : QWidget(parent), m_state(state) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(M::gapMedium);
  m_header = new DisclosureButton(this);
  layout->addWidget(m_header);
  m_panel = new Panel(VelkGlassTokens::surface1(), VelkGlassTokens::borderSubtle(), M::radius, this);
  auto *inner = new QVBoxLayout(m_panel);
  inner->setContentsMargins(M::inset, M::inset, M::inset, M::inset);
  inner->setSpacing(M::gapMedium);
  auto *fields = new QGridLayout;
  fields->setHorizontalSpacing(M::gapMedium);
  fields->setVerticalSpacing(M::gapSmall);
  m_dailyCaption = label({}, typeFont(VelkGlassTokens::TypeSize::small), VelkGlassTokens::textSecondary());
  m_monthlyCaption = label({}, typeFont(VelkGlassTokens::TypeSize::small), VelkGlassTokens::textSecondary());
  m_daily = capField(m_panel);
  m_monthly = capField(m_panel);
  fields->addWidget(m_dailyCaption, 0, 0);
  fields->addWidget(m_monthlyCaption, 0, 1);
  fields->addWidget(m_daily, 1, 0);
  fields->addWidget(m_monthly, 1, 1);
  inner->addLayout(fields);
  m_message = label({}, typeFont(VelkGlassTokens::TypeSize::small), VelkGlassTokens::success(), true);
  inner->addWidget(m_message);
  auto *buttons = new QHBoxLayout;
  buttons->setSpacing(M::gapMedium);
  // No symbol: while a save or removal runs, the turning ring comes before the title.
  m_save = labelButton(QString(), {}, VelkPrimaryButtonStyle{}, m_panel);
  m_remove = button({}, VelkGlassButtonStyle{false}, m_panel);
  buttons->addWidget(m_save);
  buttons->addWidget(m_remove);
  buttons->addStretch(1);
  inner->addLayout(buttons);
  layout->addWidget(m_panel);

  connect(m_header, &DisclosureButton::clicked, this, [this] {
    if (m_state) {
      m_state->toggleExpanded();
    }
  });
  connect(m_daily, &QLineEdit::textEdited, this, [this](const QString &text) {
    if (m_state) {
      m_state->setDailyLimitText(text);
    }
  });
  connect(m_monthly, &QLineEdit::textEdited, this, [this](const QString &text) {
    if (m_state) {
      m_state->setMonthlyLimitText(text);
    }
  });
  connect(m_save, &QAbstractButton::clicked, this, [this] {
    if (m_state) {
      m_state->saveCaps();
    }
  });
  connect(m_remove, &QAbstractButton::clicked, this, [this] {
    if (m_state) {
      m_state->removeCaps();
    }
  });
  if (state) {
    connect(state, &VelkBudgetEditorUIState::changed, this, &VelkAppBudgetEditorBlock::refresh);
  }
  refresh();
}

VelkAppBudgetEditorBlock *VelkAppBudgetEditorBlock::withOwnState(VelkCreditsAccountStore *store, VelkLanguage language,
                                                                 QWidget *parent) {
  auto *state = new VelkBudgetEditorUIState(store, language);
  auto *block = new VelkAppBudgetEditorBlock(state, parent);
  state->setParent(block);
  return block;
}

void VelkAppBudgetEditorBlock::refresh() {
  if (!m_state) {
    return;
  }
  m_header->set(m_state->title(), m_state->isExpanded(), typeFont(VelkGlassTokens::TypeSize::body, QFont::DemiBold),
                VelkGlassTokens::textPrimary(), m_state->headerAction());
  m_panel->setVisible(m_state->isExpanded());
  m_dailyCaption->setText(m_state->dailyCaption());
  m_monthlyCaption->setText(m_state->monthlyCaption());
  for (QLineEdit *field : {m_daily, m_monthly}) {
    field->setPlaceholderText(m_state->placeholder());
  }
  showText(m_daily, m_state->dailyLimitText());
  showText(m_monthly, m_state->monthlyLimitText());
  const std::optional<VelkBudgetEditorUIState::Message> message = m_state->message();
  m_message->setVisible(message.has_value());
  if (message) {
    m_message->setText(message->text);
    setLabelColor(m_message, color(message->tone, QColor()));
  }
  m_save->setText(m_state->saveTitle());
  m_save->setBusy(m_state->isBusy());
  m_save->setEnabled(!m_state->isBusy());
  m_remove->setText(m_state->removeTitle());
  m_remove->setVisible(m_state->showsRemoveButton());
  m_remove->setEnabled(!m_state->isBusy());
}
