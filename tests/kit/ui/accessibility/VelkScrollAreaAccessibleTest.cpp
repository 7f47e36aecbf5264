// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/accessibility/VelkScrollAreaAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A scroll area of the program's own kind, which Qt offers to the factories under its own
// class name first.
class ColumnScrollArea final : public QScrollArea {
  Q_OBJECT
};

// A window whose scroll area holds a column taller than itself, so that its vertical bar shows.
struct TallColumn {
  QWidget window;
  ColumnScrollArea *area = new ColumnScrollArea;

  TallColumn() {
    auto *column = new QWidget;
    column->setMinimumSize(120, 2000);
    area->setWidget(column);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new QVBoxLayout(&window))->addWidget(area);
    window.resize(200, 240);
    window.show();
    QApplication::processEvents();
  }
};

}

// While the bar shows, the area's children are its viewport and the bar's container, each of
// which knows where it stands.
TEST(ScrollAreaAccessible, ShowsItsViewportAndItsShownScrollBar) {
  VelkScrollAreaAccessible::install();
  TallColumn tall;
  ASSERT_TRUE(tall.area->verticalScrollBar()->isVisible());

  QAccessibleInterface *area = QAccessible::queryAccessibleInterface(tall.area);
  ASSERT_NE(area, nullptr);
  EXPECT_NE(dynamic_cast<VelkScrollAreaAccessible *>(area), nullptr);
  EXPECT_EQ(area->role(), QAccessible::Client);
  ASSERT_EQ(area->childCount(), 2);
  const QList<QObject *> expected{tall.area->viewport(), tall.area->verticalScrollBar()->parentWidget()};
  for (int index = 0; index < 2; ++index) {
    QAccessibleInterface *child = area->child(index);
    ASSERT_NE(child, nullptr) << index;
    EXPECT_EQ(child->object(), expected.at(index)) << index;
    EXPECT_EQ(area->indexOfChild(child), index);
    EXPECT_EQ(child->parent(), area) << index;
    const QRect onScreen = child->rect();
    EXPECT_EQ(area->childAt(onScreen.center().x(), onScreen.center().y()), child) << index;
  }
}

// A client that counted the children while the bar showed asks for them after the area was
// hidden (the start page giving way to a document): the indexes it holds are answered with no
// child, and the program lives on.
TEST(ScrollAreaAccessible, AnIndexCountedBeforeTheBarWentIsAnsweredWithNoChild) {
  VelkScrollAreaAccessible::install();
  TallColumn tall;
  QAccessibleInterface *area = QAccessible::queryAccessibleInterface(tall.area);
  ASSERT_NE(area, nullptr);
  const int counted = area->childCount();
  ASSERT_EQ(counted, 2);

  tall.area->hide();
  ASSERT_FALSE(tall.area->verticalScrollBar()->isVisible());
  EXPECT_EQ(area->childCount(), 1);
  EXPECT_EQ(area->child(0)->object(), tall.area->viewport());
  for (const int stale : {counted - 1, counted, 64, -1}) {
    EXPECT_EQ(area->child(stale), nullptr) << stale;
  }
  EXPECT_EQ(area->childAt(0, 0), nullptr);
}

// Text edits and item views keep Qt's richer interfaces: their text and rows stay readable.
TEST(ScrollAreaAccessible, LeavesTextEditsAndItemViewsToQt) {
  VelkScrollAreaAccessible::install();
  QTextEdit edit;
  QListWidget list;
  list.addItem(QStringLiteral("belge.udf"));
  struct Case {
    QWidget *widget;
    QAccessible::Role role;
  };
  for (const Case &expected : {Case{&edit, QAccessible::EditableText}, Case{&list, QAccessible::List}}) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(expected.widget);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(dynamic_cast<VelkScrollAreaAccessible *>(iface), nullptr) << expected.widget->metaObject()->className();
    EXPECT_EQ(iface->role(), expected.role) << expected.widget->metaObject()->className();
  }
}

#include "VelkScrollAreaAccessibleTest.moc"
