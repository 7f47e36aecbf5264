// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFBulletType.h"

#include "core/model/UDFEnumTable.h"

#include <QHashFunctions>

namespace {

using BulletRow = UDFEnumTable::Row<UDFBulletType::Case, QStringView>;
// Translates bullet styles to and from their file names and their bullet characters. Two tables
// hold the pairs, one for each spelling, and every lookup in either direction goes through them,
// so a new case needs a row in both.
constexpr std::array<BulletRow, 7> bulletRows{{
    {UDFBulletType::ellipse, u"BULLET_TYPE_ELLIPSE"},
    {UDFBulletType::rectangle, u"BULLET_TYPE_RECTANGLE"},
    {UDFBulletType::arrow, u"BULLET_TYPE_ARROW"},
    {UDFBulletType::diamond, u"BULLET_TYPE_DIAMOND"},
    {UDFBulletType::diamondOutline, u"BULLET_TYPE_DIAMOND_2"},
    {UDFBulletType::triangle, u"BULLET_TYPE_TRIANGLE"},
    {UDFBulletType::rectangleOutline, u"BULLET_TYPE_RECTANGLE_D"},
}};

using GlyphRow = UDFEnumTable::Row<UDFBulletType::Case, char16_t>;
// `fromGlyph` searches this table backwards, so each character must belong to one case. Each must
// also fit a single UTF-16 unit, as a row holds just one.
constexpr std::array<GlyphRow, 7> glyphs{{
    {UDFBulletType::ellipse, u'\u2022'},
    {UDFBulletType::rectangle, u'\u25AA'},
    {UDFBulletType::arrow, u'\u27A4'},
    {UDFBulletType::diamond, u'\u25C6'},
    {UDFBulletType::diamondOutline, u'\u25CA'},
    {UDFBulletType::triangle, u'\u25B8'},
    {UDFBulletType::rectangleOutline, u'\u25AB'},
}};

}

std::optional<UDFBulletType> UDFBulletType::fromRawValue(QStringView raw) { return UDFEnumTable::caseOf(bulletRows, raw); }

// Absent and unknown names both end as `ellipse`; callers that must tell them apart use
// `fromRawValue`.
UDFBulletType UDFBulletType::fromRaw(const std::optional<QString> &raw) {
  if (!raw) {
    return ellipse;
  }
  return fromRawValue(*raw).value_or(ellipse);
}

std::vector<UDFBulletType> UDFBulletType::allCases() { return UDFEnumTable::allCases<UDFBulletType>(bulletRows); }

QString UDFBulletType::rawValue() const { return UDFEnumTable::rawOf(bulletRows, m_case).toString(); }

QString UDFBulletType::glyph() const { return QString(QChar(UDFEnumTable::rawOf(glyphs, m_case))); }

std::optional<UDFBulletType> UDFBulletType::fromGlyph(QStringView glyph) {
  // Refuses empty and longer texts before `front()` is called, which needs at least one character.
  if (glyph.size() != 1) {
    return std::nullopt;
  }
  return UDFEnumTable::caseOf(glyphs, glyph.front().unicode());
}

size_t qHash(UDFBulletType value, size_t seed) noexcept { return qHash(value.rawValue(), seed); }
