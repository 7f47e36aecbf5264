// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/panels/VelkFloatingPanel.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Computes where a centred panel goes and runs the panel window itself. Mouse events feed one move
// gesture, then go on to QWidget. Escape is handled here and accepted, while other keys go to the
// base class.
constexpr qreal aboveCentre = 40;
constexpr qreal bottomMargin = 24;

}

QPointF velkCenteredPanelOrigin(const QRectF &visibleFrame, const QSizeF &panelSize) {
  const qreal x = visibleFrame.center().x() - panelSize.width() / 2;
  // For a 300-point panel in an 800-point frame from 0 this is min(210, 476) = 210. The bottom
  // limit takes over once the panel is more than 32 points taller than the frame.
  const qreal y = std::min(visibleFrame.center().y() - panelSize.height() / 2 - aboveCentre,
                           visibleFrame.bottom() - bottomMargin - panelSize.height());
  return {x, y};
}

VelkFloatingPanel::VelkFloatingPanel(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void VelkFloatingPanel::setContent(QWidget *content) {
  if (m_content != nullptr) {
    // Deleting the old widget also takes it out of the layout.
    delete m_content;
  }
  m_content = content;
  if (content != nullptr) {
    layout()->addWidget(content);
  }
}

void VelkFloatingPanel::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape) {
    if (onEscapePressed) {
      onEscapePressed();
    }
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void VelkFloatingPanel::mousePressEvent(QMouseEvent *event) {
  m_moveGesture.press(event);
  QWidget::mousePressEvent(event);
}

void VelkFloatingPanel::mouseMoveEvent(QMouseEvent *event) {
  m_moveGesture.move(this, event);
  QWidget::mouseMoveEvent(event);
}

void VelkFloatingPanel::mouseReleaseEvent(QMouseEvent *event) {
  m_moveGesture.cancel();
  QWidget::mouseReleaseEvent(event);
}
