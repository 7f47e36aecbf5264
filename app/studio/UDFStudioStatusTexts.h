// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/Localization/VelkLanguage.h"

#include <QString>

struct UDFPageFormat;

// The texts of the status bar under the editor, in the interface language. Numbers are
// plain decimals without grouping in every language.
namespace UDFStudioStatusTexts {

QString saveState(bool isDirty, VelkLanguage language);
// "1250 words · 7840 chars".
QString counts(qint64 words, qint64 chars, VelkLanguage language);
// "A4 (210 × 297 mm) · Portrait"; an unknown paper reads as A4.
QString paper(const UDFPageFormat &format, VelkLanguage language);
QString paperMode(bool darkPaper, VelkLanguage language);
// While the page copies: "Copying…".
QString copying(VelkLanguage language);
// "100%".
QString zoom(int percent);
// What the zoom's figure says while the sheet is fitted to the window's width, below the zoom
// chosen: "Fitted to the window's width; chosen zoom: 100%".
QString fittedZoom(int chosenPercent, VelkLanguage language);

}
