// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

class QWidget;

namespace UiScreenshots {

// Lays `widget` out at its current size and writes what it shows to
// build/screenshots/<name>.png; returns the file's path. A widget that shows nothing (an
// empty grab) or a file that could not be written fails the running test, and gives no path.
QString save(QWidget &widget, const QString &name);

}
