// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>

// Qt's rich-text engine takes time that grows far faster than the input with the depth of
// nested elements (ten thousand nested tables, 150 kB of markup, take tens of seconds). Before
// HTML reaches it, elements nested deeper than the limit lose their tags and keep their text.
namespace UDFHTMLNesting {

// `html` with every tag inside an element at depth `maxDepth` removed, except line breaks; the
// text stays. Elements whose end tag may be left out (p, li, td, tr and the like) and void
// elements do not count towards the depth. Returns `html` unchanged when nothing is that deep.
QString limited(const QString &html, int maxDepth);

}
