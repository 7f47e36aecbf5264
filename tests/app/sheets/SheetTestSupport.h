// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFStudioPresentation.h"
#include "kit/Localization/VelkLanguage.h"

#include <QString>

class QDialog;
class QWidget;
class UDFStudioViewModel;
class VelkSheetHost;

// Presents `sheet` as the window does: a new presentation of the view model, its catalog
// content in a sheet of `host` at its smallest size, on screen.
QDialog *presentSheet(VelkSheetHost &host, UDFStudioViewModel &model, UDFStudioPresentation::Sheet sheet);

// A picture of a sheet in build/screenshots as "<name>-<language>.png", taken once its
// layouts have settled.
void saveSheetScreenshot(QWidget *sheet, const QString &name, VelkLanguage language);
// The same at once, as the sheet stands, without turning the event loop first.
void saveSheetScreenshotNow(QWidget *sheet, const QString &name, VelkLanguage language);
