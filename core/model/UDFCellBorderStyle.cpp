// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFCellBorderStyle.h"

#include "core/model/UDFEnumTable.h"

#include <QHashFunctions>

namespace {

using BorderRow = UDFEnumTable::Row<UDFCellBorderStyle::Case, QStringView>;
// Translates cell border styles to and from their file names and into CSS keywords. `fromRawValue`
// accepts just the exact names in this table, while `fromRaw` searches the text for key words and
// always yields a style. A new case needs a row in both tables, and a test in `fromRaw` if
// tolerant reading is to find it.
constexpr std::array<BorderRow, 5> borderRows{{
    {UDFCellBorderStyle::solid, u"borderStyle-solid"},
    {UDFCellBorderStyle::dotted, u"borderStyle-dotted"},
    {UDFCellBorderStyle::dashed, u"borderStyle-dashed"},
    {UDFCellBorderStyle::doubleLine, u"borderStyle-double"},
    {UDFCellBorderStyle::none, u"borderStyle-none"},
}};

constexpr std::array<BorderRow, 5> borderCssKeywords{{
    {UDFCellBorderStyle::solid, u"solid"},
    {UDFCellBorderStyle::dotted, u"dotted"},
    {UDFCellBorderStyle::dashed, u"dashed"},
    {UDFCellBorderStyle::doubleLine, u"double"},
    {UDFCellBorderStyle::none, u"none"},
}};
}

std::optional<UDFCellBorderStyle> UDFCellBorderStyle::fromRawValue(QStringView raw) {
  return UDFEnumTable::caseOf(borderRows, raw);
}

UDFCellBorderStyle UDFCellBorderStyle::fromRaw(const std::optional<QString> &raw) {
  if (!raw) {
    return solid;
  }
  // Lower-cased once, since the key words below are lower case and `contains` respects case.
  const QString lower = raw->toLower();
  // The first key word found wins, so "none" outranks the line styles. "borderStyle-DOTTED"
  // contains "dot" and gives `dotted`.
  if (lower.contains(QLatin1String("none"))) {
    return none;
  }
  if (lower.contains(QLatin1String("dot"))) {
    return dotted;
  }
  if (lower.contains(QLatin1String("dash"))) {
    return dashed;
  }
  if (lower.contains(QLatin1String("double"))) {
    return doubleLine;
  }
  // Solid has no test of its own: its name, an empty text and an unknown word all arrive here.
  return solid;
}

std::vector<UDFCellBorderStyle> UDFCellBorderStyle::allCases() { return UDFEnumTable::allCases<UDFCellBorderStyle>(borderRows); }

QString UDFCellBorderStyle::rawValue() const { return UDFEnumTable::rawOf(borderRows, m_case).toString(); }

QString UDFCellBorderStyle::cssStyle() const { return UDFEnumTable::rawOf(borderCssKeywords, m_case).toString(); }

size_t qHash(UDFCellBorderStyle value, size_t seed) noexcept { return qHash(value.rawValue(), seed); }
