// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// The white space at the end of a justified line hangs past the measure on screen, wherever its
// spaces come from. On paper the engine hangs only the spaces of the line's last text run: a run
// that ends in a space before a run of spaces (a party's name, then spaces that carry the line on
// to its end) kept its space inside the line, as one more gap to spread the line over, and every
// word of the line stood up to a space's width left of where the editor page shows it. Before a
// print page prints, this script leaves the white space that ends such a line to the one run it
// ends in, so that paper hangs what the screen hangs.
namespace UDFLineEndSpacesScript {

// Marks a printed paragraph whose white space runs on from one run into the next.
inline constexpr char kRunOnAttribute[] = "data-udf-spaces-run-on";

// The script function `udfGatherLineEndSpaces(paragraphs)`: for every element of `paragraphs` (an
// array or node list of laid-out `p.udf-p`), wherever a line ends in white space that runs over
// several text nodes, it drops the spaces of all but the last of them. The spaces it drops hang
// past the line's end: no letter moves on screen. Its text is UDFLineEndSpacesScript.js, built in.
QString function();

}
