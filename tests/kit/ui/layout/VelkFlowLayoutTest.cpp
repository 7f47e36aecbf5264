// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/layout/VelkFlowLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Checks the flow layout's arithmetic through the static measure() and place(), then the same
// numbers through real widgets. Measuring wraps strictly at the proposed width, while placing
// allows half a point more, so the two are tested with the same child sizes at 99.6.
QList<QSizeF> sizes(std::initializer_list<QSizeF> list) { return QList<QSizeF>(list); }

QList<qreal> rowTops(const QList<QPointF> &origins) {
  QList<qreal> tops;
  for (const QPointF &origin : origins) {
    tops.append(origin.y());
  }
  return tops;
}

}

TEST(FlowLayout_measure, wrapsStrictlyAtTheProposedWidth) {
  struct Row {
    const char *name;
    QList<QSizeF> children;
    // No value means unlimited width, and the result is then as wide as its content. Otherwise the
    // proposed width itself comes back, even when a child is wider.
    std::optional<qreal> width;
    QSizeF expected;
  };
  // Two such children and a gap of 8 need 46 + 8 + 46 = 100, exactly the width of the first row.
  // Two lines of them are 20 + 8 + 20 = 48 high.
  const QSizeF child(46, 20);
  const Row rows[] = {
      {"two fit exactly, the third wraps", sizes({child, child, child}), 100, {100, 48}},
      {"no tolerance when measuring", sizes({child, child}), 99.6, {99.6, 48}},
      {"unlimited width is one row", sizes({child, child, child}), std::nullopt, {46 * 3 + 16, 20}},
      {"width zero stacks every child", sizes({{30, 10}, {40, 20}, {50, 5}}), 0, {0, 10 + 8 + 20 + 8 + 5}},
      {"no children", {}, 120, {120, 0}},
      {"no children, unlimited", {}, std::nullopt, {0, 0}},
      {"a wide first child stays, the next wraps", sizes({{300, 10}, {20, 10}}), 100, {100, 28}},
      {"rows take their tallest child", sizes({{40, 10}, {40, 30}, {40, 12}}), 100, {100, 30 + 8 + 12}},
  };
  for (const Row &row : rows) {
    EXPECT_EQ(VelkFlowLayout::measure(row.children, row.width, 8, 8), row.expected) << row.name;
  }
}

TEST(FlowLayout_place, allowsHalfAPointAndTopAlignsRows) {
  const QSizeF child(46, 20);
  const QList<QPointF> loose = VelkFlowLayout::place(sizes({child, child, child}), QRectF(0, 0, 99.6, 100), 8, 8);
  EXPECT_EQ(rowTops(loose), (QList<qreal>{0, 0, 28})) << "100 is not beyond 99.6 + 0.5";
  EXPECT_EQ(loose[1], QPointF(54, 0));
  // The first child fills a row 10 high, so the next row starts at 7 + 10 + 6 = 23. The third
  // child follows the second at 5 + 20 + 8 = 33.
  const QList<QPointF> offset = VelkFlowLayout::place(sizes({{300, 10}, {20, 40}, {20, 10}}), QRectF(5, 7, 100, 100), 8, 6);
  EXPECT_EQ(offset[0], QPointF(5, 7)) << "the first child never wraps";
  EXPECT_EQ(offset[1], QPointF(5, 23));
  EXPECT_EQ(offset[2], QPointF(33, 23)) << "a short child sits at its row's top";
}

TEST(FlowLayout_widgets, placesChildrenAtTheirPreferredSizes) {
  QWidget host;
  auto *layout = new VelkFlowLayout(8, 8, &host);
  QList<QWidget *> children;
  for (int i = 0; i < 3; ++i) {
    auto *child = new QWidget;
    child->setFixedSize(46, 20);
    layout->addWidget(child);
    children.append(child);
  }
  // With no width given, all three share a row: 3 * 46 + 2 * 8 = 154.
  EXPECT_EQ(layout->sizeHint(), QSize(154, 20));
  EXPECT_EQ(layout->heightForWidth(100), 48);
  host.resize(100, 48);
  host.show();
  // Lays the children out now, so their geometry can be read without waiting for events.
  layout->activate();
  EXPECT_EQ(children[1]->geometry(), QRect(54, 0, 46, 20));
  EXPECT_EQ(children[2]->geometry(), QRect(0, 28, 46, 20));
}
