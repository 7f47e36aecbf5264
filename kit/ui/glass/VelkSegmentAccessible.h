// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class VelkSegmentedPicker;

// One segment of a VelkSegmentedPicker: a page tab named by its title, checked while chosen,
// whose press action chooses it as a click would.
class VelkSegmentAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  VelkSegmentAccessible(VelkSegmentedPicker *picker, int index);

  bool isValid() const override;
  QObject *object() const override { return nullptr; }
  QAccessibleInterface *parent() const override;
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override;
  void *interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString &actionName) override;
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  QPointer<VelkSegmentedPicker> m_picker;
  int m_index;
};
