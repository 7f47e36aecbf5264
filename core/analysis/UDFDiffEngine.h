// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/analysis/UDFDiffReport.h"
#include "core/analysis/UDFLineDiff.h"
#include "core/model/UDFDocument.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Line comparison of two documents' visible text: formatting plays no part.
namespace UDFDiffEngine {

// The lines of a plain text as compared: CR LF becomes LF, the text is split at LF, every
// piece is trimmed of horizontal white space (line-break characters stay) and blank pieces
// are dropped.
QStringList normalizedLines(const QString &plainText);

// Compares already normalised lines; lines are equal when canonically equivalent.
UDFDiffReport compareLines(const QStringList &left, const QString &leftTitle, const QStringList &right, const QString &rightTitle,
                           std::int64_t tableCellLimit = UDFLineDiff::kTableCellLimit);

// Compares the normalised lines of two documents' plain text (older left, newer right); the
// titles are the caller's names for them and appear unchanged in the report.
UDFDiffReport compare(const UDFDocument &left, const QString &leftTitle, const UDFDocument &right, const QString &rightTitle);

// Compares two plain texts (older left, newer right).
UDFDiffReport compareTexts(const QString &left, const QString &leftTitle, const QString &right, const QString &rightTitle);

} // namespace UDFDiffEngine
