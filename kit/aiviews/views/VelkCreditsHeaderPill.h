// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/aiviews/VelkCreditsHeaderPillUIState.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QFrame;
class VelkCreditsWalletPopover;

// The credits capsule of a header: health dot, balance, attention mark; a click opens the
// wallet in a popup under it, made afresh each time and kept on the pill's screen.
class VelkCreditsHeaderPill final : public QWidget {
  Q_OBJECT
public:
  VelkCreditsHeaderPill(VelkCreditsHeaderPillUIState *state, QColor accent, QWidget *parent = nullptr);
  ~VelkCreditsHeaderPill() override;
  VelkCreditsHeaderPillUIState *state() const { return m_state; }
  VelkCreditsWalletPopover *popover() const;
  QSize sizeHint() const override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void follow();
  void placePopup();
  void popupHidden();

  QPointer<VelkCreditsHeaderPillUIState> m_state;
  QColor m_accent;
  QPointer<QFrame> m_popup;
};
