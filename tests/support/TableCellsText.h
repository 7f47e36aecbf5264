// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFTable.h"

#include <QString>

namespace TableCellsText {

// Each cell of the table, row by row: its border, sides, style, width, colour, fill and text,
// joined by "|", for readable comparisons of tables.
QString of(const UDFTable &table);

}
