// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkCreditsHeaderPillUIState.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QFrame;
class VelkCreditsWalletPopover;

// The credits capsule of a header: health dot, balance, attention mark; a click opens the
// wallet in a popup under it, made afresh each time.
class VelkCreditsHeaderPill final : public QWidget {
  Q_OBJECT
public:
  VelkCreditsHeaderPill(VelkCreditsHeaderPillUIState *state, QColor accent, QWidget *parent = nullptr);
  VelkCreditsHeaderPillUIState *state() const { return m_state; }
  VelkCreditsWalletPopover *popover() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void follow();

  QPointer<VelkCreditsHeaderPillUIState> m_state;
  QColor m_accent;
  QPointer<QFrame> m_popup;
};
