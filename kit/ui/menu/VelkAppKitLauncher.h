// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/activation/VelkApplicationDelegate.h"
#include "kit/ui/menu/VelkAppMenuConfiguration.h"

#include <memory>

class VelkAppMenuController;

// The one call with which an application of the kit starts: it keeps the delegate, builds
// the menu bar, puts it on every main window that shows, tells the delegate once the event
// loop runs, and runs the Qt event loop. A QApplication must exist.
class VelkAppKitLauncher {
public:
  static int run(std::unique_ptr<VelkApplicationDelegate> delegate, VelkAppMenuConfiguration configuration);

  // Kept for the life of the process once `run` was called; null before.
  static VelkAppMenuController *menuController();
  static VelkApplicationDelegate *delegate();

  // The parts of `run` before the event loop, for an application that runs the loop itself.
  static void install(std::unique_ptr<VelkApplicationDelegate> delegate, VelkAppMenuConfiguration configuration);
};
