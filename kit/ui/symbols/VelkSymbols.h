// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The design names its symbols after the original platform's symbol set ("globe",
// "checkmark.circle.fill"); here each maps to a freedesktop icon name, looked up in the
// desktop's icon theme with breeze as the fallback theme.
namespace VelkSymbols {

// The freedesktop icon name of a design symbol; empty for a symbol the table lacks.
QString iconName(const QString &symbol);
// Every design symbol the table maps, sorted.
QStringList symbols();
// Sets breeze as the fallback icon theme, so that icons show on a bare desktop. Idempotent.
void useFallbackTheme();
QIcon icon(const QString &symbol);
// The symbol drawn in one colour (its shape only), `size` logical pixels square.
QPixmap tinted(const QString &symbol, const QColor &color, int size, qreal devicePixelRatio = 1.0);

}
