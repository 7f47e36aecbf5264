// SPDX-License-Identifier: LicenseRef-Proprietary
// VelkUDF, the desktop editor of UYAP UDF documents.
#include "app/editor/UDFEditorPageScheme.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/shell/UDFEditorMenuModel.h"
#include "app/shell/UDFSingleInstance.h"
#include "app/shell/VelkUDFAppDelegate.h"
#include "core/backends/UDFCoreBackEnds.h"
#include "core/convert/pdf/UDFWebEngineSetup.h"
#include "kit/ui/menu/VelkAppKitLauncher.h"

#include <QApplication>

#include <memory>

int main(int argc, char **argv) {
  // The editor links every back end itself.
  UDFCoreBackEnds::install();
  // The web engine's schemes and environment are fixed before the application exists.
  UDFWebEngineSetup::prepareProcess();
  UDFEditorPageScheme::registerScheme();
  UDFEditorWebView::prepareProcess();
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Quorvane"));
  QApplication::setApplicationName(QStringLiteral("VelkUDF"));
  QApplication::setDesktopFileName(QStringLiteral("velkudf"));
  // The window controller decides when closing the window ends the program.
  QApplication::setQuitOnLastWindowClosed(false);

  const QStringList paths = VelkUDFAppDelegate::launchPaths(QApplication::arguments());
  auto delegate = std::make_unique<VelkUDFAppDelegate>(QApplication::arguments());
  VelkUDFAppDelegate *running = delegate.get();
  UDFSingleInstance instance([running](const QStringList &forwarded) {
    running->openStudioWindow();
    running->openPaths(VelkUDFAppDelegate::launchPaths(QStringList{QString()} + forwarded));
  });
  bool hasBus = false;
  if (!instance.claim(&hasBus) && hasBus && UDFSingleInstance::forward(paths)) {
    return 0;
  }
  VelkAppMenuConfiguration configuration = UDFEditorMenuModel::configuration(*running);
  return VelkAppKitLauncher::run(std::move(delegate), std::move(configuration));
}
