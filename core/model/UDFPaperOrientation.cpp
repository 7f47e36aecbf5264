// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFPaperOrientation.h"

#include "core/model/UDFEnumTable.h"

#include <QHashFunctions>

namespace {

using OrientationRow = UDFEnumTable::Row<UDFPaperOrientation::Case, qint64>;
// Converts between orientations and their integer codes through one table, which also supplies the
// list of cases and, by way of the raw value, the hash. Code 0 is landscape, not an unset value; a
// default-constructed orientation is portrait, code 1.
constexpr std::array<OrientationRow, 2> orientationRows{
    {{UDFPaperOrientation::landscape, 0}, {UDFPaperOrientation::portrait, 1}}};
}

std::optional<UDFPaperOrientation> UDFPaperOrientation::fromRawValue(qint64 raw) {
  return UDFEnumTable::caseOf(orientationRows, raw);
}

std::vector<UDFPaperOrientation> UDFPaperOrientation::allCases() {
  return UDFEnumTable::allCases<UDFPaperOrientation>(orientationRows);
}

qint64 UDFPaperOrientation::rawValue() const { return UDFEnumTable::rawOf(orientationRows, m_case); }

size_t qHash(UDFPaperOrientation value, size_t seed) noexcept { return qHash(value.rawValue(), seed); }
