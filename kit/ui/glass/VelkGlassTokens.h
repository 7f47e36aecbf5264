// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QString>

// An sRGB colour from a packed 0xRRGGBB value; the top byte is ignored.
QColor velkColorFromHex(quint32 hex, double opacity = 1.0);

// White at `opacity`, the glass look's surfaces, borders and text over the dark ground.
QColor velkWhiteAt(double opacity);

// The fixed values of the glass look: white at fixed opacities for surfaces, borders and text
// over the dark ground, a few opaque status and accent colours, and the named metrics (spacing,
// corner radii, type sizes) that views lay themselves out with instead of literals.
namespace VelkGlassTokens {

const QColor &surface1();
const QColor &surface2();
const QColor &surface3();
const QColor &borderSubtle();
const QColor &borderStrong();
const QColor &textPrimary();
const QColor &textSecondary();
const QColor &textMuted();
// Opaque white: titles over the ground, text on accent fills and on the toast's dark capsule.
const QColor &textBright();
// The opaque dark surface of what stands over the page (the toast): nothing of the page shows
// through it, so its text reads the same over a white page and over the dark ground.
const QColor &surfaceOpaque();
const QColor &success();
const QColor &warning();
const QColor &danger();
const QColor &accentViolet();
const QColor &accentCyan();

// A colour as a style-sheet value, "rgba(r, g, b, a)".
QString styleSheetColor(const QColor &color);

// Gaps between items and insets around content, in logical pixels (one design point each),
// smallest first. Every gap and margin of the kit's views is one of these.
namespace Spacing {
inline constexpr int none = 0;
inline constexpr int hairline = 2;
inline constexpr int tiny = 3;
inline constexpr int xxSmall = 4;
inline constexpr int compact = 5;
inline constexpr int xSmall = 6;
inline constexpr int snug = 7;
inline constexpr int small = 8;
inline constexpr int cozy = 9;
inline constexpr int medium = 10;
inline constexpr int roomy = 11;
inline constexpr int large = 12;
inline constexpr int xLarge = 14;
inline constexpr int xxLarge = 16;
inline constexpr int wide = 18;
inline constexpr int section = 20;
inline constexpr int page = 24;
inline constexpr int spacious = 32;
} // namespace Spacing

// Corner radii of the glass shapes, by what they round (logical pixels).
namespace Radius {
inline constexpr qreal segment = 5.5; // the chosen segment inside a segmented picker
inline constexpr qreal chip = 6;      // chips, log rows, icon buttons
inline constexpr qreal picker = 7;    // the capsule of a segmented picker
inline constexpr qreal control = 8;   // glass buttons, input fields, thumbnails, small tiles
inline constexpr qreal primaryButton = 9;
inline constexpr qreal card = 10;  // cards, panels, tiles, error boxes
inline constexpr qreal gauge = 13; // the memory gauge's card
inline constexpr qreal sheet = 14; // large cards on a sheet or the window
} // namespace Radius

// The type scale: sizes of the system font in design points, smallest first.
namespace TypeSize {
inline constexpr qreal micro = 9;
inline constexpr qreal caption2 = 9.5;
inline constexpr qreal caption = 10;
inline constexpr qreal footnote = 10.5;
inline constexpr qreal small = 11;
inline constexpr qreal body = 11.5;
inline constexpr qreal callout = 12;
inline constexpr qreal control = 12.5;
inline constexpr qreal headline = 13;
inline constexpr qreal subtitle = 14;
inline constexpr qreal title3 = 15;
inline constexpr qreal title3Emphasis = 15.5;
inline constexpr qreal title2 = 16;
inline constexpr qreal title = 18;
inline constexpr qreal display = 42;
} // namespace TypeSize
}
