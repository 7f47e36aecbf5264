// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/EmptyLinesForm.h"

#include <QXmlStreamReader>

namespace EmptyLinesForm {

// Supplies a fixed four-paragraph content.xml and a separate way to read the closing run of each
// paragraph, so that a test can compare those runs in two files. The offsets in the text are
// written by hand and count characters, not UTF-8 bytes: the heading has 21, its line feed stands
// at 21, the empty lines at 22 and 23, and the last line takes 18 from 24. A change to the pool
// text must move every offset after it.
QByteArray contentXML() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \n\n<template format_id=\"1.8\" >\n"
      "<content><![CDATA[ARABULUCULUK TUTANAĞI\n\n\nTaraflar uzlaştı.\n]]></content>\n"
      "<properties><pageFormat mediaSizeName=\"1\" leftMargin=\"70.87\" rightMargin=\"42.52\" topMargin=\"42.52\" "
      "bottomMargin=\"42.52\" paperOrientation=\"1\" headerFOffset=\"20.0\" footerFOffset=\"20.0\" /></properties>\n"
      "<elements resolver=\"hvl-default\" >\n"
      "<paragraph Alignment=\"1\" LeftIndent=\"0.0\" RightIndent=\"0.0\" resolver=\"hvl-default\">"
      "<content resolver=\"hvl-default\" bold=\"true\" startOffset=\"0\" length=\"21\" />"
      "<content resolver=\"hvl-default\" family=\"Century751 B\" size=\"11\" bold=\"true\" startOffset=\"21\" "
      "length=\"1\" /></paragraph>\n"
      "<paragraph Alignment=\"0\" LeftIndent=\"0.0\" RightIndent=\"0.0\" resolver=\"hvl-default\">"
      "<content resolver=\"hvl-default\" family=\"Times New Roman\" size=\"11\" startOffset=\"22\" length=\"1\" />"
      "</paragraph>\n"
      "<paragraph Alignment=\"0\" LeftIndent=\"0.0\" RightIndent=\"0.0\" resolver=\"hvl-default\">"
      "<content resolver=\"hvl-default\" family=\"Century751 B\" size=\"12\" bold=\"true\" underline=\"true\" "
      "header=\"false\" startOffset=\"23\" length=\"1\" /></paragraph>\n"
      "<paragraph Alignment=\"3\" LeftIndent=\"0.0\" RightIndent=\"0.0\" resolver=\"hvl-default\">"
      "<content resolver=\"hvl-default\" family=\"Century751 B\" size=\"11\" startOffset=\"24\" length=\"18\" />"
      "</paragraph>\n"
      "</elements>\n"
      "<styles><style name=\"default\" description=\"Geçerli\" family=\"Dialog\" size=\"12\" bold=\"false\" "
      "italic=\"false\" foreground=\"-13421773\" />"
      "<style name=\"hvl-default\" description=\"Gövde\" family=\"Times New Roman\" size=\"12\" />"
      "</styles>\n</template>\n");
}

std::vector<QMap<QString, QString>> paragraphEnds(const QByteArray &contentXML) {
  std::vector<QMap<QString, QString>> ends;
  QXmlStreamReader reader(contentXML);
  QMap<QString, QString> last;
  bool inParagraph = false;
  // Malformed XML also ends the loop, so the result then holds just the paragraphs closed before
  // the error.
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement && reader.name() == u"paragraph") {
      inParagraph = true;
      // Cleared here so that a paragraph with no elements gives an empty map, not the attributes
      // of the paragraph before it.
      last.clear();
    } else if (token == QXmlStreamReader::StartElement && inParagraph) {
      // Each further element replaces the one before, so the last to start wins: the heading's
      // first run is dropped and its second leaves resolver, family `Century751 B`, size 11 and
      // bold.
      last.clear();
      for (const QXmlStreamAttribute &attribute : reader.attributes()) {
        if (attribute.name() != u"startOffset" && attribute.name() != u"length") {
          last.insert(attribute.name().toString(), attribute.value().toString());
        }
      }
    } else if (token == QXmlStreamReader::EndElement && reader.name() == u"paragraph") {
      // Keeps elements outside paragraphs, such as the styles, from being taken for runs.
      inParagraph = false;
      ends.push_back(last);
    }
  }
  return ends;
}

}
