// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/UDFStyledText.h"
#include "core/model/UDFBlock.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace UDFRtfTestSupport {

// The run covering character `index`, or nothing.
std::optional<UDFStyledRun> runAt(const UDFStyledText &styled, qsizetype index);

// The run covering the first character of `needle` in the string; fails the test when the
// needle is missing or uncovered.
UDFStyledRun runAt(const UDFStyledText &styled, const QString &needle);

UDFStyledColor rgb(int red, int green, int blue);

// A run's character attributes with its position and paragraph style cleared.
UDFStyledRun characterAttributes(UDFStyledRun run);

// The bytes of a file below the repository root.
QByteArray repositoryFile(const QString &relativePath);

// One line of a paragraph, with the paragraph it stands in.
struct Line {
  QString text;
  const UDFParagraph *paragraph;
};

// Each line of each paragraph of `blocks` in reading order, a table's cells included: the RTF
// import reads every line as a paragraph of its own.
std::vector<Line> linesOf(const std::vector<UDFBlock> &blocks);
}
