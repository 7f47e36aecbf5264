// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/common/UDFResult.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// One element of a parsed content.xml. Names are lower-cased (the format's names are matched
// without regard to case); the element keeps the character data that lies directly inside it.
struct UDFXMLElement {
  QString name;
  // Attribute names lower-cased; of two names that differ only in case the later one stays.
  std::vector<std::pair<QString, QString>> attributes;
  QString text;
  std::vector<qsizetype> children;

  // The value of the attribute whose lower-cased name is `lowerName`, or null.
  const QString *attribute(QStringView lowerName) const;
};

// The element tree of one content.xml. Elements live in one flat array and refer to their
// children by index, so that neither building nor destroying a deeply nested file recurses.
class UDFXMLTree {
public:
  // Parses `xml` (namespace processing off, no external entities). On failure the error is
  // the XML parser's own description, or "Bilinmeyen XML hatası" when it gives none.
  static UDFResult<UDFXMLTree, QString> build(QByteArrayView xml);

  const UDFXMLElement &root() const { return m_elements.front(); }
  const UDFXMLElement &element(qsizetype index) const { return m_elements[std::size_t(index)]; }

  // The first child of `parent` whose name, lower-cased, is `lowerName`; null when none.
  const UDFXMLElement *firstChild(const UDFXMLElement &parent, QStringView lowerName) const;

  // Calls `visit` with each child element of `parent`, in document order.
  template <typename Visit> void forEachChild(const UDFXMLElement &parent, Visit &&visit) const {
    for (const qsizetype index : parent.children) {
      visit(element(index));
    }
  }

private:
  std::vector<UDFXMLElement> m_elements;
};
