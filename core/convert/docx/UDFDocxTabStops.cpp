// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxTabStops.h"

#include "core/convert/docx/UDFDocxUnits.h"
#include "core/convert/wordprocessor/UDFWordProcessorTabStops.h"
#include "core/model/UDFEnumTable.h"

#include <array>

namespace UDFDocxTabStops {
namespace {

// Where one case has more than one name, the first is the one written, and each is read. Newer
// producers write "start" and "end" for left and right; Word has no leader of equals signs, of
// which hyphens are the nearest, and its middle dots are nearest to dots.
using AlignmentRow = UDFEnumTable::Row<UDFTabAlignment::Case, QStringView>;
// A further spelling to be read belongs below the existing rows, or it would replace the name
// written for its case.
constexpr std::array<AlignmentRow, 7> alignments{{{UDFTabAlignment::left, u"left"},
                                                  {UDFTabAlignment::right, u"right"},
                                                  {UDFTabAlignment::center, u"center"},
                                                  {UDFTabAlignment::decimal, u"decimal"},
                                                  {UDFTabAlignment::bar, u"bar"},
                                                  {UDFTabAlignment::left, u"start"},
                                                  {UDFTabAlignment::right, u"end"}}};
using LeaderRow = UDFEnumTable::Row<UDFTabLeader::Case, QStringView>;
// Equals and hyphens share the name "hyphen", so an equals leader does not survive a round trip:
// once written, it cannot be told from a hyphen leader.
constexpr std::array<LeaderRow, 7> leaders{{{UDFTabLeader::none, u"none"},
                                            {UDFTabLeader::dots, u"dot"},
                                            {UDFTabLeader::hyphens, u"hyphen"},
                                            {UDFTabLeader::underline, u"underscore"},
                                            {UDFTabLeader::thickLine, u"heavy"},
                                            {UDFTabLeader::equals, u"hyphen"},
                                            {UDFTabLeader::dots, u"middleDot"}}};

}

// Writes the stops in the order they come, with positions only converted: 36 points become 720
// twips, and a negative position keeps its sign. Nothing needs escaping, as the attribute values
// are table names and integers.
QString element(const UDFParagraph &p, double leftIndentPt, double lineWidthPt) {
  const std::vector<UDFTabStop> stops = UDFWordProcessorTabStops::of(p, leftIndentPt, lineWidthPt);
  if (stops.empty()) {
    return {};
  }
  QString out = QStringLiteral("<w:tabs>");
  for (const UDFTabStop &stop : stops) {
    // A stop whose alignment or leader has no named case is written as a left stop or without a
    // leader, because both attributes need a word from the tables.
    const UDFTabAlignment::Case alignment = stop.namedAlignment().value_or(UDFTabAlignment::left);
    const UDFTabLeader::Case leader = stop.namedLeader().value_or(UDFTabLeader::none);
    out += QLatin1String("<w:tab w:val=\"") + UDFEnumTable::rawOf(alignments, alignment).toString() +
           QLatin1String("\" w:leader=\"") + UDFEnumTable::rawOf(leaders, leader).toString() + QLatin1String("\" w:pos=\"") +
           UDFDocxUnits::text(UDFDocxUnits::twips(stop.position)) + QLatin1String("\"/>");
  }
  return out + QLatin1String("</w:tabs>");
}

std::optional<UDFTabStop> fromElement(QStringView value, QStringView leader, std::optional<double> positionTwips) {
  // The test for "clear" has to come first: the table does not hold the word, so the fallback
  // below would turn a cleared stop into a left one.
  if (!positionTwips || value == u"clear") {
    return std::nullopt;
  }
  // Twips go back to points, 720 to 36. An unknown alignment reads as left, and an unknown or
  // absent leader as none.
  return UDFTabStop::make(*positionTwips / 20.0, UDFEnumTable::caseOf(alignments, value).value_or(UDFTabAlignment::left),
                          UDFEnumTable::caseOf(leaders, leader).value_or(UDFTabLeader::none));
}

}
