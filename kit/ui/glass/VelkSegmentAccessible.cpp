// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkSegmentAccessible.h"

#include "kit/ui/glass/VelkSegmentedPicker.h"

#include <QAccessible>

VelkSegmentAccessible::VelkSegmentAccessible(VelkSegmentedPicker *picker, int index) : m_picker(picker), m_index(index) {}

bool VelkSegmentAccessible::isValid() const { return m_picker && m_index < m_picker->titles().size(); }

QAccessibleInterface *VelkSegmentAccessible::parent() const { return QAccessible::queryAccessibleInterface(m_picker.data()); }

QString VelkSegmentAccessible::text(QAccessible::Text kind) const {
  return kind == QAccessible::Name && isValid() ? m_picker->titles().at(m_index) : QString();
}

QRect VelkSegmentAccessible::rect() const {
  if (!isValid()) {
    return {};
  }
  const QRect local = m_picker->segmentRect(m_index).toAlignedRect();
  return {m_picker->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::State VelkSegmentAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  state.invisible = !m_picker->isVisible();
  state.disabled = !m_picker->isEnabled();
  state.selectable = true;
  state.checkable = true;
  state.checked = m_picker->currentIndex() == m_index;
  state.selected = state.checked;
  return state;
}

void *VelkSegmentAccessible::interface_cast(QAccessible::InterfaceType type) {
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList VelkSegmentAccessible::actionNames() const { return {pressAction()}; }

void VelkSegmentAccessible::doAction(const QString &actionName) {
  if (actionName == pressAction() && isValid() && m_picker->isEnabled()) {
    m_picker->choose(m_index);
  }
}
