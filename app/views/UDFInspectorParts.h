// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFInspectorTexts.h"

#include <QColor>
#include <QFont>
#include <QString>

class QComboBox;
class QLabel;
class QVBoxLayout;
class QWidget;
class VelkGlassButton;
class VelkGlassCard;

// The pieces the inspector's sections are built from: glass cards, plain-text labels, text
// buttons and pop-up pickers that never take the focus from the page.
namespace UDFInspectorParts {

// The gap between a section's cards.
inline constexpr int kSectionSpacing = 12;

// A glass card with 12 points of padding and corner radius; its content goes into `content`,
// a column with `spacing` between its rows.
VelkGlassCard *card(int spacing, QVBoxLayout *&content, QWidget *parent);
// A label showing its text as plain text, never as markup.
QLabel *plainLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent);
// A card's title: 12.5 points semibold.
QLabel *cardTitle(const QString &text, QWidget *parent);
// The system's fixed-pitch font at a design size.
QFont monospaced(qreal points, QFont::Weight weight);
// A text button in the inactive glass style.
VelkGlassButton *textButton(const QString &title, QWidget *parent);
// A pop-up list of choices in the glass look.
QComboBox *popUpPicker(QWidget *parent);
// The colour of a status tone.
QColor toneColor(UDFInspectorTexts::StatusTone tone);

}
