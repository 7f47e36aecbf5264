// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

// The character references of HTML text and attribute values, as browsers read them: numeric
// ones (a code point that cannot stand in text reads as U+FFFD, the C1 range as Windows-1252
// does), the named ones of Latin-1, typography and Turkish letters, and "&amp", "&lt", "&gt",
// "&quot" and "&nbsp" without their semicolon as old pages write them. Any other "&" is text.
namespace UDFHTMLEntities {

// `text` with its references replaced. In an attribute value a reference without its semicolon
// followed by a letter, a digit or "=" stays text, as in a link's query.
QString decoded(QStringView text, bool inAttribute);

}
