// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/FeeRecordForm.h"

#include "tests/support/ContentXMLParts.h"

namespace FeeRecordForm {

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

}
