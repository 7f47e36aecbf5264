// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// What an application of the kit is told about its own life: once the event loop runs,
// and when the user starts it again while it runs.
class VelkApplicationDelegate {
public:
  virtual ~VelkApplicationDelegate() = default;
  virtual void applicationDidFinishLaunching() {}
  // Returns whether the application handled the request.
  virtual bool applicationShouldHandleReopen(bool hasVisibleWindows) {
    (void)hasVisibleWindows;
    return true;
  }
};
