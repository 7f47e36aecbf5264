// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/titlebar/VelkWindowDragArea.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// Lets an empty area move its window and answer double clicks. A left press arms the move gesture,
// mouse moves may hand the window to the desktop, and a release or double click disarms it. The
// double-click action comes from one provider shared by all drag areas, kept in a local static
// that is built on first use.
std::function<std::optional<QString>()> &preferenceProvider() {
  static std::function<std::optional<QString>()> provider;
  return provider;
}

}

VelkTitlebarDoubleClickAction velkTitlebarDoubleClickAction(const std::optional<QString> &preference) {
  const QString value = preference.value_or(QStringLiteral("Maximize"));
  if (value == QLatin1String("Minimize")) {
    return VelkTitlebarDoubleClickAction::minimize;
  }
  if (value == QLatin1String("None")) {
    return VelkTitlebarDoubleClickAction::none;
  }
  return VelkTitlebarDoubleClickAction::zoom;
}

VelkWindowDragArea::VelkWindowDragArea(QWidget *parent) : QWidget(parent) {}

void VelkWindowDragArea::setDoubleClickPreferenceProvider(std::function<std::optional<QString>()> provider) {
  preferenceProvider() = std::move(provider);
}

void VelkWindowDragArea::performDoubleClickAction(QWidget *window) {
  // Works on a copy, so a provider that installs another one while running does not destroy
  // itself. With none installed, the absent preference leads to zoom.
  const auto provider = preferenceProvider();
  switch (velkTitlebarDoubleClickAction(provider ? provider() : std::nullopt)) {
  case VelkTitlebarDoubleClickAction::minimize:
    window->showMinimized();
    break;
  case VelkTitlebarDoubleClickAction::none:
    break;
  case VelkTitlebarDoubleClickAction::zoom:
    window->isMaximized() ? window->showNormal() : window->showMaximized();
    break;
  }
}

void VelkWindowDragArea::mousePressEvent(QMouseEvent *event) {
  // Accepting the left press keeps the following moves and the release coming to this widget;
  // other buttons get the default handling.
  if (m_moveGesture.press(event)) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void VelkWindowDragArea::mouseMoveEvent(QMouseEvent *event) {
  m_moveGesture.move(this, event);
  QWidget::mouseMoveEvent(event);
}

void VelkWindowDragArea::mouseReleaseEvent(QMouseEvent *event) {
  m_moveGesture.cancel();
  QWidget::mouseReleaseEvent(event);
}

void VelkWindowDragArea::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    // Drops any pending press, so that moving the pointer after the action cannot start a window
    // move.
    m_moveGesture.cancel();
    performDoubleClickAction(window());
    event->accept();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}
