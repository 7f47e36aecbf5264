// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Single-byte code pages of RTF text (`\ansicpg`, `\fcharset`): Windows-1254 (Turkish) and
// Windows-1252 (Western); any other code page is read as ISO Latin-1.
namespace UDFRtfCodePage {

inline constexpr int turkish = 1254;
inline constexpr int western = 1252;

// The code page a font's `\fcharset` value names; 0 when it names none of ours.
int ofCharset(int charset);

// The UTF-16 unit of `byte` in `codePage`; U+FFFD for a byte the code page leaves undefined.
char16_t decode(int codePage, unsigned char byte);

}
