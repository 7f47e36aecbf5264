// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

// A small UYAP form as the court's editor writes it: two party lines (a paragraph of a repeating
// group: a bold label, a tab, a two-word name field whose space belongs to the field, a run of the
// field group and an address field) and a closing line. Its elements carry the attributes the
// model keeps unread (GroupName, RepeatingLabel, fieldGroupName, isList, header, ...).
namespace PartyLinesForm {

// How the party lines' runs and fields are set. The court's forms set them apart from the
// paragraph's own 12 points (its style's), an addressee's fields often bold.
struct Face {
  int size = 12;
  bool boldFields = false;
};

// Its content.xml.
QByteArray contentXML(const Face &face = {});

// Writes it as a UDF container at `path`; false when it cannot.
bool write(const QString &path, const Face &face = {});

// The elements of a content.xml with every offset and length left out: what a save writes of
// each element besides where its text stands in the text pool.
QString elementsWithoutOffsets(const QString &contentXML);

}
