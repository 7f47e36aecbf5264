// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFMarginStepper.h"

#include "app/studio/UDFInspectorTexts.h"
#include "app/studio/UDFPageSetupChoices.h"
#include "app/views/UDFInspectorParts.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

VelkGlassLabelButton *stepButton(const QString &symbol, QWidget *parent) {
  auto *button = new VelkGlassLabelButton(symbol, QString(), parent);
  button->setFocusPolicy(Qt::NoFocus);
  button->setPadding(QMarginsF(Spacing::xSmall, Spacing::hairline, Spacing::xSmall, Spacing::hairline));
  return button;
}

}

UDFMarginStepper::UDFMarginStepper(QWidget *parent)
    : QWidget(parent),
      m_label(UDFInspectorParts::plainLabel(QString(), VelkGlassShapes::designFont(TypeSize::body, QFont::Normal),
                                            VelkGlassTokens::textSecondary(), this)),
      m_shown(UDFInspectorParts::plainLabel(QString(), UDFInspectorParts::monospaced(TypeSize::footnote, QFont::Normal),
                                            VelkGlassTokens::textPrimary(), this)),
      m_up(stepButton(QStringLiteral("chevron.up"), this)), m_down(stepButton(QStringLiteral("chevron.down"), this)) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::small);
  row->addWidget(m_label);
  row->addStretch(1);
  row->addWidget(m_shown);
  auto *stepper = new QHBoxLayout;
  stepper->setSpacing(Spacing::hairline);
  stepper->addWidget(m_down);
  stepper->addWidget(m_up);
  row->addLayout(stepper);
  connect(m_up, &QAbstractButton::clicked, this, [this] { step(true); });
  connect(m_down, &QAbstractButton::clicked, this, [this] { step(false); });
  setValue(0);
}

void UDFMarginStepper::setLabel(const QString &label, const QString &upName, const QString &downName) {
  m_label->setText(label);
  m_up->setAccessibleName(upName);
  m_down->setAccessibleName(downName);
}

void UDFMarginStepper::setValue(double points) {
  m_value = points;
  m_shown->setText(UDFInspectorTexts::marginText(points));
  m_up->setEnabled(UDFPageSetupChoices::canStep(points, true));
  m_down->setEnabled(UDFPageSetupChoices::canStep(points, false));
}

QString UDFMarginStepper::shownValue() const { return m_shown->text(); }

void UDFMarginStepper::step(bool up) {
  if (UDFPageSetupChoices::canStep(m_value, up)) {
    Q_EMIT stepped(UDFPageSetupChoices::steppedMargin(m_value, up));
  }
}
