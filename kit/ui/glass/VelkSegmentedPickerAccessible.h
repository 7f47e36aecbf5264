// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class VelkSegmentedPicker;

// The picker as assistive technology sees it: a list of page tabs, one per segment, each of
// which can be pressed. Without it a screen reader or a keyboard-free driver sees one blank
// filler, since the segments are painted, not widgets.
class VelkSegmentedPickerAccessible final : public QAccessibleWidget {
public:
  explicit VelkSegmentedPickerAccessible(VelkSegmentedPicker *picker);
  ~VelkSegmentedPickerAccessible() override;

  // Creates the interface for a VelkSegmentedPicker; for QAccessible::installFactory.
  static QAccessibleInterface *create(const QString &className, QObject *object);

  int childCount() const override;
  QAccessibleInterface *child(int index) const override;
  int indexOfChild(const QAccessibleInterface *child) const override;
  QAccessibleInterface *childAt(int x, int y) const override;

private:
  VelkSegmentedPicker *picker() const;

  // Segment interfaces are registered with QAccessible, which owns their ids; they are made on
  // first use and dropped with the picker's interface.
  mutable QHash<int, QAccessible::Id> m_segments;
};
