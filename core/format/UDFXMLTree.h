// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "base/UDFMappedAllocator.h"
#include "base/UDFResult.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// An attribute name as the file spelt it, held once per spelling by the tree: its lower-cased
// form, shared by every spelling of the name and numbered by `id`, and the spelling itself
// (kept for attributes that a save writes back unread).
struct UDFXMLName {
  QString lower;
  QString spelling;
  int id = 0;
};

// One attribute of a parsed element: its name and its value, both owned by the tree. Small,
// since a large file holds a million of them.
struct UDFXMLAttribute {
  const UDFXMLName *name = nullptr;
  QStringView value;
};

// One element of a parsed content.xml. Names are lower-cased (the format's names are matched
// without regard to case); the element keeps the character data that lies directly inside it.
struct UDFXMLElement {
  // Shared by every element of the same name.
  QString name;
  // Attribute names lower-cased; of two names that differ only in case the later value stays,
  // at the place and with the spelling of the first. Views into the tree: valid while the tree lives.
  std::span<const UDFXMLAttribute> attributes;
  QString text;
  // Indices of the first child and of the next sibling in the tree; -1 when none.
  qsizetype firstChild = -1;
  qsizetype nextSibling = -1;

  // The value of the attribute whose lower-cased name is `lowerName`, or nothing. Called
  // for every attribute the reader knows on every element: sizes and first units are
  // compared before whole names.
  std::optional<QStringView> attribute(QStringView lowerName) const {
    for (const UDFXMLAttribute &attribute : attributes) {
      const QString &name = attribute.name->lower;
      if (name.size() == lowerName.size() && (lowerName.isEmpty() || name.front() == lowerName.front()) && name == lowerName) {
        return attribute.value;
      }
    }
    return std::nullopt;
  }
};

// The element tree of one content.xml. Elements live in one flat array and refer to their
// children by index, so that neither building nor destroying a deeply nested file recurses.
// Names are stored once per distinct name and attribute values in one buffer, so that a file
// of hundreds of thousands of elements costs few allocations. Move-only: elements point into
// the tree's own buffers.
class UDFXMLTree {
public:
  // Parses `xml` (namespace processing off, no external entities). On failure the error is
  // the XML parser's own description, or "Bilinmeyen XML hatası" when it gives none.
  static UDFResult<UDFXMLTree, QString> build(QByteArrayView xml);

  UDFXMLTree(UDFXMLTree &&) = default;
  UDFXMLTree &operator=(UDFXMLTree &&) = default;
  UDFXMLTree(const UDFXMLTree &) = delete;
  UDFXMLTree &operator=(const UDFXMLTree &) = delete;

  const UDFXMLElement &root() const { return m_elements.front(); }
  const UDFXMLElement &element(qsizetype index) const { return m_elements[std::size_t(index)]; }
  // The number of elements, root included.
  qsizetype elementCount() const { return qsizetype(m_elements.size()); }
  // The place of `element`, an element of this tree, among all elements in document order:
  // the number of start tags before its own.
  qsizetype indexOf(const UDFXMLElement &element) const { return &element - m_elements.data(); }

  // Whether the file declared a document type. Its entities may stand for markup, so that the
  // elements the parser reports need not be the tags the bytes show.
  bool hasDocumentType() const { return m_hasDocumentType; }

  // The first child of `parent` whose name, lower-cased, is `lowerName`; null when none.
  const UDFXMLElement *firstChild(const UDFXMLElement &parent, QStringView lowerName) const;

  // The number of child elements of `parent`.
  std::size_t childCount(const UDFXMLElement &parent) const;

  // Calls `visit` with each child element of `parent`, in document order.
  template <typename Visit> void forEachChild(const UDFXMLElement &parent, Visit &&visit) const {
    for (qsizetype index = parent.firstChild; index >= 0; index = element(index).nextSibling) {
      visit(element(index));
    }
  }

private:
  class Builder;
  UDFXMLTree() = default;

  // Given back to the system as soon as the tree goes (see UDFMappedAllocator).
  template <typename T> using Mapped = std::vector<T, UDFMappedAllocator<T>>;
  struct MappedRelease {
    std::size_t count = 0;
    void operator()(char16_t *units) const { UDFMappedAllocator<char16_t>().deallocate(units, count); }
  };

  Mapped<UDFXMLElement> m_elements;
  Mapped<UDFXMLAttribute> m_attributes;
  // Lower-cased names by number.
  std::vector<QString> m_names;
  // One per spelling; a deque, so that the attributes' pointers stay valid as it grows.
  std::deque<UDFXMLName> m_spellings;
  // Attribute values, packed into fixed blocks that never move, so that views into them stay
  // valid while more values arrive.
  std::vector<std::unique_ptr<char16_t[], MappedRelease>> m_valueBlocks;
  bool m_hasDocumentType = false;
};
