// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/quickactions/VelkSuiteQuickAction.h"

#include <QAbstractButton>

// A capsule with a symbol and a title in the chip's tint; an emphasized chip is filled more
// strongly and writes in white. The tooltip is the chip's help text.
class VelkSuiteQuickActionChip final : public QAbstractButton {
  Q_OBJECT
public:
  VelkSuiteQuickActionChip(VelkSuiteQuickAction action, bool compact, QWidget *parent = nullptr);

  const VelkSuiteQuickAction &action() const { return m_action; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The fill and border opacities of the chip's capsule.
  qreal fillOpacity() const { return m_action.emphasized ? 0.3 : 0.14; }
  qreal borderOpacity() const { return m_action.emphasized ? 0.65 : 0.32; }
  QColor contentColor() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  qreal symbolSize() const;

  VelkSuiteQuickAction m_action;
  bool m_compact;
};
