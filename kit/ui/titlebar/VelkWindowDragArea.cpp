// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/titlebar/VelkWindowDragArea.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {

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
  const auto provider = preferenceProvider();
  switch (velkTitlebarDoubleClickAction(provider ? provider() : std::nullopt)) {
  case VelkTitlebarDoubleClickAction::minimize: window->showMinimized(); break;
  case VelkTitlebarDoubleClickAction::none: break;
  case VelkTitlebarDoubleClickAction::zoom: window->isMaximized() ? window->showNormal() : window->showMaximized(); break;
  }
}

void VelkWindowDragArea::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    m_pressPosition = event->position().toPoint();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

// The drag starts once the pointer moves, so that a double click still arrives.
void VelkWindowDragArea::mouseMoveEvent(QMouseEvent *event) {
  if (m_pressPosition && (event->position().toPoint() - *m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
    m_pressPosition.reset();
    if (QWindow *handle = window()->windowHandle()) {
      handle->startSystemMove();
    }
  }
  QWidget::mouseMoveEvent(event);
}

void VelkWindowDragArea::mouseReleaseEvent(QMouseEvent *event) {
  m_pressPosition.reset();
  QWidget::mouseReleaseEvent(event);
}

void VelkWindowDragArea::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) {
    m_pressPosition.reset();
    performDoubleClickAction(window());
    event->accept();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}
