// SPDX-License-Identifier: LicenseRef-Proprietary
// The window's tests read the screen as the X server shows it: a private Xvfb on a free display
// (never the user's desktop), the web engine and the user's folders settled before the
// application exists. The window is drawn as on a desktop with a graphics driver: through
// OpenGL (Mesa's software rasteriser under Xvfb), where the editor page is composed with the
// window's widgets on the graphics path. Where no X server or no OpenGL can be had the tests skip.
#include "app/editor/UDFEditorPageScheme.h"
#include "app/editor/UDFEditorWebView.h"
#include "core/backends/UDFCoreBackEnds.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/XvfbServer.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char **argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) {
    listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  }
  QTemporaryDir home;
  if (!home.isValid()) {
    return 1;
  }
  XvfbServer server;
  if (!listing && server.start(1600, 1000)) {
    qputenv("DISPLAY", server.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  // The engine's flags as a user's desktop gets them (the program turns the GPU off only for
  // root, where Chromium cannot use it), and Qt Quick on its default graphics path.
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-background-networking");
  qunsetenv("QT_QUICK_BACKEND");
  // As the program starts.
  UDFCoreBackEnds::install();
  UDFWebEngineSetup::prepareProcess();
  UDFEditorWebView::prepareProcess();
  UDFEditorPageScheme::registerScheme();
  int status = 0;
  {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
    QApplication::setApplicationName(QStringLiteral("VelkUDFWindowTests"));
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    ProcessWideState::guardEveryTest();
    status = RUN_ALL_TESTS();
  }
  return status;
}
