// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFIdlePrepaint.h"
#include "tests/app/views/WidgetsAtRest.h"
#include "tests/support/EventCounter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// A window as the studio has it before its first document: a page on screen above a bar that is
// hidden until a document opens, both in one column.
struct PrepaintFixture : ::testing::Test {
  QWidget window;
  QWidget *page = new QWidget(&window);
  QWidget *bar = new QWidget(&window);
  QWidget *barButton = new QWidget(bar);
  UDFIdlePrepaint prepaint;

  PrepaintFixture() {
    auto *column = new QVBoxLayout(&window);
    column->addWidget(page, 1);
    column->addWidget(bar);
    auto *barRow = new QHBoxLayout(bar);
    barButton->setFixedSize(28, 28);
    barRow->addWidget(barButton);
    barRow->addStretch();
    bar->hide();
    window.resize(480, 320);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The window's first layout and paints are over before anything is counted.
    EXPECT_TRUE(waitForStillPicture(&window));
  }
};

TEST_F(PrepaintFixture, PaintsTheHiddenBarsWidgetsWithoutMovingWhatIsOnScreen) {
  const QRect pageBefore = page->geometry();
  EventCounter pageMoves(page, {QEvent::Move, QEvent::Resize});
  EventCounter pagePaints(page, {QEvent::Paint});
  EventCounter buttonPaints(barButton, {QEvent::Paint});
  prepaint.add(bar);
  prepaint.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return buttonPaints.count > 0; }, 2000));
  // Time for the layout requests and repaints the paint may have posted to come: none must.
  QTest::qWait(100);
  EXPECT_EQ(buttonPaints.count, 1);
  EXPECT_EQ(pageMoves.count, 0);
  EXPECT_EQ(pagePaints.count, 0);
  EXPECT_EQ(page->geometry(), pageBefore);
  EXPECT_TRUE(bar->isHidden());
}

TEST_F(PrepaintFixture, TheBarStillTakesItsPlaceWhenItShows) {
  const int pageHeight = page->height();
  prepaint.add(bar);
  prepaint.start();
  EventCounter buttonPaints(barButton, {QEvent::Paint});
  ASSERT_TRUE(QTest::qWaitFor([&] { return buttonPaints.count > 0; }, 2000));
  bar->show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return page->height() < pageHeight; }, 2000)) << "the bar took no room";
  EXPECT_GE(bar->height(), barButton->height());
  EXPECT_EQ(bar->width(), page->width());
  EXPECT_LT(page->height(), pageHeight);
  EXPECT_EQ(page->height() + bar->height() + window.layout()->spacing() + window.layout()->contentsMargins().top() +
                window.layout()->contentsMargins().bottom(),
            window.height());
}

}
