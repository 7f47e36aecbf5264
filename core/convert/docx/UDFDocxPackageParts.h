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

// The header and footer parts of the one section, by file name ("header1.xml"); empty when
// there is none. `headerFromSecondPage` leaves the first page without the header. With
// `numbering`, the package holds "word/numbering.xml", the lists' part.
struct SectionParts {
  QString header;
  QString footer;
  bool headerFromSecondPage = false;
  bool numbering = false;
};

// "[Content_Types].xml": the package's default content types, the main part, the settings
// part, the numbering part and the header and footer parts.
QString contentTypes(const SectionParts &parts = {});

// "word/settings.xml": how a word processor lays the text out. Justified lines that end in a
// line break are not stretched across the width, as the court's editor and our PDF show them.
QString settings();

// "_rels/.rels": the package relationship to word/document.xml.
QString packageRelationships();

// "word/_rels/document.xml.rels" (and a header's or footer's own): one image relationship
// per line, in the given order, then the header and footer relationships "rIdHeader" and
// "rIdFooter", then, for the main part (`withSettings`), "rIdSettings" and the numbering part's
// "rIdNumbering".
QString documentRelationships(const QList<Relationship> &images, const SectionParts &parts = {}, bool withSettings = false);

// A header ("hdr") or footer ("ftr") part around its rendered blocks.
QString headerOrFooter(const char *rootName, const QString &body);

// "word/document.xml" is the opening, the rendered body, then the closing. The opening is the
// prolog with the namespace declarations; the closing the section properties with the page size
// and margins.
QString documentOpening();
QString documentClosing(const UDFPageFormat &pageFormat, const SectionParts &parts = {});

}
