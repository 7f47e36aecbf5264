// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFTabLeader.h"

#include "core/model/UDFEnumTable.h"

namespace {

using TabLeaderRow = UDFEnumTable::Row<UDFTabLeader::Case, qint64>;
// One table ties the leaders to their file codes and serves both directions of the conversion as
// well as the list of cases, so the two directions cannot disagree. A case added to the enum needs
// its row here; a code without one, such as 6, names no leader.
constexpr std::array<TabLeaderRow, 6> tabLeaderRows{{{UDFTabLeader::none, 0},
                                                     {UDFTabLeader::dots, 1},
                                                     {UDFTabLeader::hyphens, 2},
                                                     {UDFTabLeader::underline, 3},
                                                     {UDFTabLeader::thickLine, 4},
                                                     {UDFTabLeader::equals, 5}}};

}

std::optional<UDFTabLeader> UDFTabLeader::fromRawValue(qint64 raw) { return UDFEnumTable::caseOf(tabLeaderRows, raw); }

std::vector<UDFTabLeader> UDFTabLeader::allCases() { return UDFEnumTable::allCases<UDFTabLeader>(tabLeaderRows); }

qint64 UDFTabLeader::rawValue() const { return UDFEnumTable::rawOf(tabLeaderRows, m_case); }
