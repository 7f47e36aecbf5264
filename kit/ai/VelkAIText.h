// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Cutting texts by user-perceived characters (grapheme clusters), so a cut never splits one.
namespace VelkAIText {
QString firstCharacters(const QString &text, qsizetype count);
qsizetype characterCount(const QString &text);
} // namespace VelkAIText
