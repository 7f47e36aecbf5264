// SPDX-License-Identifier: LicenseRef-Proprietary
#include "cli/renderer/module/VelkRendererGuiApplication.h"

#include <QGuiApplication>

namespace VelkRendererGuiApplication {

QCoreApplication *make(int &argc, char **argv) {
  const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (noDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  return new QGuiApplication(argc, argv);
}

}
