// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFPageFormat.h"

#include <QList>
#include <QString>

// The fixed parts of the DOCX package we write and the frame of its main part. Every part
// is UTF-8 without a byte-order mark, lines separated by one line feed, no final line feed.
namespace UDFDocxPackageParts {

// One relationship of word/document.xml (an embedded image).
struct Relationship {
  QString id;
  QString target;
  bool operator==(const Relationship &) const = default;
};

// "[Content_Types].xml": the package's default content types and the main part.
QString contentTypes();

// "_rels/.rels": the package relationship to word/document.xml.
QString packageRelationships();

// "word/_rels/document.xml.rels": one image relationship per line, in the given order.
QString documentRelationships(const QList<Relationship> &images);

// "word/document.xml" around the already rendered body: the prolog with the namespace
// declarations, the body text, then the section properties with the page size and margins.
QString document(const QString &body, const UDFPageFormat &pageFormat);

}
