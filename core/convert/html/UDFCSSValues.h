// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFARGBColor.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The values of CSS and of HTML's presentational attributes, as the readers of other programs'
// markup need them: lengths in points, colours, font families and sizes.
namespace UDFCSSValues {

// What a width or a size may be: a length (in points), a share of what it stands in ("40%"),
// or a relative share among its siblings ("2*", as word processors write columns).
struct Extent {
  enum class Kind { points, percent, share };
  Kind kind = Kind::points;
  double value = 0.0;
  bool operator==(const Extent &) const = default;
};

// A CSS length in points: pt, px, in, cm, mm, pc, q, em and ex (of `fontSizePt`), rem (of 12
// points); a bare number only when it is zero. Nothing for anything else.
std::optional<double> lengthPt(QStringView value, double fontSizePt);

// An HTML attribute's length ("120", "120px"): a bare number is pixels.
std::optional<double> attributeLengthPt(QStringView value);

// A width of CSS or of an attribute: a length, a percentage or a relative share ("128*"); a
// bare number is pixels (attributes only: `attribute`).
std::optional<Extent> extent(QStringView value, bool attribute);

// A CSS colour (a name, one of the system's text colours, #rgb, #rrggbb, #rgba, #rrggbbaa,
// rgb(), rgba()); nothing for "transparent", a colour wholly transparent, keywords such as
// "inherit", and what it cannot read. `attribute`: an HTML attribute's colour, whose "#" may
// be left out.
std::optional<UDFARGBColor> colour(QStringView value, bool attribute = false);

// The first family of a font-family list that names a font, unquoted; nothing when the list
// names only generic families ("serif") or keywords.
std::optional<QString> firstFamily(QStringView value);

// A font-size in points, relative ones (em, %, "larger") of `parentPt`; nothing for what it
// cannot read.
std::optional<double> fontSizePt(QStringView value, double parentPt);

// The size an HTML font element's size attribute stands for ("1" to "7", "+1", "-2").
std::optional<double> fontElementSizePt(QStringView value);

// The words of a CSS value, split at white space outside quotes and brackets.
QStringList words(QStringView value);

}
