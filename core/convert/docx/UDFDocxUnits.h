// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QtGlobal>

// The package's units, from the model's points. Every conversion rounds to the nearest
// integer, halves away from zero. A value that is not a number gives 0 and one beyond the
// range a word processor reads gives the nearer end of that range, so that no conversion
// can overflow. The `Unsigned` forms are for attributes whose schema type has no sign
// (page size, left and right margins, spacing, font size, column widths, image extents):
// a negative model value would make the package invalid, so it is written as 0.
namespace UDFDocxUnits {

// Twentieths of a point.
qint64 twips(double points);
qint64 unsignedTwips(double points);

// Half-points, for font sizes.
qint64 halfPoints(double points);

// English Metric Units (12,700 per point), for image extents.
qint64 emu(double points);

// 240ths of a single line, at least one line.
qint64 lineTwoForties(double multiplier);

// An integer as decimal text.
inline QString text(qint64 value) { return QString::number(value); }

}
