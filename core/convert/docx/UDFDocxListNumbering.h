// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <QHash>
#include <QString>

#include <vector>

// The lists of a document as word/numbering.xml states them, so that a word processor shows each
// list item's label itself and a reader takes the item for one, not its label for text. Each list
// id gets a list of its own for its numbers (or bullet): items that show different ones are lists
// of their own. Every level counts on however the levels above go, and its label is followed by a
// space, as the court's editor shows it.
class UDFDocxListNumbering {
public:
  // The lists of the header, the body and the footer, tables included, in that order.
  explicit UDFDocxListNumbering(const UDFDocument &document);

  bool isEmpty() const { return m_lists.empty(); }
  // The `w:numId` of the list of `p`; 0 for a paragraph outside lists.
  int numberingId(const UDFParagraph &p) const;
  // The part's XML.
  QString part() const;

private:
  struct List {
    std::optional<UDFNumberType> numberType; // none: bulleted
    UDFBulletType bulletType;
    qint64 listId = 1;
  };
  static List listOf(const UDFParagraph &p);
  static QString keyOf(const List &list);
  void collect(const std::vector<UDFBlock> &blocks);

  std::vector<List> m_lists;
  // Each list's w:numId by its key, found at once paragraph after paragraph.
  QHash<QString, int> m_ids;
};
