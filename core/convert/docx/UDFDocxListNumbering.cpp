// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/docx/UDFDocxListNumbering.h"

#include "core/convert/docx/UDFDocxXML.h"

namespace {

// Finds the distinct lists of a document and writes them as numbering XML. The constructor walks
// header, body and footer through collect, which reduces each list paragraph to a List and stores
// the first of each key; a list's position there plus one is its w:numId. numberingId builds the
// same key again to find that number, and part writes the lists out under the same numbers, so
// both rest on m_lists keeping its order.
constexpr int kLevels = 9;

// Dot and parenthesis variants share a format here, since the closing character goes into the
// label text in part(). Types without a case count in decimal.
QString numberFormat(const std::optional<UDFNumberType> &type) {
  if (!type) {
    return QStringLiteral("bullet");
  }
  switch (*type) {
  case UDFNumberType::romanBigDot:
  case UDFNumberType::romanBigParenthesis:
    return QStringLiteral("upperRoman");
  case UDFNumberType::romanSmallDot:
  case UDFNumberType::romanSmallParenthesis:
    return QStringLiteral("lowerRoman");
  case UDFNumberType::charBigDot:
  case UDFNumberType::charBigParenthesis:
    return QStringLiteral("upperLetter");
  case UDFNumberType::charSmallDot:
  case UDFNumberType::charSmallParenthesis:
    return QStringLiteral("lowerLetter");
  default:
    return QStringLiteral("decimal");
  }
}

}

UDFDocxListNumbering::UDFDocxListNumbering(const UDFDocument &document) {
  if (document.header) {
    collect(document.header->blocks);
  }
  collect(document.blocks);
  if (document.footer) {
    collect(document.footer->blocks);
  }
}

// Numbered wins when a paragraph is both numbered and bulleted. The ellipse of a numbered list
// only fills the field: keyOf and part look at the bullet type just when numberType is empty.
UDFDocxListNumbering::List UDFDocxListNumbering::listOf(const UDFParagraph &p) {
  if (p.numbered) {
    return {p.numberType.value_or(UDFNumberType::numberDot), UDFBulletType::ellipse, p.listId.value_or(1)};
  }
  return {std::nullopt, p.bulletType.value_or(UDFBulletType::ellipse), p.listId.value_or(1)};
}

QString UDFDocxListNumbering::keyOf(const List &list) {
  return QString::number(list.listId) + QLatin1Char(':') +
         (list.numberType ? list.numberType->rawValue() : list.bulletType.rawValue());
}

void UDFDocxListNumbering::collect(const std::vector<UDFBlock> &blocks) {
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph(); p != nullptr && (p->numbered || p->bulleted)) {
      const List list = listOf(*p);
      const QString key = keyOf(list);
      if (!m_ids.contains(key)) {
        m_lists.push_back(list);
        // Taken after the push, so ids start at 1 and 0 stays free to mean "no list" in
        // numberingId.
        m_ids.insert(key, int(m_lists.size()));
      }
    } else if (const UDFTable *table = block.asTable()) {
      for (const UDFTableRow &row : table->rows) {
        for (const UDFTableCell &cell : row.cells) {
          // Cells may hold tables themselves; the recursion reaches their lists too.
          collect(cell.blocks);
        }
      }
    }
  }
}

int UDFDocxListNumbering::numberingId(const UDFParagraph &p) const {
  if (!p.numbered && !p.bulleted) {
    return 0;
  }
  return m_ids.value(keyOf(listOf(p)), 0);
}

// Elements in the order the schema gives them: a level's start, numbers, restart, suffix, label
// and justification; the abstract lists before the lists that name them.
QString UDFDocxListNumbering::part() const {
  QString abstracts;
  QString numbers;
  for (std::size_t i = 0; i < m_lists.size(); ++i) {
    const List &list = m_lists[i];
    const QString id = QString::number(i + 1);
    abstracts += QLatin1String("  <w:abstractNum w:abstractNumId=\"") + id +
                 QLatin1String("\"><w:multiLevelType w:val=\"multilevel\"/>\n");
    for (int level = 0; level < kLevels; ++level) {
      // "%n" stands for the current number of level n counted from 1, while w:ilvl counts from 0:
      // where format(1) ends in a dot, level 2 gets "%3.". A bullet has the same glyph on all nine
      // levels.
      const QString label = list.numberType ? QLatin1Char('%') + QString::number(level + 1) + list.numberType->format(1).right(1)
                                            : list.bulletType.glyph();
      abstracts += QLatin1String("    <w:lvl w:ilvl=\"") + QString::number(level) +
                   QLatin1String("\"><w:start w:val=\"1\"/><w:numFmt w:val=\"") + numberFormat(list.numberType) +
                   QLatin1String("\"/><w:lvlRestart w:val=\"0\"/><w:suff w:val=\"space\"/><w:lvlText w:val=\"") +
                   UDFDocxXML::escaped(label) + QLatin1String("\"/><w:lvlJc w:val=\"left\"/></w:lvl>\n");
    }
    abstracts += QLatin1String("  </w:abstractNum>\n");
    numbers += QLatin1String("  <w:num w:numId=\"") + id + QLatin1String("\"><w:abstractNumId w:val=\"") + id +
               QLatin1String("\"/></w:num>\n");
  }
  return QLatin1String(UDFDocxXML::declaration) + QLatin1String("\n<w:numbering xmlns:w=\"") +
         QLatin1String(UDFDocxXML::wordNamespace) + QLatin1String("\">\n") + abstracts + numbers +
         QLatin1String("</w:numbering>");
}
