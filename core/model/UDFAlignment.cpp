// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFAlignment.h"

#include "core/model/UDFEnumTable.h"

#include <QHashFunctions>

namespace {

using Row = UDFEnumTable::Row<UDFAlignment::Case, qint64>;
// Ties the four alignments to their integer codes and CSS keywords. Reading a code, writing it and
// listing the cases all go through this one table, and the hash uses the code it gives, so a new
// case needs a row here as well as a branch in `cssTextAlign`.
constexpr std::array<Row, 4> rows{
    {{UDFAlignment::left, 0}, {UDFAlignment::center, 1}, {UDFAlignment::right, 2}, {UDFAlignment::justify, 3}}};

}

std::optional<UDFAlignment> UDFAlignment::fromRawValue(qint64 raw) { return UDFEnumTable::caseOf(rows, raw); }

std::vector<UDFAlignment> UDFAlignment::allCases() { return UDFEnumTable::allCases<UDFAlignment>(rows); }

qint64 UDFAlignment::rawValue() const { return UDFEnumTable::rawOf(rows, m_case); }

QString UDFAlignment::cssTextAlign() const {
  switch (m_case) {
  case center:
    return QStringLiteral("center");
  case right:
    return QStringLiteral("right");
  case justify:
    return QStringLiteral("justify");
  // Leaves the switch for the return below, so the function has a result on every path.
  case left:
    break;
  }
  return QStringLiteral("left");
}

size_t qHash(UDFAlignment value, size_t seed) noexcept { return qHash(value.rawValue(), seed); }
