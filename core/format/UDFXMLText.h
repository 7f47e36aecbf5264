// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFTextWriter.h"

#include <QString>
#include <QStringView>

// Character-level rules for the content.xml we write and read. Everything we write must be
// well-formed XML 1.0 that reads back unit for unit, because pool offsets and signatures
// depend on it.
namespace UDFXMLText {

// The replacement for characters that XML 1.0 cannot carry (C0 controls other than tab, line
// feed and carriage return, U+FFFE, U+FFFF, lone surrogates). One UTF-16 unit, so that pool
// offsets computed before the replacement stay right.
inline constexpr char16_t replacementCharacter = u'\uFFFD';

// Appends `value` to `out` escaped for a double-quoted attribute, in one pass: "&", "<", ">"
// and the double quote as entities; tab, line feed and carriage return as character
// references (a reader turns the bare characters into blanks); characters XML cannot carry
// as U+FFFD. The apostrophe stays as it is.
void appendEscapedAttribute(UDFTextWriter &out, QStringView value);

// `value` escaped as appendEscapedAttribute does.
QString escapedAttribute(QStringView value);

// Appends `text` to `pool` the way pool pieces enter it: CR LF and lone CR become one line
// feed (an XML reader normalises them anyway, which would shift every later offset), and
// characters XML cannot carry become U+FFFD. Returns the number of UTF-16 units appended.
qsizetype appendPoolPiece(UDFTextWriter &pool, QStringView text);

// Appends `pool` to `out` as the body of one CDATA section: every "]]>" is split into
// "]]]]><![CDATA[>" so that the concatenated character data is exactly the pool.
void appendCDATABody(UDFTextWriter &out, QStringView pool);

// `text` with every lone surrogate replaced by U+FFFD; a paired surrogate stays. Slices of
// the pool can cut a pair in half.
QString withLoneSurrogatesReplaced(QStringView text);

// True when some character of `text` is one that content.xml cannot carry and would be
// written as U+FFFD.
bool holdsUncarriableCharacter(QStringView text);

}
