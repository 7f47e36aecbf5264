// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkSegmentedPickerAccessible.h"

#include "kit/ui/glass/VelkSegmentAccessible.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"

VelkSegmentedPickerAccessible::VelkSegmentedPickerAccessible(VelkSegmentedPicker *picker)
    : QAccessibleWidget(picker, QAccessible::PageTabList) {}

VelkSegmentedPickerAccessible::~VelkSegmentedPickerAccessible() {
  for (const QAccessible::Id id : std::as_const(m_segments)) {
    QAccessible::deleteAccessibleInterface(id);
  }
}

QAccessibleInterface *VelkSegmentedPickerAccessible::create(const QString &className, QObject *object) {
  auto *picker = qobject_cast<VelkSegmentedPicker *>(object);
  return className == QLatin1String("VelkSegmentedPicker") && picker ? new VelkSegmentedPickerAccessible(picker) : nullptr;
}

VelkSegmentedPicker *VelkSegmentedPickerAccessible::picker() const { return static_cast<VelkSegmentedPicker *>(widget()); }

int VelkSegmentedPickerAccessible::childCount() const { return static_cast<int>(picker()->titles().size()); }

QAccessibleInterface *VelkSegmentedPickerAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) {
    return nullptr;
  }
  if (const auto known = m_segments.constFind(index); known != m_segments.cend()) {
    return QAccessible::accessibleInterface(*known);
  }
  auto *segment = new VelkSegmentAccessible(picker(), index);
  m_segments.insert(index, QAccessible::registerAccessibleInterface(segment));
  return segment;
}

int VelkSegmentedPickerAccessible::indexOfChild(const QAccessibleInterface *child) const {
  for (auto it = m_segments.cbegin(); it != m_segments.cend(); ++it) {
    if (QAccessible::accessibleInterface(it.value()) == child) {
      return it.key();
    }
  }
  return -1;
}

QAccessibleInterface *VelkSegmentedPickerAccessible::childAt(int x, int y) const {
  const QPointF local = picker()->mapFromGlobal(QPoint(x, y));
  for (int i = 0; i < childCount(); ++i) {
    if (picker()->segmentRect(i).contains(local)) {
      return child(i);
    }
  }
  return nullptr;
}
