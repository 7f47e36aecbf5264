// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/FeeRecordForm.h"

#include "tests/support/ContentXMLParts.h"

namespace FeeRecordForm {
namespace {

// Builds two forms of one fee record: a short one spelled out by hand, and a longer one put
// together from pieces. In the longer one a single Pieces object goes by reference through the
// helpers; each piece of text it is given grows the pool and comes back as an element with its
// offsets, which the helpers wrap in paragraphs and cells. The pool is handed to the writer's
// frame only when the last element has been made, since the two must agree.
constexpr char kFont[] = "family=\"Times New Roman\" size=\"12\"";

// The text pool and the elements over it, built piece by piece.
class Pieces {
public:
  // The element `name` over `text`, appended to the pool, with `attributes` after its offsets.
  QByteArray over(const char *name, const QString &text, const QByteArray &attributes) {
    // The pool is kept in UTF-8 but offsets and lengths count UTF-16 units. The heading is 23
    // units and 27 bytes, as Ç, Ü and two İ take two bytes each, so the text after it starts at
    // 23.
    const QByteArray bytes = text.toUtf8();
    // The offset is taken before the text is added, so the order of the calls settles where each
    // text stands in the pool.
    const QByteArray element = QByteArray("<") + name + " startOffset=\"" + QByteArray::number(m_length) + "\" length=\"" +
                               QByteArray::number(text.size()) + '"' + (attributes.isEmpty() ? QByteArray() : ' ' + attributes) +
                               " />";
    m_pool += bytes;
    m_length += text.size();
    return element;
  }
  const QByteArray &pool() const { return m_pool; }

private:
  QByteArray m_pool;
  // The pool's length in UTF-16 units; it falls behind m_pool.size() as soon as a letter outside
  // ASCII is added.
  qsizetype m_length = 0;
};

// A justified line of label, field and line feed, each an element of its own. For `FAİZ DEĞERİ\t:
// ` and `1.250,00` it adds 14 + 8 + 1 = 23 units to the pool. Its stop at 99.25 differs from the
// last line's 127.0.
QByteArray labelLine(Pieces &pieces, const QString &label, const char *field, const QString &value) {
  return QByteArrayLiteral("<paragraph Alignment=\"3\" LeftIndent=\"0.00\" RightIndent=\"0.00\" TabSet=\"99.25:0:0\">") +
         pieces.over("content", label, kFont) +
         pieces.over("field", value, QByteArray("fieldName=\"") + field + "\" fieldType=\"text\" " + kFont) +
         pieces.over("content", QStringLiteral("\n"), kFont) + "</paragraph>\n";
}

// A cell of one paragraph, whose text and line feed are separate elements; `Harç tutarı` adds 11 +
// 1 = 12 units to the pool.
QByteArray cell(Pieces &pieces, const QString &text) {
  return QByteArrayLiteral("<cell colspan=\"1\" align=\"top\" border=\"borderCell\" borderStyle=\"borderStyle-solid\" "
                           "borderWidth=\"0.75\" borderSpec=\"15\" borderColor=\"-16777216\">\n"
                           "<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\">") +
         pieces.over("content", text, kFont) + pieces.over("content", QStringLiteral("\n"), kFont) + "</paragraph>\n</cell>\n";
}

}

QByteArray contentXML() {
  return ContentXMLParts::inWritersFrame(
      QByteArrayLiteral("HARÇ TAHSİL MÜZEKKERESİ\nDosya incelendi, harç tahsil edildi.\nİŞLEMİ YAPAN SİCİL\t: 166943"),
      QByteArrayLiteral(
          "<paragraph Alignment=\"1\" LeftIndent=\"0.00\" RightIndent=\"0.00\" resolver=\"hvl-default\">"
          "<content startOffset=\"0\" length=\"23\" family=\"Times New Roman\" size=\"12\" bold=\"true\" "
          "resolver=\"hvl-default\" />"
          "<content startOffset=\"23\" length=\"1\" family=\"Times New Roman\" size=\"12\" bold=\"true\" "
          "resolver=\"hvl-default\" />"
          "</paragraph>\n"
          "<paragraph Alignment=\"3\" LeftIndent=\"0.00\" RightIndent=\"0.00\" resolver=\"hvl-default\">"
          "<content startOffset=\"24\" length=\"36\" family=\"Times New Roman\" size=\"12\" resolver=\"hvl-default\" />"
          "<content startOffset=\"60\" length=\"1\" family=\"Times New Roman\" size=\"12\" resolver=\"hvl-default\" />"
          "</paragraph>\n"
          "<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\" TabSet=\"127.0:0:0\">"
          "<content startOffset=\"61\" length=\"21\" family=\"Times New Roman\" size=\"12\" />"
          "<field fieldName=\"harcYapaninSicilNo\" fieldType=\"text\" startOffset=\"82\" length=\"6\" "
          "family=\"Times New Roman\" size=\"12\" />"
          "</paragraph>\n"));
}

QByteArray withLabelLinesAbove(Below below) {
  Pieces pieces;
  const QByteArray plain = kFont;
  const QByteArray bold = plain + " bold=\"true\"";
  QByteArray elements = QByteArrayLiteral("<paragraph Alignment=\"1\" LeftIndent=\"0.00\" RightIndent=\"0.00\">") +
                        pieces.over("content", QStringLiteral("HARÇ TAHSİL MÜZEKKERESİ"), bold) +
                        pieces.over("content", QStringLiteral("\n"), bold) + "</paragraph>\n" +
                        "<paragraph Alignment=\"3\" LeftIndent=\"0.00\" RightIndent=\"0.00\">" +
                        pieces.over("content", QStringLiteral("Dosya incelendi, harç tahsil edildi."), plain) +
                        pieces.over("content", QStringLiteral("\n"), plain) + "</paragraph>\n" +
                        labelLine(pieces, QStringLiteral("FAİZ DEĞERİ\t: "), "faizDegeri", QStringLiteral("1.250,00")) +
                        labelLine(pieces, QStringLiteral("TARAF SAYISI\t: "), "tarafSayisi", QStringLiteral("2"));
  if (below == Below::table) {
    elements += QByteArrayLiteral("<table tableName=\"Harç\" columnCount=\"2\" columnSpans=\"230.00,230.00\" "
                                  "border=\"borderCell\">\n<row rowName=\"row1\" rowType=\"dataRow\">\n") +
                cell(pieces, QStringLiteral("Harç tutarı")) + cell(pieces, QStringLiteral("85,20 TL")) + "</row>\n</table>\n";
  } else {
    // The break carries a paragraph of its own, whose single element covers a line feed in the
    // pool and has no font, as empty attributes leave only the offsets.
    elements += QByteArrayLiteral("<page-break><paragraph Alignment=\"0\" LeftIndent=\"0.0\" RightIndent=\"0.0\">") +
                pieces.over("content", QStringLiteral("\n"), {}) + "</paragraph></page-break>\n";
  }
  // Added in a statement of its own after the branch, so its text comes last in the pool. No line
  // feed follows the field, and the left indent of 14.00 sets the line apart from the label lines.
  elements += QByteArrayLiteral("<paragraph Alignment=\"0\" LeftIndent=\"14.00\" RightIndent=\"0.00\" TabSet=\"127.0:0:0\">") +
              pieces.over("content", QStringLiteral("İŞLEMİ YAPAN SİCİL\t: "), plain) +
              pieces.over("field", QStringLiteral("166943"), "fieldName=\"harcYapaninSicilNo\" fieldType=\"text\" " + plain) +
              "</paragraph>\n";
  return ContentXMLParts::inWritersFrame(pieces.pool(), elements);
}

}
