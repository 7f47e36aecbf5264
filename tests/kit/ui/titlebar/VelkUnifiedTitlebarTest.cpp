// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/titlebar/VelkUnifiedTitlebar.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/titlebar/VelkTitlebarMetricsStore.h"
#include "kit/ui/titlebar/VelkTitlebarObserver.h"
#include "kit/ui/titlebar/VelkUnifiedHeaderBar.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using Metrics = VelkUnifiedTitlebarMetrics;

// Checks the title bar from its plain arithmetic up to live windows: the metrics rule and the
// double-click preference, then the focus sink, the observer that measures a window, and the
// header bar and sidebar that take their spacing from a metrics store. Tests that depend on focus
// use a small window whose button stands before its text field. They show it, act on it and let
// queued events run before they judge the result. The last test saves a picture of the header in
// two languages.
struct FocusWindow {
  FocusWindow() {
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(field);
    window.resize(240, 120);
  }
  QWidget window;
  QPushButton *button = new QPushButton(QStringLiteral("Button"));
  QLineEdit *field = new QLineEdit;
};

// Neither call waits for time to pass; the second pass picks up work that the first one left in
// the queue, so a deferred step has run before a test looks at its effect.
void settle() {
  QApplication::processEvents();
  QApplication::processEvents();
}

}

TEST(TitlebarMetrics_calculate, appliesTheRuleAndItsFallbacks) {
  struct Row {
    const char *name;
    qreal maxX, centerY, bottomY;
    bool fullScreen;
    Metrics expected;
  };
  // In the second row 67.5 plus 14 is 81.5, rounded up to 82, and 28 plus 14 is 42. Without a
  // measured button the expected bottom is 23, and 23 plus 14 gives 37. Full screen must win over
  // measured buttons, so the first row repeats the lengths of the second with the flag set.
  const Row rows[] = {
      {"full screen ignores the buttons", 67.5, 20, 28, true, {16, 26, 0, 16, true}},
      {"the leading clearance rounds up", 67.5, 20, 28, false, {82, 20, 28, 42, false}},
      {"no button measured", 0, 0, 0, false, {93, 26, 23, 37, false}},
      {"negative lengths count as not measured", -4, -1, -2, false, {93, 26, 23, 37, false}},
  };
  for (const Row &row : rows) {
    EXPECT_EQ(Metrics::calculate(row.maxX, row.centerY, row.bottomY, row.fullScreen, 16, 14, 14), row.expected) << row.name;
  }
  EXPECT_EQ(Metrics::initial(), (Metrics{93, 26, 33, 37, false}));
  EXPECT_EQ(Metrics::standardHeight, 52);
  EXPECT_EQ(Metrics::fallbackLeadingClearance, 93);
}

// The stored text is matched with its case: "minimize" in lower case falls back to zoom, as a
// missing preference does.
TEST(TitlebarDoubleClick_action, followsThePreferenceExactly) {
  EXPECT_EQ(velkTitlebarDoubleClickAction(std::nullopt), VelkTitlebarDoubleClickAction::zoom);
  EXPECT_EQ(velkTitlebarDoubleClickAction(QStringLiteral("Maximize")), VelkTitlebarDoubleClickAction::zoom);
  EXPECT_EQ(velkTitlebarDoubleClickAction(QStringLiteral("Minimize")), VelkTitlebarDoubleClickAction::minimize);
  EXPECT_EQ(velkTitlebarDoubleClickAction(QStringLiteral("minimize")), VelkTitlebarDoubleClickAction::zoom);
  EXPECT_EQ(velkTitlebarDoubleClickAction(QStringLiteral("None")), VelkTitlebarDoubleClickAction::none);
}

TEST(TitlebarConfigure_sink, isAddedOnceAndPassesTabOn) {
  FocusWindow w;
  velkConfigureUnifiedTitlebar(&w.window, VelkUnifiedTitlebarMode::unifiedHeader);
  // The second call asks for another mode on purpose: a change of mode must find the sink already
  // there and not add one more.
  velkConfigureUnifiedTitlebar(&w.window, VelkUnifiedTitlebarMode::fullHeightSidebar);
  const auto sinks = w.window.findChildren<VelkInitialFocusSink *>();
  ASSERT_EQ(sinks.size(), 1);
  EXPECT_EQ(sinks[0]->size(), QSize(0, 0));
  EXPECT_EQ(velkInstallInitialFocusSinkIfNeeded(nullptr), nullptr);
  w.window.show();
  // A widget gets the keyboard focus only in the active window, and a test run can't count on the
  // desktop to activate it.
  QApplication::setActiveWindow(&w.window);
  sinks[0]->setFocus();
  settle();
  ASSERT_TRUE(sinks[0]->hasFocus());
  QTest::keyClick(sinks[0], Qt::Key_Tab);
  // The sink has no size, so a focus that stayed on it would be invisible; one Tab has to reach
  // the first real control.
  EXPECT_TRUE(w.button->hasFocus());
}

TEST(TitlebarObserver_reports, onlyChangesAndFullScreen) {
  FocusWindow w;
  QList<Metrics> reports;
  VelkTitlebarObserver observer;
  // The callback writes to a local list by reference. The list is declared before the observer, so
  // it outlives every call the observer can make.
  observer.onMetricsChange = [&reports](const Metrics &metrics) { reports.append(metrics); };
  w.window.show();
  observer.attach(&w.window);
  settle();
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0], (Metrics{16, 26, 0, 16, false})) << "the buttons are the desktop's, outside the content";
  w.window.resize(300, 200);
  settle();
  w.window.resize(300, 200);
  // Attaching the same window again measures it again, but the result equals the last report and
  // must stay silent.
  observer.attach(&w.window);
  settle();
  EXPECT_EQ(reports.size(), 1) << "equal measurements are not reported again";
  w.window.showFullScreen();
  settle();
  // The full screen flag differs from the last report, which is enough for a second one.
  ASSERT_EQ(reports.size(), 2);
  EXPECT_TRUE(reports[1].isFullScreen);
  // Attaching null is the way to let go of a window.
  observer.attach(nullptr);
  EXPECT_EQ(observer.observedWindow(), nullptr);
}

TEST(TitlebarObserver_focus, aButtonLosesTheFocusAndATextFieldKeepsIt) {
  for (bool text : {false, true}) {
    FocusWindow w;
    w.window.show();
    QApplication::setActiveWindow(&w.window);
    QWidget *focused = text ? static_cast<QWidget *>(w.field) : w.button;
    focused->setFocus();
    settle();
    // The observer comes after the focus is set, so it meets a window that already has a focused
    // widget, as one does when it first opens.
    VelkTitlebarObserver observer;
    observer.attach(&w.window);
    settle();
    // The flag is set for the text field too, although its focus was left alone: it records that
    // the check has been made, not that a focus was taken away.
    EXPECT_TRUE(observer.hasClearedInitialFocus());
    EXPECT_EQ(focused->hasFocus(), text) << (text ? "text field" : "button");
    // Once until the window closes.
    focused->setFocus();
    observer.clearSpuriousInitialFocusIfNeeded();
    EXPECT_TRUE(focused->hasFocus());
  }
}

TEST(TitlebarObserver_lifetime, deferredStepsSkipAGoneWindowAndDieWithTheObserver) {
  // On the heap, so that the test can delete the window while the observer is still attached to
  // it.
  auto *window = new FocusWindow;
  auto observer = std::make_unique<VelkTitlebarObserver>();
  int reports = 0;
  observer->onMetricsChange = [&reports](const Metrics &) { ++reports; };
  window->window.show();
  observer->attach(&window->window);
  window->window.resize(320, 220); // queues a report
  delete window;
  settle();
  EXPECT_EQ(observer->observedWindow(), nullptr);
  FocusWindow other;
  other.window.show();
  observer->attach(&other.window);
  other.window.resize(330, 230);
  observer.reset(); // its queued steps go with it
  settle();
  // A lower bound is enough here: the point of the test is that neither round of queued steps
  // reaches a deleted window or observer.
  EXPECT_GE(reports, 1);
}

TEST(TitlebarHeaderBar_layout, readsTheLeadingClearanceAndKeepsItsMinimumHeight) {
  VelkTitlebarMetricsStore store;
  VelkUnifiedHeaderBar header(&store, 52, 16, 8, Qt::transparent);
  EXPECT_EQ(header.contentLayout()->contentsMargins(), QMargins(93, 8, 16, 8)) << "before the first measurement";
  auto *content = new QWidget;
  content->setFixedHeight(20);
  header.contentLayout()->addWidget(content);
  // The content needs 20 plus 8 above and 8 below, 36 in all, so the minimum of 52 decides. At 40
  // the sum is 56 and the bar grows past its minimum.
  EXPECT_EQ(header.sizeHint().expandedTo(header.minimumSize()).height(), 52);
  content->setFixedHeight(40);
  EXPECT_EQ(header.sizeHint().expandedTo(header.minimumSize()).height(), 56);
  store.setMetrics({16, 26, 0, 16, true});
  // No event loop runs in between: the header must follow the store as soon as the metrics are
  // set.
  EXPECT_EQ(header.contentLayout()->contentsMargins().left(), 16);
  // Without a store the header keeps the fallback clearance.
  const VelkUnifiedHeaderBar outside(nullptr, 52, 16, 8, Qt::transparent);
  EXPECT_EQ(outside.contentLayout()->contentsMargins().left(), 93);
}

TEST(TitlebarSidebar_clearance, padsByTheMeasuredBottomPlusTheExtra) {
  VelkTitlebarMetricsStore store;
  QWidget sidebar;
  sidebar.setContentsMargins(4, 4, 4, 4);
  velkSidebarTitlebarClearance(&sidebar, &store, 10);
  // The clearance replaces the sidebar's own top margin of 4 and leaves the other three: 37 from
  // the initial metrics plus the extra 10 is 47. The measurement set below gives 28 plus 14, so 42
  // plus 10 is 52.
  EXPECT_EQ(sidebar.contentsMargins(), QMargins(4, 47, 4, 4));
  store.setMetrics(Metrics::calculate(60, 14, 28, false, 16, 14, 14));
  EXPECT_EQ(sidebar.contentsMargins().top(), 52);
}

TEST(TitlebarHeaderBar_screenshot, showsAHeaderOnTheGround) {
  for (const auto &[language, title, action] :
       {std::tuple{"en", "Documents", "New Document"}, std::tuple{"tr", "Belgeler", "Yeni Belge"}}) {
    QWidget window;
    window.setFixedSize(420, 140);
    // Created before the header, the ground lies beneath it in the stacking order. It is outside
    // the layout and sized once, which holds because the window's size is fixed.
    auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, &window);
    ground->setGeometry(window.rect());
    VelkTitlebarMetricsStore *store = velkUnifiedTitlebarWindow(&window, VelkUnifiedTitlebarMode::unifiedHeader, 16, 14);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *header = new VelkUnifiedHeaderBar(store, 52, 16, 8, Qt::transparent);
    auto *label = new QLabel(QString::fromUtf8(title));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: white; font-weight: 600;"));
    header->contentLayout()->addWidget(label);
    header->contentLayout()->addStretch();
    header->contentLayout()->addWidget(new VelkGlassButton(QString::fromUtf8(action), VelkGlassButtonStyle{false}));
    column->addWidget(header);
    column->addStretch();
    window.show();
    settle();
    EXPECT_EQ(header->contentLayout()->contentsMargins().left(), 16);
    UiScreenshots::save(window, QStringLiteral("titlebar-header-") + QString::fromLatin1(language));
  }
}
