// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/FieldLineForm.h"

#include "tests/support/ContentXMLParts.h"

namespace FieldLineForm {

QByteArray contentXML() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\">\n"
      "<content><![CDATA[T.C.\n\nİŞ MAHKEMESİ\n]]></content>\n"
      "<properties>\n<pageFormat mediaSizeName=\"1\" leftMargin=\"70.87\" rightMargin=\"42.52\" topMargin=\"42.52\" "
      "bottomMargin=\"42.52\" paperOrientation=\"1\" headerFOffset=\"20.00\" footerFOffset=\"20.00\" />\n</properties>\n"
      "<elements resolver=\"hvl-default\">\n"
      "<paragraph Alignment=\"1\" LeftIndent=\"0.00\" RightIndent=\"0.00\" resolver=\"hvl-default\">"
      "<content startOffset=\"0\" length=\"4\" family=\"Times New Roman\" size=\"12\" bold=\"true\" resolver=\"hvl-default\" />"
      "<content startOffset=\"4\" length=\"1\" family=\"Times New Roman\" size=\"12\" bold=\"true\" resolver=\"hvl-default\" />"
      "</paragraph>\n"
      "<paragraph Alignment=\"1\" LeftIndent=\"0.00\" RightIndent=\"0.00\">"
      "<field fieldName=\"birimAdi\" fieldType=\"text\" startOffset=\"5\" length=\"1\" family=\"Times New Roman\" size=\"12\" />"
      "</paragraph>\n"
      "<paragraph Alignment=\"1\" LeftIndent=\"0.00\" RightIndent=\"0.00\" resolver=\"hvl-default\">"
      "<content startOffset=\"6\" length=\"12\" family=\"Times New Roman\" size=\"12\" bold=\"true\" resolver=\"hvl-default\" />"
      "<content startOffset=\"18\" length=\"1\" family=\"Times New Roman\" size=\"12\" bold=\"true\" resolver=\"hvl-default\" />"
      "</paragraph>\n"
      "</elements>\n<styles>\n"
      "<style name=\"default\" description=\"Geçerli\" family=\"Dialog\" size=\"12\" bold=\"false\" italic=\"false\" "
      "foreground=\"-13421773\" />\n"
      "<style name=\"hvl-default\" description=\"Gövde\" family=\"Times New Roman\" size=\"12\" />\n"
      "</styles>\n</template>\n");
}

QString pool(const QByteArray &contentXML) { return ContentXMLParts::pool(contentXML); }

QString elements(const QByteArray &contentXML) { return ContentXMLParts::elements(contentXML); }

}
