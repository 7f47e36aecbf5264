// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFLineFeedPlacement.h"

#include "core/model/UDFEnumTable.h"

namespace {

using PlacementRow = UDFEnumTable::Row<UDFLineFeedPlacement::Case, QStringView>;
// Pairs each placement with the text that stands for it. Reading and writing both search this one
// table, so a case added to the enum needs a row here before either direction knows it.
constexpr std::array<PlacementRow, 3> placementRows{{
    {UDFLineFeedPlacement::afterElements, u"afterElements"},
    {UDFLineFeedPlacement::inLastRun, u"inLastRun"},
    {UDFLineFeedPlacement::none, u"none"},
}};

}

std::optional<UDFLineFeedPlacement> UDFLineFeedPlacement::fromRawValue(QStringView raw) {
  return UDFEnumTable::caseOf(placementRows, raw);
}

QString UDFLineFeedPlacement::rawValue() const { return UDFEnumTable::rawOf(placementRows, m_case).toString(); }
