// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

class QLineEdit;

// The style sheet that gives a line edit the glass look, made from the glass tokens.
QString velkGlassInputFieldStyleSheet(qreal cornerRadius, qreal horizontalPadding, qreal verticalPadding);

// Gives `field` the glass look: no system frame, the 12.5-point system font, light text on
// a translucent rounded fill with a subtle outline.
void velkGlassInputField(QLineEdit *field, qreal cornerRadius, qreal horizontalPadding, qreal verticalPadding);
