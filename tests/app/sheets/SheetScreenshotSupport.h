// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

class QWidget;

// A picture of a sheet in build/screenshots as "<name>-<language>.png", taken once its
// layouts have settled.
void saveSheetScreenshot(QWidget *sheet, const QString &name, VelkLanguage language);
