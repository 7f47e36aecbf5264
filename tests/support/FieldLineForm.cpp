// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/FieldLineForm.h"

#include "tests/support/ContentXMLParts.h"

namespace FieldLineForm {

// Gives a three-line heading whose middle line is a field still without text, and hands out the
// parts of a content.xml for comparison. The offsets are counted by hand in characters: `T.C.`
// takes 0 to 3 and its line feed 4, the field covers just the line feed at 5, and `İŞ MAHKEMESİ`
// takes 12 from 6, with its line feed at 18. Changing a text means moving the offsets after it.
QByteArray contentXML() {
  return ContentXMLParts::inWritersFrame(
      QByteArrayLiteral("T.C.\n\nİŞ MAHKEMESİ\n"),
      QByteArrayLiteral("<paragraph Alignment=\"1\" LeftIndent=\"0.00\" RightIndent=\"0.00\" resolver=\"hvl-default\">"
                        "<content startOffset=\"0\" length=\"4\" family=\"Times New Roman\" size=\"12\" bold=\"true\" "
                        "resolver=\"hvl-default\" />"
                        "<content startOffset=\"4\" length=\"1\" family=\"Times New Roman\" size=\"12\" bold=\"true\" "
                        "resolver=\"hvl-default\" />"
                        "</paragraph>\n"
                        "<paragraph Alignment=\"1\" LeftIndent=\"0.00\" RightIndent=\"0.00\">"
                        "<field fieldName=\"birimAdi\" fieldType=\"text\" startOffset=\"5\" length=\"1\" family=\"Times New "
                        "Roman\" size=\"12\" />"
                        "</paragraph>\n"
                        "<paragraph Alignment=\"1\" LeftIndent=\"0.00\" RightIndent=\"0.00\" resolver=\"hvl-default\">"
                        "<content startOffset=\"6\" length=\"12\" family=\"Times New Roman\" size=\"12\" bold=\"true\" "
                        "resolver=\"hvl-default\" />"
                        "<content startOffset=\"18\" length=\"1\" family=\"Times New Roman\" size=\"12\" bold=\"true\" "
                        "resolver=\"hvl-default\" />"
                        "</paragraph>\n"));
}

// Forwards to the shared text search, so it works on any content.xml and not only this form's.
QString pool(const QByteArray &contentXML) { return ContentXMLParts::pool(contentXML); }

QString elements(const QByteArray &contentXML) { return ContentXMLParts::elements(contentXML); }

}
