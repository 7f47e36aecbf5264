// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QCoreApplication>

// The Gui application of a velkudf run that renders, made inside the renderer module
// so that the tool itself never links Qt Gui.
namespace VelkRendererGuiApplication {

// A QGuiApplication, put on Qt's off-screen platform when no display is set (servers, CI) and the
// user chose no platform.
QCoreApplication *make(int &argc, char **argv);

}
