// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The readable text of an XML element kept as the file wrote it (one the reader passes over,
// such as a data-bound form's <data> block): its character data, CDATA sections, attribute
// values and comments.
namespace UDFXMLFragment {

// Where one piece of the text lies in the element as written (entities not expanded).
struct Stretch {
  qsizetype start = 0;
  qsizetype length = 0;
  bool operator==(const Stretch &) const = default;
};

// The pieces in order: character data between tags, the inside of each CDATA section and
// comment, and each attribute value between its quotes. `xml` is one well-formed element.
std::vector<Stretch> textStretches(QStringView xml);

// The same text as a reader sees it (entities expanded), one piece per line, each after the
// name that says what it is, as a label would in a sentence: character data after its
// element's name ("vergiNo: 5850014332"), an attribute value after the attribute's; comments
// stand alone. Empty for an element that is not well-formed.
QString plainText(const QString &xml);

// Whether `xml` is one well-formed element (after it has been rewritten).
bool isWellFormed(const QString &xml);

} // namespace UDFXMLFragment
