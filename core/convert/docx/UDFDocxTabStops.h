// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFTabStop.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

struct UDFParagraph;

// Tab stops between the model and `w:tabs`, by the names of their alignments and leaders. The
// model's positions count from the paragraph's left indent, while a word processor counts them
// from the page margin.
namespace UDFDocxTabStops {

// The `w:tabs` element of paragraph `p`, whose text starts `leftIndentPt` from the margin on
// lines `lineWidthPt` wide: the stops UDFWordProcessorTabStops gives it, which put its tabs where
// our print does. Nothing when it has no stops.
QString element(const UDFParagraph &p, double leftIndentPt, double lineWidthPt);

// One `w:tab` of a paragraph's `w:tabs`, its position still counted from the margin in
// points; nothing for a cleared stop or one without a position.
std::optional<UDFTabStop> fromElement(QStringView value, QStringView leader, std::optional<double> positionTwips);

}
