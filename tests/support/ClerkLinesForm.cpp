// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/ClerkLinesForm.h"

#include "tests/support/ContentXMLParts.h"

namespace ClerkLinesForm {

// Joins a pool of three lines with a one-cell table whose elements point into that pool by offset
// and length.
QByteArray contentXML() {
  const QByteArray bold = QByteArrayLiteral("family=\"Times New Roman\" size=\"11\" bold=\"true\"");
  const QByteArray line = QByteArrayLiteral("<paragraph Alignment=\"1\" LeftIndent=\"0.00\" RightIndent=\"0.00\">");
  // Offsets count characters, not UTF-8 bytes. "Katip 166943" is 12 and its mark makes 13, so the
  // second line starts at 13 and its mark stands alone at 25. "Hâkim" with its mark is 6 from 26,
  // which ends the pool at 32. A change to the pool shifts every offset after it.
  return ContentXMLParts::inWritersFrame(
      QByteArrayLiteral("Katip 166943\nKatip 166943\nHâkim\n"),
      QByteArrayLiteral("<table tableName=\"Sabit\" columnCount=\"1\" columnSpans=\"460.00\" border=\"borderNone\">\n"
                        "<row rowName=\"row1\" rowType=\"dataRow\">\n"
                        "<cell colspan=\"1\" align=\"top\" border=\"borderNone\" borderStyle=\"borderStyle-solid\" "
                        "borderWidth=\"0.75\" borderSpec=\"0\" borderColor=\"-16777216\">\n") +
          line + "<content startOffset=\"0\" length=\"13\" " + bold + " /></paragraph>\n" + line +
          "<content startOffset=\"13\" length=\"12\" " + bold + " /><content startOffset=\"25\" length=\"1\" " + bold +
          " /></paragraph>\n" + line +
          "<content startOffset=\"26\" length=\"6\" family=\"Times New Roman\" size=\"12\" /></paragraph>\n"
          "</cell>\n</row>\n</table>\n");
}

}
