// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;
class QWidget;

// Small pieces the studio's sheets are built from, in the glass look.
namespace UDFSheetChrome {

// The system font at `points` design points.
QFont systemFont(qreal points, QFont::Weight weight = QFont::Normal);
// The system's fixed-pitch font at `points` design points.
QFont monospacedFont(qreal points);
// A label that shows `text` as plain text, never as markup (names and errors come from outside).
QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr);
// A design symbol in one colour, `side` points square.
QLabel *symbol(const QString &name, const QColor &color, int side, QWidget *parent = nullptr);
// The header's close button, "xmark.circle.fill"; it takes no focus (Escape closes the sheet).
QToolButton *closeButton(const QString &accessibleName, QWidget *parent = nullptr);
// A one-point line across the sheet in the subtle border colour.
QFrame *divider(QWidget *parent = nullptr);
// A see-through vertical scroll area around `column`, so that the sheet's ground shows.
QScrollArea *scrollingColumn(QWidget *column, QWidget *parent = nullptr);
// A switch with its text in the primary text colour.
QCheckBox *toggle(QWidget *parent = nullptr);

}
