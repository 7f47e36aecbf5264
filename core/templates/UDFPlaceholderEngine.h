// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/templates/UDFPlaceholderField.h"

#include <QString>

#include <vector>

// Finds the bracketed placeholder tokens that templates leave for the user ("[Davacı Adı]")
// and fills them in.
namespace UDFPlaceholderEngine {

// The distinct tokens of a plain text in order of first occurrence. A token is "[" + 2 to 64
// characters without brackets or line breaks + "]" whose trimmed inner text holds a letter;
// the masker's four redaction markers are not placeholders.
std::vector<UDFPlaceholderField> detectInText(const QString &plainText);

} // namespace UDFPlaceholderEngine
