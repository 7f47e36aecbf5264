// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <vector>

// A mediation record's shape as the court's editor writes it: each paragraph ends in a run of its
// own (the element over the paragraph's line feed, or an empty line's only element) whose font is
// not the paragraph's: a heading closed in Century751 B 11 bold, an empty line of 11 points, an
// empty line in bold underline with an attribute the model does not read, and a last line whose
// one run covers its text and its line feed.
namespace EmptyLinesForm {

// Its content.xml.
QByteArray contentXML();

// The attributes of each paragraph's last element in `contentXML`, by name, its place in the text
// pool (startOffset, length) left out: read by Qt's XML reader, not by ours.
std::vector<QMap<QString, QString>> paragraphEnds(const QByteArray &contentXML);

}
