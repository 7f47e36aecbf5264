// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QWidget;
class UDFStudioTexts;
class UDFTargetDocument;

// The pieces the studio's sheets and start page are built from, in the glass look.
namespace UDFSheetParts {

// The side of the symbol at the start of a sheet's header.
inline constexpr int kHeaderSymbolSide = 18;

// The system font at `points` design points.
QFont systemFont(qreal points, QFont::Weight weight = QFont::Normal);
// The system's fixed-pitch font at `points` design points.
QFont monoFont(qreal points, QFont::Weight weight = QFont::Normal);
// Outside or fixed text as plain text (never markup) in `font` and `color`.
QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);
// The same in the system font at `points`.
QLabel *text(const QString &text, qreal points, QFont::Weight weight, const QColor &color);
// Text of `widget` in `color`, whatever role its parent gives text (a button's is ButtonText).
void setTextColor(QWidget *widget, const QColor &color);
// Gives a wrapping label `width` and the height its text takes at that width, so that a layout
// that centres it does not fold it into a narrow column or cut its last line. Call again after
// the text changes.
void fitWrappedLabel(QLabel *label, int width);
// A design symbol in one colour, `side` points square.
QLabel *symbol(const QString &name, const QColor &color, int side, QWidget *parent = nullptr);
// A one-point line across the sheet in the subtle border colour.
QFrame *divider(QWidget *parent = nullptr);
// A row's ground: `color` at `opacity` over the sheet's ground.
QWidget *band(const QColor &color, qreal opacity, QWidget *parent);
// The strip that tells what failed, across a sheet: the warning symbol and the message (wrapped,
// selectable) in the danger colour on a faint band of it, a divider below. `message` is set to
// the message's label.
QWidget *errorStrip(QLabel *&message, QWidget *parent);
// The header's close button, "xmark.circle.fill", named "Close" in the interface language. It
// takes no focus: Escape closes every sheet, and the button must not be where a sheet's focus
// starts.
QToolButton *closeButton(const UDFStudioTexts &texts, QWidget *parent = nullptr);
// The line under a sheet's title that names the document the sheet acts on.
QString documentLine(const UDFStudioTexts &texts, const UDFTargetDocument &document);
// A sheet's header row: the symbol, the title over an optional subtitle, room, then `trailing`
// widgets in order (buttons, the close button last).
QWidget *header(const QString &symbolName, const QColor &symbolColor, int symbolSide, const QString &title, qreal titlePoints,
                const QString &subtitle, const QList<QWidget *> &trailing);
// A frameless vertical scroll area around `column`, both see-through so that the sheet's
// ground shows.
QScrollArea *scrollingColumn(QWidget *column, QWidget *parent = nullptr);
// A single-line field in the glass look.
void styleField(QLineEdit *field);
// A switch with its text in the primary text colour.
QCheckBox *toggle(QWidget *parent = nullptr);

}
