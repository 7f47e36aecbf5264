// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// How a tab reaches its stop on a page, shared by the print page and the editor page so that
// both lay tabs out alike. A paragraph carries its stops in `data-udf-tab-set`
// ("position:alignment:leader", comma-separated, positions in points from the paragraph's
// left edge); each tab is a `span.udf-tab` box whose width the script sets. A tab goes to the
// first stop past where it stands (past the last stop, and in a paragraph without the attribute,
// to the default stops every UDFTabStop::defaultInterval points) and takes that stop's
// alignment: 0 left (the text after the tab starts at the stop), 1 right (the text up to the
// next tab or the paragraph's end ends there), 2 centre (that text is centred on it), 4 decimal
// (its first decimal comma stands at it, as amounts are written in Turkish; without one it ends
// there); any other code is a left stop. In a paragraph whose tab set holds no stop (the
// attribute empty) each tab moves UDFTabStop::stepWithoutStops points on. A stop past the line's
// end stands at the end, and the text after a right, centre or decimal stop ends there at the
// latest. Text that does not fit before a right, centre or decimal stop leaves the tab without
// width.
namespace UDFTabLayoutScript {

// The script function `udfLayoutTabs(paragraphs)`, which lays out the tabs of every element
// of `paragraphs` (an array or node list of `p.udf-p`) at once: one layout per tab position
// instead of one per tab. The page may be scaled (the editor's zoom): the script measures in
// the paragraph's own pixels.
QString function();

}
