// SPDX-License-Identifier: LicenseRef-Proprietary
// The entry of every test executable. A test folder names the application its tests need in its
// TestFolder.cmake; the build compiles this file once per kind (see tests/CMakeLists.txt):
//   core      a QCoreApplication, so that Qt's event loop and application paths exist;
//   gui       a QGuiApplication, for Qt's rich-text engine, images, fonts and painting;
//   widgets   a QApplication, for widget tests;
//   webengine a QGuiApplication made after the web engine's scheme and settings, for PDF output;
//   isolated  a QCoreApplication whose user settings and data live in a temporary folder, so that
//             tests which write them never touch the real user's, and each test finds them, and
//             the locales, as the run began (ProcessWideState);
//   studio    a QApplication with the user's folders isolated so: the studio's views and sheets
//             change the interface language, which is stored as a user default;
//   studioweb the same, made after the web engine's scheme and settings (the case-folder hub
//             prints PDF pages through the engine).
// A folder's `test_back_ends` fills the back-end table first, as a program does at start:
//   core      with the core's own back ends (VELK_TEST_BACK_ENDS_CORE);
//   cli       with velkudf's, from the modules it loads (VELK_TEST_BACK_ENDS_CLI);
//   signature with the core's signature check alone, the rest missing, as in a program that
//             loads neither the web engine nor Tesseract (VELK_TEST_BACK_ENDS_SIGNATURE).
#if defined(VELK_TEST_APP_STUDIO) || defined(VELK_TEST_APP_STUDIOWEB)
#define VELK_TEST_WITH_WIDGETS
#define VELK_TEST_WITH_ISOLATED_FOLDERS
#endif
#if defined(VELK_TEST_APP_WIDGETS)
#define VELK_TEST_WITH_WIDGETS
#endif
#if defined(VELK_TEST_APP_ISOLATED)
#define VELK_TEST_WITH_ISOLATED_FOLDERS
#endif
#if defined(VELK_TEST_APP_WEBENGINE) || defined(VELK_TEST_APP_STUDIOWEB)
#define VELK_TEST_WITH_WEB_ENGINE
#endif

#if defined(VELK_TEST_WITH_WIDGETS)
#include <QApplication>
#elif defined(VELK_TEST_APP_GUI) || defined(VELK_TEST_APP_WEBENGINE)
#include <QGuiApplication>
#else
#include <QCoreApplication>
#endif

#if defined(VELK_TEST_WITH_WEB_ENGINE)
#include "core/convert/pdf/UDFWebEngineSanitizerOptions.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"
#endif

#if defined(VELK_TEST_WITH_ISOLATED_FOLDERS)
#include "tests/support/ProcessWideState.h"

#include <QTemporaryDir>
#endif

#if defined(VELK_TEST_BACK_ENDS_CORE)
#include "core/backends/UDFCoreBackEnds.h"
#elif defined(VELK_TEST_BACK_ENDS_CLI)
#include "cli/VelkCLIBackEnds.h"
#elif defined(VELK_TEST_BACK_ENDS_SIGNATURE)
#include "core/backends/UDFBackEnds.h"
#include "core/sign/UDFDocumentServiceSignature.h"
#endif

#include <gtest/gtest.h>

namespace {

int runTests(int &argc, char **argv) {
#if defined(VELK_TEST_WITH_WIDGETS)
  QApplication app(argc, argv);
#elif defined(VELK_TEST_APP_GUI) || defined(VELK_TEST_APP_WEBENGINE)
  QGuiApplication app(argc, argv);
#else
  QCoreApplication app(argc, argv);
#endif
#if defined(VELK_TEST_APP_ISOLATED)
  QCoreApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
  QCoreApplication::setApplicationName(QStringLiteral("VelkLanguageTests"));
#elif defined(VELK_TEST_WITH_ISOLATED_FOLDERS)
  QCoreApplication::setOrganizationName(QStringLiteral("QuorvaneTest"));
  QCoreApplication::setApplicationName(QStringLiteral("VelkUDFStudioTests"));
#endif
  testing::InitGoogleTest(&argc, argv);
#if defined(VELK_TEST_WITH_ISOLATED_FOLDERS)
  ProcessWideState::guardEveryTest();
#endif
  return RUN_ALL_TESTS();
}

}

int main(int argc, char **argv) {
#if defined(VELK_TEST_BACK_ENDS_CORE)
  UDFCoreBackEnds::install();
#elif defined(VELK_TEST_BACK_ENDS_CLI)
  VelkCLIBackEnds::install();
#elif defined(VELK_TEST_BACK_ENDS_SIGNATURE)
  UDFBackEnds backEnds;
  backEnds.signatureCheck = &UDFDocumentService::verifySignature;
  UDFBackEnds::install(backEnds);
#endif
  // Test discovery runs the program outside ctest's environment, often without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
#if defined(VELK_TEST_WITH_WEB_ENGINE)
  UDFWebEngineSetup::prepareProcess();
#endif
#if defined(VELK_TEST_WITH_ISOLATED_FOLDERS)
  // Pointed at the temporary folder before Qt first asks for the user's folders.
  QTemporaryDir home;
  if (!home.isValid()) {
    return 1;
  }
  qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
#endif
  return runTests(argc, argv);
}
