// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFPaperSize.h"

#include "core/model/UDFEnumTable.h"
#include "core/model/UDFUnicodeText.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace {

using PaperRow = UDFEnumTable::Row<UDFPaperSize::Case, QStringView>;
// Maps paper sizes to stored codes, display names and dimensions, each through a table keyed by
// the case. A stored name is tried first as a code, then as a media name, and ends as A4 when
// neither fits. Sides in points are matched against the dimensions instead. A new size needs a row
// in all three tables, since each is searched by case.
constexpr std::array<PaperRow, 5> paperRows{{
    {UDFPaperSize::a4, u"1"},
    {UDFPaperSize::a5, u"2"},
    {UDFPaperSize::letter, u"3"},
    {UDFPaperSize::legal, u"4"},
    {UDFPaperSize::a3, u"5"},
}};

constexpr std::array<PaperRow, 5> displayNames{{
    {UDFPaperSize::a4, u"A4 (210 \u00D7 297 mm)"},
    {UDFPaperSize::a5, u"A5 (148 \u00D7 210 mm)"},
    {UDFPaperSize::letter, u"Letter (216 \u00D7 279 mm)"},
    {UDFPaperSize::legal, u"Legal (216 \u00D7 356 mm)"},
    {UDFPaperSize::a3, u"A3 (297 \u00D7 420 mm)"},
}};

using SizeRow = UDFEnumTable::Row<UDFPaperSize::Case, UDFPageDimensions>;
// Each row puts the shorter side first. fromSides() relies on this when it compares sorted sides,
// and portraitSizePt() returns the row as it stands.
constexpr std::array<SizeRow, 5> sizes{{
    {UDFPaperSize::a4, {595.28, 841.89}},
    {UDFPaperSize::a5, {419.53, 595.28}},
    {UDFPaperSize::letter, {612.0, 792.0}},
    {UDFPaperSize::legal, {612.0, 1008.0}},
    {UDFPaperSize::a3, {841.89, 1190.55}},
}};

// The names that the tolerant reading accepts, lower-cased, in the order they are tried.
constexpr std::array<PaperRow, 10> mediaNames{{
    {UDFPaperSize::a4, u"a4"},
    {UDFPaperSize::a4, u"iso-a4"},
    {UDFPaperSize::a5, u"a5"},
    {UDFPaperSize::a5, u"iso-a5"},
    {UDFPaperSize::letter, u"letter"},
    {UDFPaperSize::letter, u"na-letter"},
    {UDFPaperSize::legal, u"legal"},
    {UDFPaperSize::legal, u"na-legal"},
    {UDFPaperSize::a3, u"a3"},
    {UDFPaperSize::a3, u"iso-a3"},
}};
}

std::optional<UDFPaperSize> UDFPaperSize::fromRawValue(QStringView raw) { return UDFEnumTable::caseOf(paperRows, raw); }

UDFPaperSize UDFPaperSize::fromUYAPMediaSize(const std::optional<QString> &name) {
  if (!name) {
    return a4;
  }
  // The table of media names is lower-case, so the key must be too: " ISO-A4 " becomes "iso-a4"
  // and is found there.
  const QString key = UDFUnicodeText::trimmed(*name).toLower();
  if (const auto code = fromRawValue(key)) {
    return *code;
  }
  return UDFEnumTable::caseOf(mediaNames, key).value_or(a4);
}

std::vector<UDFPaperSize> UDFPaperSize::allCases() { return UDFEnumTable::allCases<UDFPaperSize>(paperRows); }

QString UDFPaperSize::rawValue() const { return UDFEnumTable::rawOf(paperRows, m_case).toString(); }

QString UDFPaperSize::displayName() const { return UDFEnumTable::rawOf(displayNames, m_case).toString(); }

std::optional<UDFPaperSize> UDFPaperSize::fromSides(double width, double height) {
  constexpr double tolerance = 2.0;
  // Sorting the sides lets a landscape page match a portrait row: 842 by 595 is compared as 595 by
  // 842 and gives A4.
  const double shorter = std::min(width, height);
  const double longer = std::max(width, height);
  for (const SizeRow &row : sizes) {
    // Both sides must fit, as letter and legal share the width 612 and differ only in height. No
    // two rows are close enough for one page to match both, so their order does not matter.
    if (std::abs(row.raw.width - shorter) <= tolerance && std::abs(row.raw.height - longer) <= tolerance) {
      return UDFPaperSize(row.value);
    }
  }
  return std::nullopt;
}

UDFPageDimensions UDFPaperSize::portraitSizePt() const { return UDFEnumTable::rawOf(sizes, m_case); }

size_t qHash(UDFPaperSize value, size_t seed) noexcept { return qHash(value.rawValue(), seed); }
