// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/panels/VelkFloatingPanel.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/panels/VelkDraggableFloatingPanel.h"
#include "kit/ui/panels/VelkFirstClickHostingView.h"
#include "kit/ui/panels/VelkFloatingPanelController.h"
#include "kit/ui/panels/VelkTearOffDragRegion.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The content factory the controller tests pass to show and toggle. Each call makes a new label
// without a parent.
QWidget *makeContent() { return new QLabel(QStringLiteral("content")); }

}

TEST(FloatingPanel_placement, centresAboveTheMiddleAndKeepsClearOfTheBottom) {
  // A 1440 by 875 available area whose top is at 0 (y downwards).
  const QRectF frame(0, 0, 1440, 875);
  // Across: (1440 - 300) / 2 = 570. Down: the exact middle would be (875 - 200) / 2 = 337.5, and
  // the panel sits 40 higher, at 297.5.
  EXPECT_EQ(velkCenteredPanelOrigin(frame, QSizeF(300, 200)), QPointF(570, 297.5));
  // The lower limit wins here: 875 - 24 - 1000 = -149. A panel taller than the area therefore runs
  // past its top and not its bottom.
  EXPECT_EQ(velkCenteredPanelOrigin(frame, QSizeF(300, 1000)), QPointF(570, -149)) << "24 points above the bottom";
}

// The callback counts hides, not panels: the first hide counts although no panel was made yet, and
// the toggle that closes the panel adds the second.
TEST(FloatingPanel_controller, togglesAndDismissesOncePerHide) {
  int dismissals = 0;
  VelkFloatingPanelController controller(QSize(300, 200), false, [&dismissals] { ++dismissals; });
  controller.hide();
  EXPECT_EQ(dismissals, 1) << "even without a panel";
  EXPECT_EQ(controller.panel(), nullptr);
  controller.toggle(false, std::nullopt, makeContent);
  ASSERT_NE(controller.panel(), nullptr);
  EXPECT_TRUE(controller.isVisible());
  EXPECT_EQ(controller.panel()->size(), QSize(300, 200));
  // The controller was made with false as its second argument, so a resignation must neither hide
  // the panel nor count as a dismissal.
  controller.windowDidResignKey();
  EXPECT_TRUE(controller.isVisible()) << "losing the focus is ignored unless asked";
  controller.toggle(false, std::nullopt, makeContent);
  EXPECT_FALSE(controller.isVisible());
  EXPECT_EQ(dismissals, 2);
}

TEST(FloatingPanel_controller, anAnchorWinsAndEscapeHides) {
  int dismissals = 0;
  VelkFloatingPanelController controller(QSize(200, 100), false, [&dismissals] { ++dismissals; });
  // Asks for centring and gives an anchor at once; the panel's top left corner must land on the
  // anchor's.
  controller.show(true, QRect(40, 60, 10, 10), makeContent);
  EXPECT_EQ(controller.panel()->pos(), QPoint(40, 60));
  QWidget *first = controller.panel()->content();
  // Showing again while visible replaces the content without a dismissal, which is why the count
  // at the end is 1 and not 2.
  controller.show(false, std::nullopt, makeContent);
  EXPECT_NE(controller.panel()->content(), first) << "fresh content for each show";
  EXPECT_EQ(controller.panel()->pos(), QPoint(40, 60)) << "no anchor, no centring: it stays";
  QTest::keyClick(controller.panel(), Qt::Key_Escape);
  EXPECT_FALSE(controller.isVisible());
  EXPECT_EQ(dismissals, 1);
}

// The press, move and release all go to the hosting view itself, 70 points across and 50 down,
// which would be plenty to show up as a changed position.
TEST(FloatingPanel_hosting, aPressOnTheHostNeverMovesThePanel) {
  VelkFloatingPanelController controller(QSize(200, 100), false, {});
  // The empty rectangle serves only as a position: it puts the panel at a known 50,50 to compare
  // with afterwards.
  controller.show(false, QRect(50, 50, 0, 0), [] { return new VelkFirstClickHostingView; });
  QWidget *host = controller.panel()->content();
  QTest::mousePress(host, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseMove(host, QPoint(80, 60));
  QTest::mouseRelease(host, Qt::LeftButton, {}, QPoint(80, 60));
  EXPECT_EQ(controller.panel()->pos(), QPoint(50, 50));
}

TEST(FloatingPanel_controller, hidingAPanelThatDismissesOnResignKeyDismissesOnce) {
  int dismissals = 0;
  VelkFloatingPanelController controller(QSize(200, 100), true, [&dismissals] { ++dismissals; });
  controller.show(true, std::nullopt, makeContent);
  controller.hide();
  // Hiding the active panel deactivates it, which arrives as a resignation.
  controller.windowDidResignKey();
  // Lets a deactivation that is still queued arrive before the count is read, so that a late
  // second dismissal would be seen.
  QApplication::processEvents();
  EXPECT_EQ(dismissals, 1);
  // The protection against counting twice must end with the next show: here a resignation is the
  // first cause of the hide, so it both hides and counts.
  controller.show(true, std::nullopt, makeContent);
  controller.windowDidResignKey();
  EXPECT_FALSE(controller.isVisible());
  EXPECT_EQ(dismissals, 2);
}

namespace {

// A draggable panel whose pointer the test moves.
struct DragFixture {
  // Puts the controls into the panel, which takes them over through its layout, and wires each
  // callback to append a word to `log`. The tests then compare the order of events as well as
  // their number. The callbacks hold `this`, so the fixture must stay where it was built.
  DragFixture() {
    auto *layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(button);
    layout->addWidget(field);
    layout->addWidget(slider);
    layout->addStretch();
    panel.resize(240, 200);
    panel.move(100, 100);
    // The panel measures drags from this value and not from the real cursor, so the tests decide
    // each distance exactly.
    panel.screenMouseLocationProvider = [this] { return pointer; };
    panel.onDragBegan = [this](const QRect &) { log.append(QStringLiteral("began")); };
    panel.onDragMoved = [this](const QRect &) { log.append(QStringLiteral("moved")); };
    panel.onDragEnded = [this](const QPoint &origin) {
      log.append(QStringLiteral("ended %1,%2").arg(origin.x()).arg(origin.y()));
    };
    panel.onDragCancelled = [this] { log.append(QStringLiteral("cancelled")); };
    panel.onEscapePressed = [this] { log.append(QStringLiteral("escape")); };
    QObject::connect(button, &QPushButton::clicked, button, [this] { log.append(QStringLiteral("clicked")); });
    panel.show();
  }

  // `pointer` is set before the event is sent, because the panel may ask for it while handling the
  // press.
  void press(QWidget *target, QPointF screen) {
    pointer = screen;
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(5, 5));
  }
  // The event's own position stays at 6,6 whatever the target, so the distance of a drag comes
  // from `pointer` alone. sendEvent delivers at once, and the result can be checked as soon as
  // this returns.
  void drag(QWidget *target, QPointF screen) {
    pointer = screen;
    QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), target->mapToGlobal(QPointF(6, 6)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
  }
  // Releases inside the control, where a button would normally click. A missing "clicked" in the
  // log therefore means that the drag suppressed it.
  void release(QWidget *target) { QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(5, 5)); }

  VelkDraggableFloatingPanel panel;
  // Made without a parent; the layout in the constructor hands these controls to the panel, which
  // deletes them.
  QPushButton *button = new QPushButton(QStringLiteral("Go"));
  QLineEdit *field = new QLineEdit;
  QSlider *slider = new QSlider(Qt::Horizontal);
  QPointF pointer;
  QStringList log;
};

}

TEST(DraggablePanel_drag, underTheThresholdMovesNothingAndTheButtonClicks) {
  DragFixture f;
  f.press(f.button, {300, 300});
  // 303 - 300 = 3 points, still under the threshold of 4, so the press stays an ordinary click.
  f.drag(f.button, {303, 300});
  f.release(f.button);
  EXPECT_EQ(f.panel.pos(), QPoint(100, 100));
  EXPECT_EQ(f.log, QStringList{QStringLiteral("clicked")});
}

TEST(DraggablePanel_drag, tenPointsMoveThePanelAndTheButtonDoesNotClick) {
  DragFixture f;
  f.press(f.button, {300, 300});
  f.drag(f.button, {310, 300});
  EXPECT_EQ(f.panel.pos(), QPoint(110, 100)) << "the full offset, the first 4 points included";
  f.release(f.button);
  // The drop reports the panel's origin, 100 + 10 = 110, and not the pointer's 310. No "clicked"
  // follows, although the button was released inside itself.
  EXPECT_EQ(f.log, (QStringList{"began", "moved", "ended 110,100"}));
  EXPECT_FALSE(f.panel.dragTracker().isTracking());
}

TEST(DraggablePanel_drag, textFieldsAndSlidersKeepTheirPresses) {
  DragFixture f;
  // Each control gets a move of 40 points, ten times the threshold, so only the kind of control
  // can be what keeps the panel still.
  for (QWidget *control : {static_cast<QWidget *>(f.field), static_cast<QWidget *>(f.slider)}) {
    f.press(control, {300, 300});
    f.drag(control, {340, 300});
    f.release(control);
  }
  EXPECT_EQ(f.panel.pos(), QPoint(100, 100));
  EXPECT_TRUE(f.log.isEmpty());
  // Never shown or pressed, so empty callbacks will do: only its type matters to the check.
  VelkTearOffDragRegion region({}, {});
  EXPECT_TRUE(VelkDraggableFloatingPanel::isInteractiveControlThatTracksDrag(&region));
}

TEST(DraggablePanel_escape, cancelsAStartedDragFirst) {
  DragFixture f;
  QTest::keyClick(&f.panel, Qt::Key_Escape);
  EXPECT_EQ(f.log, QStringList{QStringLiteral("escape")});
  f.log.clear();
  f.press(f.button, {300, 300});
  f.drag(f.button, {320, 300});
  // Drops the entries of the drag's start, leaving only what Escape causes.
  f.log.clear();
  QTest::keyClick(&f.panel, Qt::Key_Escape);
  // One key press does both, and in this order: the drag is cancelled before the escape is
  // reported.
  EXPECT_EQ(f.log, (QStringList{"cancelled", "escape"}));
}

namespace {

// A host window covering x from 100 to 400 and y from 100 to 300, with a tear-off region inside
// it. The region's callbacks write "out", "in" and "drop x,y" to `log`, and `pointer` stands in
// for the mouse. The callbacks keep a pointer to the fixture, so it must not be moved or copied.
struct TearOffFixture {
  TearOffFixture() {
    host.setGeometry(100, 100, 300, 200);
    region = std::make_unique<TearOffHost>(&host, this);
    host.show();
  }
  struct TearOffHost {
    TearOffHost(QWidget *host, TearOffFixture *fixture)
        : view(new VelkTearOffDragRegion(
              [fixture](bool outside) { fixture->log.append(outside ? "out" : "in"); },
              [fixture](QPointF point) { fixture->log.append(QStringLiteral("drop %1,%2").arg(point.x()).arg(point.y())); },
              host)) {
      view->setGeometry(10, 10, 50, 50);
      view->screenMouseLocationProvider = [fixture] { return fixture->pointer; };
    }
    // Not owned here: TearOffHost never deletes the region it made.
    VelkTearOffDragRegion *view;
  };
  // Sets the pointer before sending the event; the event's fixed 6,6 says nothing about where the
  // drag is.
  void move(QPointF screen) {
    pointer = screen;
    QMouseEvent event(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(region->view, &event);
  }
  QWidget host;
  std::unique_ptr<TearOffHost> region;
  QPointF pointer{150, 150};
  QStringList log;
};

}

TEST(TearOffRegion_drag, reportsLeavingComingBackAndTheDrop) {
  {
    TearOffFixture f;
    QTest::mousePress(f.region->view, Qt::LeftButton);
    // 500 is past the host's right edge at 400, so the region reports "out"; 170 in the next move
    // is inside again.
    f.move({500, 150});
    f.move({170, 150});
    QTest::mouseRelease(f.region->view, Qt::LeftButton);
    EXPECT_EQ(f.log, (QStringList{"out", "in"})) << "released inside: no drop";
  }
  {
    TearOffFixture f;
    QTest::mousePress(f.region->view, Qt::LeftButton);
    f.move({600, 150});
    QTest::mouseRelease(f.region->view, Qt::LeftButton);
    // "in" comes before the drop even though the pointer never went back: the release ends the
    // outside state first, then reports where it happened.
    EXPECT_EQ(f.log, (QStringList{"out", "in", "drop 600,150"}));
  }
  {
    TearOffFixture f;
    // Must be set before the press, which takes its starting point from here. 398 is inside the
    // host and 405 outside, only 7 points apart.
    f.pointer = {398, 150};
    QTest::mousePress(f.region->view, Qt::LeftButton);
    f.move({405, 150}); // past the edge but within 8 points of the press
    QTest::mouseRelease(f.region->view, Qt::LeftButton);
    EXPECT_TRUE(f.log.isEmpty());
  }
}

TEST(FloatingPanel_screenshot, showsACardInAFloatingPanel) {
  for (const auto &[language, text] : {std::pair{"en", "Quick note"}, std::pair{"tr", "Hızlı not"}}) {
    VelkFloatingPanelController controller(QSize(260, 120), false, {});
    // The text is captured as a QString decoded from UTF-8, which the Turkish letters need.
    controller.show(true, std::nullopt, [text = QString::fromUtf8(text)] {
      auto *host = new QWidget;
      // Made before the card, so it lies beneath it: Qt stacks later siblings on top. It is not in
      // the layout, hence the fixed geometry matching the panel's size.
      auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, host);
      ground->setGeometry(0, 0, 260, 120);
      auto *layout = new QVBoxLayout(host);
      auto *label = new QLabel(text);
      label->setTextFormat(Qt::PlainText);
      label->setStyleSheet(QStringLiteral("color: white;"));
      layout->addWidget(new VelkGlassCard(12, 12, label));
      return host;
    });
    // `language` only names the file, so each text gets its own picture.
    UiScreenshots::save(*controller.panel(), QStringLiteral("floating-panel-") + QString::fromLatin1(language));
  }
}
