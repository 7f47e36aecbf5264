// SPDX-License-Identifier: LicenseRef-Proprietary
// The hot-key tests need an X server of their own: a private Xvfb on a free display, so that
// their grabs never touch the user's desktop. Where none can be started the application runs
// offscreen and the tests skip.
#include "tests/support/XvfbServer.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char **argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) {
    listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  }
  XvfbServer server;
  if (!listing && server.start()) {
    qputenv("DISPLAY", server.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  int status = 0;
  {
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  return status;
}
