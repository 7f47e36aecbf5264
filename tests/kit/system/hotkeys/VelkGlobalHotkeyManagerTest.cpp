// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkGlobalHotkeyManager.h"
#include "kit/system/VelkX11KeyGrabber.h"
#include "tests/kit/system/hotkeys/XTestClientSupport.h"

#include <QGuiApplication>
#include <QThread>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// X keysyms of the keys the tests press.
constexpr std::uint32_t keyF9 = 0xffc6;
constexpr std::uint32_t keyF10 = 0xffc7;
constexpr std::uint32_t keyF11 = 0xffc8;
constexpr std::uint32_t keyK = 0x6b;
constexpr std::uint32_t shiftL = 0xffe1;
constexpr std::uint32_t controlL = 0xffe3;
constexpr std::uint32_t altL = 0xffe9;
constexpr std::uint32_t superL = 0xffeb;
// A keysym that no key of the test keyboard produces.
constexpr std::uint32_t keyWithoutKey = 0x10fffff;

constexpr std::uint32_t controlShift = VelkHotkeyDescriptor::controlFlag | VelkHotkeyDescriptor::shiftFlag;
constexpr int deliveryMs = 5000;
constexpr int quietMs = 300;

class GlobalHotkeyTest : public testing::Test {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "no X server could be started";
    }
    m_client = std::make_unique<XTestClient>();
    ASSERT_TRUE(m_client->connected());
  }

  bool keyIsFree(std::uint32_t keysym, std::uint32_t carbonModifiers) {
    return m_client->grab(keysym, VelkX11KeyGrabber::x11Modifiers(carbonModifiers), false);
  }

  std::unique_ptr<XTestClient> m_client;
};

TEST_F(GlobalHotkeyTest, hotkeys_pressRunsTheActionOnTheMainThread) {
  VelkGlobalHotkeyManager manager;
  int runs = 0;
  QThread *thread = nullptr;
  ASSERT_EQ(manager.registerHotkey({keyF9, controlShift},
                                   [&] {
                                     ++runs;
                                     thread = QThread::currentThread();
                                   }),
            1u);
  m_client->press(keyF9, {controlL, shiftL});
  EXPECT_TRUE(processEventsUntil([&] { return runs == 1; }, deliveryMs));
  EXPECT_EQ(thread, QCoreApplication::instance()->thread());
}

TEST_F(GlobalHotkeyTest, hotkeys_modifiersMustMatchExactly) {
  VelkGlobalHotkeyManager manager;
  int commandShift = 0;
  int commandOption = 0;
  ASSERT_TRUE(manager.registerHotkey({keyK, VelkHotkeyDescriptor::cmdShiftFlag}, [&] { ++commandShift; }));
  ASSERT_TRUE(manager.registerHotkey({keyK, VelkHotkeyDescriptor::cmdOptionFlag}, [&] { ++commandOption; }));
  m_client->press(keyK, {superL, shiftL});
  EXPECT_TRUE(processEventsUntil([&] { return commandShift == 1; }, deliveryMs));
  m_client->press(keyK, {superL, altL});
  EXPECT_TRUE(processEventsUntil([&] { return commandOption == 1; }, deliveryMs));
  m_client->press(keyK, {superL});
  processEventsUntil([] { return false; }, quietMs);
  EXPECT_EQ(commandShift, 1);
  EXPECT_EQ(commandOption, 1);
}

TEST_F(GlobalHotkeyTest, hotkeys_identifiersCountOnPastRefusals) {
  VelkGlobalHotkeyManager manager;
  ASSERT_TRUE(m_client->grab(keyF11, 0, true));
  EXPECT_EQ(manager.registerHotkey({keyF9, 0}, [] {}), 1u);
  EXPECT_EQ(manager.registerHotkey({keyF10, 0}, [] {}), 2u);
  EXPECT_EQ(manager.registerHotkey({keyF11, 0}, [] {}), std::nullopt);
  EXPECT_EQ(manager.registerHotkey({keyWithoutKey, 0}, [] {}), std::nullopt);
  EXPECT_EQ(manager.registerHotkey({keyF11, controlShift}, [] {}), 5u);
}

TEST_F(GlobalHotkeyTest, hotkeys_refusedShortcutHoldsNoKey) {
  {
    VelkGlobalHotkeyManager manager;
    ASSERT_TRUE(m_client->grab(keyF10, 0, true));
    EXPECT_EQ(manager.registerHotkey({keyF10, 0}, [] {}), std::nullopt);
  }
  // The manager grabs the lock-key variants beside the plain key; the refusal of the plain
  // key must not leave those held.
  XTestClient other;
  ASSERT_TRUE(other.connected());
  const std::uint16_t capsLock = XCB_MOD_MASK_LOCK;
  const std::uint16_t numLock = XCB_MOD_MASK_2;
  for (std::uint16_t lockKeys : {capsLock, numLock, static_cast<std::uint16_t>(capsLock | numLock)}) {
    EXPECT_TRUE(other.grab(keyF10, lockKeys, false)) << lockKeys;
  }
}

TEST_F(GlobalHotkeyTest, hotkeys_unregisteredShortcutIsReleasedAndRunsNothing) {
  VelkGlobalHotkeyManager manager;
  int runs = 0;
  const std::optional<std::uint32_t> id = manager.registerHotkey({keyF9, controlShift}, [&] { ++runs; });
  ASSERT_TRUE(id);
  EXPECT_FALSE(keyIsFree(keyF9, controlShift));
  manager.unregister(*id);
  manager.unregister(*id);
  manager.unregister(999);
  EXPECT_TRUE(keyIsFree(keyF9, controlShift));
  m_client->press(keyF9, {controlL, shiftL});
  processEventsUntil([] { return false; }, quietMs);
  EXPECT_EQ(runs, 0);
}

TEST_F(GlobalHotkeyTest, hotkeys_pressHandledAfterUnregisterRunsNothing) {
  VelkGlobalHotkeyManager manager;
  int runs = 0;
  const std::optional<std::uint32_t> id = manager.registerHotkey({keyF9, 0}, [&] { ++runs; });
  ASSERT_TRUE(id);
  m_client->press(keyF9, {});
  // Let the press reach the application, but unregister before its action's turn comes.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 0);
  manager.unregister(*id);
  processEventsUntil([] { return false; }, quietMs);
  EXPECT_EQ(runs, 0);
}

TEST_F(GlobalHotkeyTest, hotkeys_unregisterAllKeepsCounting) {
  VelkGlobalHotkeyManager manager;
  ASSERT_EQ(manager.registerHotkey({keyF9, 0}, [] {}), 1u);
  ASSERT_EQ(manager.registerHotkey({keyF10, 0}, [] {}), 2u);
  manager.unregisterAll();
  EXPECT_TRUE(keyIsFree(keyF9, 0));
  EXPECT_TRUE(keyIsFree(keyF10, 0));
  EXPECT_EQ(manager.registerHotkey({keyF9, 0}, [] {}), 3u);
}

TEST_F(GlobalHotkeyTest, hotkeys_destroyedManagerReleasesEveryKey) {
  auto manager = std::make_unique<VelkGlobalHotkeyManager>();
  ASSERT_TRUE(manager->registerHotkey({keyF9, 0}, [] {}));
  ASSERT_TRUE(manager->registerHotkey({keyF10, controlShift}, [] {}));
  ASSERT_TRUE(manager->registerHotkey({keyK, VelkHotkeyDescriptor::cmdOptionFlag}, [] {}));
  manager.reset();
  EXPECT_TRUE(keyIsFree(keyF9, 0));
  EXPECT_TRUE(keyIsFree(keyF10, controlShift));
  EXPECT_TRUE(keyIsFree(keyK, VelkHotkeyDescriptor::cmdOptionFlag));
}

TEST_F(GlobalHotkeyTest, hotkeys_destroyedManagerIsNeverCalledAgain) {
  int oldRuns = 0;
  int newRuns = 0;
  auto old = std::make_unique<VelkGlobalHotkeyManager>();
  ASSERT_TRUE(old->registerHotkey({keyF9, 0}, [&] { ++oldRuns; }));
  m_client->press(keyF9, {});
  old.reset();
  // The press that was under way when the old manager went reaches no one.
  processEventsUntil([] { return false; }, quietMs);
  EXPECT_EQ(oldRuns, 0);
  // The same key, taken by a manager that lives: only its action runs.
  VelkGlobalHotkeyManager current;
  ASSERT_TRUE(current.registerHotkey({keyF9, 0}, [&] { ++newRuns; }));
  m_client->press(keyF9, {});
  EXPECT_TRUE(processEventsUntil([&] { return newRuns == 1; }, deliveryMs));
  processEventsUntil([] { return false; }, quietMs);
  EXPECT_EQ(oldRuns, 0);
  EXPECT_EQ(newRuns, 1);
}

}
