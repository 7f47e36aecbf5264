// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Where the keyboard was among the widgets a view keeps while it rebuilds its sections. Moving
// a widget to another parent takes the keyboard from it, so a view that rebuilds while the user
// types notes the field (and its selection) first and gives the keyboard back afterwards.
class VelkKeptFocus {
public:
  // The widget of `view`'s window that has the keyboard (or will have it when the window is
  // active again), when it is one of `kept` or lies inside one. The keyboard is taken from it
  // at once, so hiding it hands the keyboard to no other field on the way.
  static VelkKeptFocus take(const QWidget &view, const QList<QWidget *> &kept);
  // Gives the keyboard back, with the field's selection, when the widget shows again.
  void giveBack() const;

private:
  QPointer<QWidget> m_widget;
  int m_anchor = -1;
  int m_cursor = -1;
};
