// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFCellVerticalAlign.h"

#include "core/model/UDFEnumTable.h"

#include <QHashFunctions>

namespace {

using VerticalAlignRow = UDFEnumTable::Row<UDFCellVerticalAlign::Case, QStringView>;
// Translates the vertical alignment of cells to and from its file names and into CSS keywords.
// `fromRawValue` needs an exact name from this table, while `fromRaw` ignores letter case, knows
// synonyms and falls back to `top`. Writing goes through the tables alone.
constexpr std::array<VerticalAlignRow, 3> verticalAlignRows{{
    {UDFCellVerticalAlign::top, u"top"},
    {UDFCellVerticalAlign::vcenter, u"vcenter"},
    {UDFCellVerticalAlign::bottom, u"bottom"},
}};

// Differs from the file names just for `vcenter`, which CSS calls "middle".
constexpr std::array<VerticalAlignRow, 3> verticalAlignCssKeywords{{
    {UDFCellVerticalAlign::top, u"top"},
    {UDFCellVerticalAlign::vcenter, u"middle"},
    {UDFCellVerticalAlign::bottom, u"bottom"},
}};
}

std::optional<UDFCellVerticalAlign> UDFCellVerticalAlign::fromRawValue(QStringView raw) {
  return UDFEnumTable::caseOf(verticalAlignRows, raw);
}

UDFCellVerticalAlign UDFCellVerticalAlign::fromRaw(const std::optional<QString> &raw) {
  if (!raw) {
    return top;
  }
  const QString lower = raw->toLower();
  // Whole words are compared, not parts of them. All three spellings become one case, so a cell
  // read as "Middle" has the raw value "vcenter".
  if (lower == QLatin1String("vcenter") || lower == QLatin1String("middle") || lower == QLatin1String("center")) {
    return vcenter;
  }
  if (lower == QLatin1String("bottom")) {
    return bottom;
  }
  // "top" itself needs no test, as it shares this result with unknown words.
  return top;
}

std::vector<UDFCellVerticalAlign> UDFCellVerticalAlign::allCases() {
  return UDFEnumTable::allCases<UDFCellVerticalAlign>(verticalAlignRows);
}

QString UDFCellVerticalAlign::rawValue() const { return UDFEnumTable::rawOf(verticalAlignRows, m_case).toString(); }

QString UDFCellVerticalAlign::cssVerticalAlign() const {
  return UDFEnumTable::rawOf(verticalAlignCssKeywords, m_case).toString();
}

size_t qHash(UDFCellVerticalAlign value, size_t seed) noexcept { return qHash(value.rawValue(), seed); }
