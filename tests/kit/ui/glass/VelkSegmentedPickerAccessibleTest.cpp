// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkSegmentedPicker.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

// Assistive technology sees each painted segment as a page tab it can name, find on screen and
// press; a press is the user's choice, as a click is.
TEST(SegmentedPickerAccessible, EachSegmentIsAPageTabThatCanBePressed) {
  VelkSegmentedPicker picker({QStringLiteral("E-Sign"), QStringLiteral("Page"), QStringLiteral("XML")});
  picker.resize(300, 28);
  picker.show();
  QSignalSpy activated(&picker, &VelkSegmentedPicker::activated);

  QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&picker);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::PageTabList);
  ASSERT_EQ(list->childCount(), 3);
  struct Expected {
    int index;
    const char *name;
    bool checked;
  };
  for (const Expected &expected : {Expected{0, "E-Sign", true}, Expected{1, "Page", false}, Expected{2, "XML", false}}) {
    QAccessibleInterface *segment = list->child(expected.index);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->role(), QAccessible::PageTab);
    EXPECT_EQ(segment->text(QAccessible::Name), QString::fromUtf8(expected.name));
    EXPECT_EQ(segment->state().checked, expected.checked) << expected.name;
    EXPECT_EQ(list->indexOfChild(segment), expected.index);
    EXPECT_EQ(segment->parent(), list);
    // The same interface on every ask, so a client's reference stays good.
    EXPECT_EQ(list->child(expected.index), segment);
    const QRect onScreen = segment->rect();
    EXPECT_EQ(list->childAt(onScreen.center().x(), onScreen.center().y()), segment) << expected.name;
  }

  QAccessibleActionInterface *press = list->child(2)->actionInterface();
  ASSERT_NE(press, nullptr);
  ASSERT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
  press->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(picker.currentIndex(), 2);
  ASSERT_EQ(activated.size(), 1);
  EXPECT_EQ(activated.first().first().toInt(), 2);
  EXPECT_TRUE(list->child(2)->state().checked);
  EXPECT_FALSE(list->child(0)->state().checked);

  // A choice made by the program is no user's press.
  picker.setCurrentIndex(1);
  EXPECT_EQ(activated.size(), 1);
  EXPECT_TRUE(list->child(1)->state().checked);
}
