// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFStepperRow.h"

#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {
VelkGlassButton *signButton(const QString &sign, QWidget *parent) {
  auto *button = new VelkGlassButton(sign, VelkGlassButtonStyle{false}, parent);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}
}

UDFStepperRow::UDFStepperRow(int minimum, int maximum, QWidget *parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum), m_value(minimum), m_title(new QLabel(this)),
      m_decrement(signButton(QStringLiteral("−"), this)), m_increment(signButton(QStringLiteral("+"), this)) {
  m_title->setTextFormat(Qt::PlainText);
  m_title->setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::callout, QFont::Normal));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(VelkGlassTokens::Spacing::xxSmall);
  row->addWidget(m_title, 1);
  row->addWidget(m_decrement);
  row->addWidget(m_increment);
  connect(m_decrement, &QAbstractButton::clicked, this, [this] {
    if (m_value > m_minimum) {
      Q_EMIT stepped(m_value - 1);
    }
  });
  connect(m_increment, &QAbstractButton::clicked, this, [this] {
    if (m_value < m_maximum) {
      Q_EMIT stepped(m_value + 1);
    }
  });
}

void UDFStepperRow::showValue(const QString &title, int value) {
  m_value = std::clamp(value, m_minimum, m_maximum);
  m_title->setText(title);
  m_decrement->setEnabled(m_value > m_minimum);
  m_increment->setEnabled(m_value < m_maximum);
}
