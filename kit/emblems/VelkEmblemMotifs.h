// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/emblems/VelkEmblemTone.h"

#include <optional>
#include <span>

class QPainter;

// The grounds and glyphs that the suite's emblems are composed of, in artwork units. Grounds
// are painted in the primary ink; glyphs are cut out of it in white glass and painted in the
// light detail colour in the flat tone. Private to the artwork groups.
namespace VelkEmblemMotifs {

// Grounds.
void tile(QPainter &p, const VelkEmblemTone &t);
void disc(QPainter &p, const VelkEmblemTone &t);
void sheet(QPainter &p, const VelkEmblemTone &t);
void bubble(QPainter &p, const VelkEmblemTone &t);
// A second sheet behind the ground, parted from it by a gap in white glass.
void backSheet(QPainter &p, const VelkEmblemTone &t);

// Glyphs.
void lines(QPainter &p, const VelkEmblemTone &t, int count);
void bars(QPainter &p, const VelkEmblemTone &t, std::span<const qreal> heights);
void rays(QPainter &p, const VelkEmblemTone &t, int count);
void grid(QPainter &p, const VelkEmblemTone &t, int columns, int rows);
// The glyph in `paint`, or cut out of the ground when none is given.
void play(QPainter &p, const VelkEmblemTone &t, std::optional<VelkFlatPaint> paint = std::nullopt);
void wave(QPainter &p, const VelkEmblemTone &t, int humps, std::optional<VelkFlatPaint> paint = std::nullopt);
void clock(QPainter &p, const VelkEmblemTone &t);
void check(QPainter &p, const VelkEmblemTone &t);
void plus(QPainter &p, const VelkEmblemTone &t);
void envelope(QPainter &p, const VelkEmblemTone &t);
void lock(QPainter &p, const VelkEmblemTone &t);
void magnifier(QPainter &p, const VelkEmblemTone &t);
void globe(QPainter &p, const VelkEmblemTone &t);
void note(QPainter &p, const VelkEmblemTone &t);
void bolt(QPainter &p, const VelkEmblemTone &t);
// A key, drawn with the context rotated about the centre.
void key(QPainter &p, const VelkEmblemTone &t);
// A compass needle, drawn with the context rotated about the centre.
void compass(QPainter &p, const VelkEmblemTone &t);
void cloud(QPainter &p, const VelkEmblemTone &t);
void prompt(QPainter &p, const VelkEmblemTone &t);
void star(QPainter &p, const VelkEmblemTone &t, int points);
void cycle(QPainter &p, const VelkEmblemTone &t);
void pie(QPainter &p, const VelkEmblemTone &t);
void letter(QPainter &p, const VelkEmblemTone &t, char shape);
// A battery whose charge is drawn through a clip to the filled share.
void battery(QPainter &p, const VelkEmblemTone &t, qreal charge);
// A round badge at the lower right, parted from the ground by a ring in white glass.
void badge(QPainter &p, const VelkEmblemTone &t, char glyph);
// Three swatches; the flat tone shades them from the primary colour's components.
void swatches(QPainter &p, const VelkEmblemTone &t);
// A brush over a palette; the flat tone derives the palette from the primary colour.
void palette(QPainter &p, const VelkEmblemTone &t);

}
