// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAccessibleWidget>
#include <QWidgetList>

class QAbstractScrollArea;

// A scroll area as assistive technology sees it: its viewport, then the containers of the scroll
// bars and the corner widget while they show. A client counts the children and then asks for
// them one by one over the bus; a scroll bar that goes in between (the area hidden, the window
// resized) leaves it asking for an index that is no longer there, which must be answered with
// no child. Qt's own interface for scroll areas reads past its list then and crashes the
// program, so this one stands in for it.
class VelkScrollAreaAccessible final : public QAccessibleWidget {
public:
  explicit VelkScrollAreaAccessible(QAbstractScrollArea *area);

  // Puts this interface in place of Qt's for every scroll area that has no richer one (text
  // edits and item views keep theirs); once per process, before the first window shows.
  static void install();
  // The factory that install() hands to QAccessible.
  static QAccessibleInterface *create(const QString &className, QObject *object);

  bool isValid() const override;
  int childCount() const override;
  QAccessibleInterface *child(int index) const override;
  int indexOfChild(const QAccessibleInterface *child) const override;
  QAccessibleInterface *childAt(int x, int y) const override;

private:
  QAbstractScrollArea *area() const;
  QWidgetList shownParts() const;
};
