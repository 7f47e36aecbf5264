// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/accessibility/VelkScrollAreaAccessible.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

VelkScrollAreaAccessible::VelkScrollAreaAccessible(QAbstractScrollArea *area) : QAccessibleWidget(area, QAccessible::Client) {}

void VelkScrollAreaAccessible::install() {
  // Qt asks the factories installed last first, so this one answers before Qt's own.
  static const bool installed = (QAccessible::installFactory(&VelkScrollAreaAccessible::create), true);
  Q_UNUSED(installed);
}

QAccessibleInterface *VelkScrollAreaAccessible::create(const QString &className, QObject *object) {
  // Qt offers each class of the object's line in turn, the most derived first, so a text edit or
  // an item view has been given its own interface before the offer reaches these names.
  if (className != QLatin1String("QScrollArea") && className != QLatin1String("QAbstractScrollArea")) {
    return nullptr;
  }
  auto *area = qobject_cast<QAbstractScrollArea *>(object);
  return area != nullptr ? new VelkScrollAreaAccessible(area) : nullptr;
}

QAbstractScrollArea *VelkScrollAreaAccessible::area() const { return static_cast<QAbstractScrollArea *>(widget()); }

bool VelkScrollAreaAccessible::isValid() const { return QAccessibleWidget::isValid() && area()->viewport() != nullptr; }

QWidgetList VelkScrollAreaAccessible::shownParts() const {
  QWidgetList parts;
  if (QWidget *viewport = area()->viewport()) {
    parts.append(viewport);
  }
  // A scroll bar sits in a container of Qt's that also holds the widgets added beside it.
  for (const QScrollBar *bar : {area()->horizontalScrollBar(), area()->verticalScrollBar()}) {
    if (bar != nullptr && bar->isVisible() && bar->parentWidget() != nullptr) {
      parts.append(bar->parentWidget());
    }
  }
  if (QWidget *corner = area()->cornerWidget(); corner != nullptr && corner->isVisible()) {
    parts.append(corner);
  }
  return parts;
}

int VelkScrollAreaAccessible::childCount() const { return static_cast<int>(shownParts().size()); }

QAccessibleInterface *VelkScrollAreaAccessible::child(int index) const {
  const QWidgetList parts = shownParts();
  return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts.at(index)) : nullptr;
}

int VelkScrollAreaAccessible::indexOfChild(const QAccessibleInterface *child) const {
  if (child == nullptr) {
    return -1;
  }
  return static_cast<int>(shownParts().indexOf(qobject_cast<QWidget *>(child->object())));
}

QAccessibleInterface *VelkScrollAreaAccessible::childAt(int x, int y) const {
  if (!area()->isVisible()) {
    return nullptr;
  }
  for (QWidget *part : shownParts()) {
    if (QRect(part->mapToGlobal(QPoint(0, 0)), part->size()).contains(x, y)) {
      return QAccessible::queryAccessibleInterface(part);
    }
  }
  return nullptr;
}
