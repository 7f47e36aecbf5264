// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

struct UDFParagraph;

// The editor page carries where the file put a paragraph's line feed (UDFParagraph::lineFeed)
// with the paragraph, and with a paragraph the file gave no line feed this digest of the paragraph
// as a save writes it. The page gives both back with every paragraph it states, also one it changed
// or made from another (Enter splits a line into two that carry its attributes): where the
// paragraph no longer has the digest, it is not the paragraph the file laid out, and a save gives
// it a line feed as it gives any.
namespace UDFLineFeedDigest {

// Sixteen hex digits. Picture data counts without its white space, which the page does not keep.
QString of(const UDFParagraph &paragraph);

}
