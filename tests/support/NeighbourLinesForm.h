// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>

// A court form whose lines differ from their neighbours as the court's editor writes them: each
// paragraph and run carries attributes the model keeps unread (GroupName, header, a plain run's
// bold="false") and style names of its own. In order: a party line (a bold label, a tab, text), a
// line aligned right, an empty bold line, a line that opens with a tab and a field, a plain line,
// a table whose one cell holds two lines, an empty line after the table, another empty line and a
// closing line.
namespace NeighbourLinesForm {

// Its content.xml.
QByteArray contentXML();

// The index among the body's blocks of the table.
constexpr int kTableIndex = 5;

}
