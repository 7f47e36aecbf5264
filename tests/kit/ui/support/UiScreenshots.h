// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

class QWidget;

namespace UiScreenshots {

// Lays `widget` out at its current size and writes what it shows to
// build/screenshots/<name>.png; returns the file's path.
QString save(QWidget &widget, const QString &name);

}
