// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string_view>

// The control words only our own RTF writes, for our reader: other readers pass over a word they
// do not know, as RTF asks of them.
namespace UDFRtfOwnWords {

// `\velkhangingN`: a paragraph's own hanging indent in twips, where its `\li` and `\fi` alone would
// read back as other indents (UDFWordProcessorIndents).
inline constexpr std::string_view hanging = "velkhanging";

}
