// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Parts of a content.xml as written, found in its text: what a test compares of two files.
namespace ContentXMLParts {

// The text pool (the CDATA of <content>).
QString pool(const QByteArray &contentXML);

// The <elements> element from after its name to before its end tag.
QString elements(const QByteArray &contentXML);

// Each <paragraph> element, its children included, in file order.
QStringList paragraphs(const QByteArray &contentXML);

}
