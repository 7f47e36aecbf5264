// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QJsonObject>
#include <QString>

// How a tab reaches its stop on a page, shared by the print page and the editor page so that
// both lay tabs out alike. A paragraph carries its stops in `data-udf-tab-set`
// ("position:alignment:leader", comma-separated, positions in points from the paragraph's
// left edge); each tab is a `span.udf-tab` box whose width the script sets. A tab goes to the
// first stop past where it stands and takes that stop's UDFTabAlignment: left (the text after the
// tab starts at the stop), right (the text up to the next tab or the paragraph's end ends
// there), centre (that text is centred on it), decimal (its first decimal comma stands at it, as
// amounts are written in Turkish; without one it ends there); any other code is a left stop, and
// no stop's leader is drawn. A tab that finds no stop after it in the set (the attribute empty,
// or past its last stop) moves UDFTabStop::stepWithoutStops points on; a paragraph without the
// attribute has left stops every UDFTabStop::defaultInterval points. In a centred or
// right-aligned paragraph every tab moves UDFTabStop::stepCentredOrRight points on, whatever the
// stops. A stop past the line's end stands at the end, and the text after a right, centre or
// decimal stop ends there at the latest. Text that does not fit before a right, centre or decimal
// stop leaves the tab without width.
namespace UDFTabLayoutScript {

// The script function `udfLayoutTabs(paragraphs, rules)`, which lays out the tabs of every
// element of `paragraphs` (an array or node list of `p.udf-p`) at once: one layout per tab
// position instead of one per tab. The page may be scaled (the editor's zoom): the script
// measures in the paragraph's own pixels.
// Its text is UDFTabLayoutScript.js, built in.
QString function();

// The `rules` the function lays tabs out by, as a JSON object: the model's distances
// (UDFTabStop) and the codes of the right, centre and decimal stops (UDFTabAlignment).
QJsonObject rules();

}
