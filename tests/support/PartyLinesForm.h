// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

// A small UYAP form as the court's editor writes it: two party lines (a paragraph of a repeating
// group: a bold label, a tab, a two-word name field whose space belongs to the field, a run of the
// field group and an address field) and a closing line. Its elements carry the attributes the
// model keeps unread (GroupName, RepeatingLabel, fieldGroupName, isList, header, ...).
namespace PartyLinesForm {

// Its content.xml.
QByteArray contentXML();

// Writes it as a UDF container at `path`; false when it cannot.
bool write(const QString &path);

// The elements of a content.xml with every offset and length left out: what a save writes of
// each element besides where its text stands in the text pool.
QString elementsWithoutOffsets(const QString &contentXML);

}
