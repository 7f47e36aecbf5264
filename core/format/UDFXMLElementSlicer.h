// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <optional>

// Finds single elements of a well-formed XML text in its bytes, by their place in document
// order, so that elements the reader keeps without reading them can be given back as the file
// wrote them. Walks forward from the last element found (from the start again when asked for
// an earlier one); markup is ASCII in every encoding a content.xml comes in. Borrows `xml`:
// it must outlive the slicer.
class UDFXMLElementSlicer {
public:
  explicit UDFXMLElementSlicer(QByteArrayView xml) : m_xml(xml) {}

  // The bytes of the element whose start tag is the `index`-th (from 0) of the text, from its
  // "<" to the end of its end tag; nothing when no such element is there or its name, lower-
  // cased, is not `lowerName` (the bytes do not show what the parser read, and from then on
  // nothing is given).
  std::optional<QByteArrayView> element(qsizetype index, QStringView lowerName);

private:
  enum class TagKind { start, end, other, broken };
  struct Tag {
    TagKind kind = TagKind::broken;
    qsizetype begin = 0;
    bool selfClosing = false;
  };

  Tag nextTag();
  qsizetype endOfStartTag(qsizetype from) const;
  bool nameIs(qsizetype tagBegin, QStringView lowerName) const;

  QByteArrayView m_xml;
  qsizetype m_at = 0;
  // The document-order index of the next start tag at or after m_at.
  qsizetype m_nextIndex = 0;
  bool m_failed = false;
};
