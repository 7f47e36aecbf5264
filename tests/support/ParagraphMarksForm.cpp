// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/ParagraphMarksForm.h"

#include "tests/support/ContentXMLParts.h"

namespace ParagraphMarksForm {

// Pairs a text pool with four paragraphs that treat their line feeds differently. The first has a
// bold run from 17 to 59 that covers two line feeds, at 58 and 59. The second ends with a field at
// 75 to 80 and leaves the line feed at 81 to no element. The third has its line feed inside its
// only run, 82 to 94, and the fourth gives the one at 100 a run of its own. Offsets count
// characters, so editing the text means recounting each later offset.
QByteArray contentXML() {
  return ContentXMLParts::inWritersFrame(
      QByteArrayLiteral("Dosya incelendi, tebligat usulüne uygun yapılmış olmuştur.\n\n"
                        "İŞLEMİ YAPAN\t: 166943\nKatip 166943\nHâkim\n"),
      QByteArrayLiteral(
          "<paragraph Alignment=\"3\" LeftIndent=\"0.00\" RightIndent=\"0.00\" resolver=\"hvl-default\">"
          "<content startOffset=\"0\" length=\"17\" family=\"Times New Roman\" size=\"12\" resolver=\"hvl-default\" />"
          "<content startOffset=\"17\" length=\"43\" family=\"Times New Roman\" size=\"12\" bold=\"true\" "
          "resolver=\"hvl-default\" />"
          "</paragraph>\n"
          "<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\">"
          "<content startOffset=\"60\" length=\"15\" family=\"Times New Roman\" size=\"12\" />"
          "<field fieldName=\"harcYapaninSicilNo\" fieldType=\"text\" startOffset=\"75\" length=\"6\" "
          "family=\"Times New Roman\" size=\"12\" />"
          "</paragraph>\n"
          "<paragraph Alignment=\"2\" LeftIndent=\"0.00\" RightIndent=\"0.00\">"
          "<content startOffset=\"82\" length=\"13\" family=\"Times New Roman\" size=\"11\" bold=\"true\" />"
          "</paragraph>\n"
          "<paragraph Alignment=\"2\" LeftIndent=\"0.00\" RightIndent=\"0.00\">"
          "<content startOffset=\"95\" length=\"5\" family=\"Times New Roman\" size=\"12\" />"
          "<content startOffset=\"100\" length=\"1\" family=\"Times New Roman\" size=\"12\" />"
          "</paragraph>\n"));
}

}
