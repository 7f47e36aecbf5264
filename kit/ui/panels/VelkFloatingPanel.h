// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/titlebar/VelkWindowMoveGesture.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

// Where a centred panel goes within a screen's available area (y downwards): centred
// across, 40 points above the middle, yet never closer than 24 points to the bottom.
QPointF velkCenteredPanelOrigin(const QRectF &visibleFrame, const QSizeF &panelSize);

// A borderless window that floats above the application's windows and hosts one content
// widget. Escape calls `onEscapePressed`; a press on its empty background moves it.
class VelkFloatingPanel final : public QWidget {
  Q_OBJECT

public:
  explicit VelkFloatingPanel(QWidget *parent = nullptr);

  std::function<void()> onEscapePressed;

  // Replaces the previous content, which is deleted.
  void setContent(QWidget *content);
  QWidget *content() const { return m_content; }

protected:
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

private:
  QWidget *m_content = nullptr;
  VelkWindowMoveGesture m_moveGesture;
};
