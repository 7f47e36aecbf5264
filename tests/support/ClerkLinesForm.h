// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>

// A table cell of a court record holding a clerk's line twice, in one text and face (bold, 11
// points), and "Hâkim": the first clerk's line with its mark folded into its run as the court's
// editor writes it ("Katip 166943\n" as one element), the second with its mark under an element of
// its own, and "Hâkim" folded as well.
namespace ClerkLinesForm {

// Its content.xml, exactly as a save writes it back.
QByteArray contentXML();

}
