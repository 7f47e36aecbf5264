// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;
class VelkGlassLabelButton;

// The small pieces the hub's frame and tabs are built from, in the glass look.
namespace CaseFolderHubLook {

// The accent of the hub's icons, badges and progress (the deep indigo palette's).
QColor accent();
// A row's ground: `color` at `opacity` over the sheet's ground.
QWidget *band(const QColor &color, qreal opacity, QWidget *parent);
// A one-point divider across a column, in the subtle border colour.
QWidget *hairline(QWidget *parent);
// A design symbol in one colour, `side` points square.
QLabel *symbol(const QString &name, const QColor &color, int side, QWidget *parent);
// A label of plain text (outside text never turns into markup).
QLabel *text(const QFont &font, const QColor &color, QWidget *parent);
// The system's fixed-width face at a design size.
QFont monospaced(qreal points, bool bold);
// A slim scroll bar: a faint handle on no track, for lists over the sheet's ground.
QString scrollBarStyleSheet();
VelkGlassLabelButton *primaryButton(const QString &symbolName, QWidget *parent);
VelkGlassLabelButton *glassButton(const QString &symbolName, QWidget *parent);

}
