// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>

// Three places where court files put a paragraph's line feed, as the writer lays them out, and a
// last line:
// 0. "Dosya incelendi, " and a bold run that ends in a line feed of its own and then the
//    paragraph's, "…olmuştur.\n\n", one element over both;
// 1. "İŞLEMİ YAPAN\t: " and then the field harcYapaninSicilNo, its line feed under no element;
// 2. "Katip 166943\n" as one bold run of 11 points on a paragraph of 12: the paragraph's mark in
//    the run's face;
// 3. "Hâkim", closed by a run of its own over its line feed.
namespace ParagraphMarksForm {

// Its content.xml, exactly as a save writes it back.
QByteArray contentXML();

}
