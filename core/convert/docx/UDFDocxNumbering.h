// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <utility>

// The list formats of word/numbering.xml: for each `w:num` id and level, the number format
// (`w:numFmt`, such as "decimal" or "bullet") and the label text (`w:lvlText`, such as "%1)").
namespace UDFDocxNumbering {

struct Level {
  QString format;
  QString text;
};

// Keyed by numbering id and level.
using Formats = QHash<std::pair<QString, qint64>, Level>;

// Empty for a missing or unreadable part; a part with a document type declaration is not
// read (entities are never expanded).
Formats parse(QByteArrayView numberingXML);

}
