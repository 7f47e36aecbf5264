// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/activation/VelkAppActivationDelegate.h"
#include "kit/foundation/VelkAppLogger.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Drives the activation delegate through its launch log line, its answer to a reopen request, its
// raising of the main window and the delayed step that launch starts. The launch text is checked
// first as a plain string built from given versions, then as an entry read back from the shared
// logger under this test program's application name. The window cases use real top-level widgets
// local to each test, so none remains for the next test's window lookup.
TEST(ActivationDelegate_launch, logsTheLaunchLineWithItsVersion) {
  EXPECT_EQ(VelkAppActivationDelegate::launchMessage(QStringLiteral("VelkUDF"), {QStringLiteral("1.0.0"), QStringLiteral("100")},
                                                     QStringLiteral("6.1.0")),
            QStringLiteral("VelkUDF v1.0.0 (100) launched (Linux 6.1.0)"));
  EXPECT_EQ(VelkAppActivationDelegate::applicationName(), QStringLiteral("VelkKitUiTests"));
  VelkAppActivationDelegate delegate;
  delegate.applicationDidFinishLaunching();
  const auto entries = VelkAppLogger::shared(QStringLiteral("VelkKitUiTests"))->recentEntries(1, VelkLogLevel::debug);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front().category, QStringLiteral("lifecycle"));
  EXPECT_TRUE(entries.front().message.contains(QStringLiteral(" launched (Linux ")));
}

TEST(ActivationDelegate_reopen, postsOnlyWithoutAVisibleWindowAndAlwaysAnswersTrue) {
  VelkAppActivationDelegate delegate;
  // The notifier is shared, so the spy is attached before the first request. Its count reaches 1
  // for the request without a visible window and must stay there when one is reported visible.
  QSignalSpy reopen(&VelkWindowActivationNotifier::shared(), &VelkWindowActivationNotifier::reopenStudioWindow);
  EXPECT_TRUE(delegate.applicationShouldHandleReopen(false));
  EXPECT_EQ(reopen.count(), 1);
  EXPECT_TRUE(delegate.applicationShouldHandleReopen(true));
  EXPECT_EQ(reopen.count(), 1);
}

TEST(ActivationDelegate_front, restoresTheMainWindowAndPassesPanelsBy) {
  QWidget panel(nullptr, Qt::Tool);
  panel.show();
  QWidget document;
  document.resize(200, 100);
  // Shown after the tool panel and minimized, so the lookup has to pass over a visible panel to
  // find it.
  document.showMinimized();
  QApplication::processEvents();
  EXPECT_EQ(VelkAppActivationDelegate::studioWindow(), &document);
  VelkAppActivationDelegate::bringStudioWindowToFront();
  EXPECT_FALSE(document.isMinimized());
}

TEST(ActivationDelegate_lifetime, theDelayedStepDiesWithTheDelegateAndSkipsAClosedWindow) {
  auto window = std::make_unique<QWidget>();
  window->show();
  auto delegate = std::make_unique<VelkAppActivationDelegate>();
  delegate->applicationDidFinishLaunching();
  window.reset();
  // The delayed step's time passes with no window left: it has nothing to touch.
  QTest::qWait(VelkAppActivationDelegate::activationDelayMs + 30);
  EXPECT_EQ(VelkAppActivationDelegate::studioWindow(), nullptr);
  // Starts a fresh delayed step. Deleting the delegate on the next line, before the event loop
  // runs again, leaves that step no chance to fire first.
  delegate->applicationDidFinishLaunching();
  delegate.reset();
  // A window that comes after its delegate went is left as it is: the step went with it.
  QWidget later;
  later.resize(200, 100);
  later.showMinimized();
  // The step's time passes: nothing must raise the window.
  QTest::qWait(VelkAppActivationDelegate::activationDelayMs + 30);
  EXPECT_TRUE(later.isMinimized());
}
