// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QString>

// An sRGB colour from a packed 0xRRGGBB value; the top byte is ignored.
QColor velkColorFromHex(quint32 hex, double opacity = 1.0);

// The fixed colours of the glass look: white at fixed opacities for surfaces, borders and
// text over the dark ground, and a few opaque status and accent colours.
namespace VelkGlassTokens {

const QColor &surface1();
const QColor &surface2();
const QColor &surface3();
const QColor &borderSubtle();
const QColor &borderStrong();
const QColor &textPrimary();
const QColor &textSecondary();
const QColor &textMuted();
const QColor &success();
const QColor &warning();
const QColor &danger();
const QColor &accentViolet();
const QColor &accentCyan();

// A colour as a style-sheet value, "rgba(r, g, b, a)".
QString styleSheetColor(const QColor &color);

}
