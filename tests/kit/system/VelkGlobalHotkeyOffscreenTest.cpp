// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/system/VelkGlobalHotkeyManager.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Without an X11 display there is nothing to grab: every registration is refused, and the
// manager still counts and cleans up as on X11.
TEST(GlobalHotkeyWithoutX11, hotkeys_everyRegistrationIsRefused) {
  ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  int runs = 0;
  {
    VelkGlobalHotkeyManager manager;
    EXPECT_EQ(manager.registerHotkey({0xffc6, 0}, [&runs] { ++runs; }), std::nullopt);
    EXPECT_EQ(manager.registerHotkey({0x20, VelkHotkeyDescriptor::cmdShiftFlag}, [&runs] { ++runs; }), std::nullopt);
    manager.unregister(1);
    manager.unregisterAll();
  }
  EXPECT_EQ(runs, 0);
}

}
