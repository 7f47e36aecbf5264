// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/UDFStyledText.h"

#include <QByteArray>
#include <QString>

#include <optional>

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

}
