// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFTabAlignment.h"

#include "core/model/UDFEnumTable.h"

namespace {

using TabAlignmentRow = UDFEnumTable::Row<UDFTabAlignment::Case, qint64>;
// Pairs each alignment with the integer code written in files, in one table that the lookup by
// code, the list of cases and the way back to a code all read. A new case needs a row here too;
// code 3 has no row, so it gives no alignment.
constexpr std::array<TabAlignmentRow, 5> tabAlignmentRows{{{UDFTabAlignment::left, 0},
                                                           {UDFTabAlignment::right, 1},
                                                           {UDFTabAlignment::center, 2},
                                                           {UDFTabAlignment::decimal, 4},
                                                           {UDFTabAlignment::bar, 5}}};

}

std::optional<UDFTabAlignment> UDFTabAlignment::fromRawValue(qint64 raw) { return UDFEnumTable::caseOf(tabAlignmentRows, raw); }

std::vector<UDFTabAlignment> UDFTabAlignment::allCases() { return UDFEnumTable::allCases<UDFTabAlignment>(tabAlignmentRows); }

qint64 UDFTabAlignment::rawValue() const { return UDFEnumTable::rawOf(tabAlignmentRows, m_case); }
