// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;
class UDFStudioViewModel;

// The pieces the studio's sheets and start page are built from, in the glass look.
namespace UDFSheetParts {

// The side of the symbol at the start of a sheet's header.
inline constexpr int kHeaderSymbolSide = 18;

// Outside or fixed text as plain text (never markup) in the system font at `points`.
QLabel *text(const QString &text, qreal points, QFont::Weight weight, const QColor &color);
// Text of `widget` in `color`, whatever role its parent gives text (a button's is ButtonText).
void setTextColor(QWidget *widget, const QColor &color);
// Gives a wrapping label `width` and the height its text takes at that width, so that a layout
// that centres it does not fold it into a narrow column or cut its last line. Call again after
// the text changes.
void fitWrappedLabel(QLabel *label, int width);
// A design symbol in one colour, `side` points square.
QLabel *symbol(const QString &symbol, const QColor &color, int side, const QWidget *context);
// A one-point line across the sheet in the subtle border colour.
QFrame *divider();
// The header's close button: the cross symbol, no frame, "Close" as its tooltip.
QAbstractButton *closeButton(const UDFStudioViewModel &viewModel);
// A sheet's header row: the symbol, the title over an optional subtitle, room, then `trailing`
// widgets in order (buttons, the close button last).
QWidget *header(const QString &symbolName, const QColor &symbolColor, int symbolSide, const QString &title, qreal titlePoints,
                const QString &subtitle, const QList<QWidget *> &trailing);
// The fixed-pitch system font at `points` (logical pixels).
QFont monoFont(qreal points, QFont::Weight weight);
// A frameless vertical scroll area around `column`, both see-through so that the sheet's
// ground shows.
QScrollArea *scrollingColumn(QWidget *column);
// A single-line field in the glass look.
void styleField(QLineEdit *field);

}
