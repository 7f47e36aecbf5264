// SPDX-License-Identifier: LicenseRef-Proprietary
// The studio window holds the editor page: the web engine's scheme and environment must be
// settled before the application exists, and the user's folders are temporary.
#include "app/editor/UDFEditorPageScheme.h"
#include "core/backends/UDFCoreBackEnds.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"
#include "tests/support/ProcessWideState.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
  QTemporaryDir home;
  if (!home.isValid()) {
    return 1;
  }
  // An offscreen screen of a common desktop's size (the default one is smaller than the window).
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    QFile screens(home.path() + QStringLiteral("/screens.json"));
    if (!screens.open(QIODevice::WriteOnly) ||
        screens.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080}]})") < 0) {
      return 1;
    }
    screens.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toLocal8Bit());
  }
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
  // As the program starts.
  UDFCoreBackEnds::install();
  UDFWebEngineSetup::prepareProcess();
  UDFEditorPageScheme::registerScheme();
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
  QApplication::setApplicationName(QStringLiteral("VelkUDFShellTests"));
  QApplication::setQuitOnLastWindowClosed(false);
  testing::InitGoogleTest(&argc, argv);
  ProcessWideState::guardEveryTest();
  return RUN_ALL_TESTS();
}
