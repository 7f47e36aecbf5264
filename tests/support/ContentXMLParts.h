// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Parts of a content.xml as written, found in its text: what a test compares of two files; and
// the frame the writer puts around them.
namespace ContentXMLParts {

// A content.xml exactly as the writer writes one whose text pool is `pool` and whose body is
// `paragraphs` (each a paragraph element and its line feed), both UTF-8: an A4 portrait page with
// margins of 70.87 and 42.52 points, and the two default styles.
QByteArray inWritersFrame(const QByteArray &pool, const QByteArray &paragraphs);

// The text pool (the CDATA of <content>).
QString pool(const QByteArray &contentXML);

// The <elements> element from after its name to before its end tag.
QString elements(const QByteArray &contentXML);

// Each <paragraph> element, its children included, in file order.
QStringList paragraphs(const QByteArray &contentXML);

}
