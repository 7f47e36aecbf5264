// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/support/NeighbourLinesForm.h"

#include <QString>

namespace NeighbourLinesForm {
namespace {

// The text pool and the elements of a content.xml, written in the order of the pool.
class FormWriter {
public:
  // One inline element over `text`.
  QString element(const char *name, const char *attributes, const QString &text) {
    // The offset is the pool's size before the text is appended, which keeps element and pool in
    // step. The party line fills 22 characters with its line feed, so the right-aligned text after
    // it gets startOffset 22 and length 25. Sizes are in UTF-16 units, so ğ or ı counts as one.
    const QString written = QStringLiteral("<%1 %2 startOffset=\"%3\" length=\"%4\" />")
                                .arg(QLatin1String(name), QLatin1String(attributes))
                                .arg(m_pool.size())
                                .arg(text.size());
    m_pool += text;
    return written;
  }

  // A paragraph of `inlines`, ended by a run of `closing` over its line feed.
  QString paragraph(const char *attributes, const QString &inlines, const char *closing) {
    // The inlines were built before this call, so their text is already in the pool and the line
    // feed lands behind it. An empty paragraph still gets this one run.
    return QLatin1String("<paragraph ") + QLatin1String(attributes) + QLatin1Char('>') + inlines +
           element("content", closing, QStringLiteral("\n")) + QLatin1String("</paragraph>\n");
  }

  // This refers to the live pool, so it is complete only after the last paragraph has been
  // written.
  const QString &pool() const { return m_pool; }

private:
  QString m_pool;
};

// These go into the tags as they stand, so they must already be valid XML attributes. The two sets
// differ in bold alone.
const char *const kPlain = "resolver=\"hvl-default\" bold=\"false\" header=\"false\"";
const char *const kBold = "resolver=\"hvl-default\" bold=\"true\" header=\"false\"";

} // namespace

// Each paragraph must be appended to the elements in the order it is written, since writing it
// also moves the pool on. A new line shifts the later offsets by itself, but one put before the
// table also changes the table's block index, kTableIndex.
QByteArray contentXML() {
  FormWriter form;
  QString elements;
  elements += form.paragraph(
      "Alignment=\"0\" LeftIndent=\"0.0\" RepeatingLabel=\"true\" TabSet=\"183.0:0:0\" resolver=\"hvl-default\" "
      "LineSpacing=\"0.0\" GroupName=\"DAVACILARPGrp\" Hanging=\"188.0\" SpaceAbove=\"1.0\" SpaceBelow=\"1.0\"",
      form.element("content", "resolver=\"hvl-default\" bold=\"true\" header=\"true\"", QStringLiteral("DAVACI")) +
          form.element("tab", kPlain, QStringLiteral("\t")) + form.element("content", kPlain, QStringLiteral(": Ahmet Yılmaz")),
      kPlain);
  // The edf_ resolver names have no entry in the styles at the end of the XML, which defines only
  // default and hvl-default.
  elements += form.paragraph(
      "Alignment=\"2\" resolver=\"edf_1650371532340\" LineSpacing=\"0.0\"",
      form.element("content", "resolver=\"edf_1485176543073\" bold=\"false\"", QStringLiteral("Ankara, sağa dayalı satır")),
      "resolver=\"edf_1485176543073\" bold=\"false\" underline=\"false\"");
  // With no inlines, the paragraph is just its bold line feed, at offset 48 with length 1.
  elements += form.paragraph("Alignment=\"0\" resolver=\"hvl-default\" LineSpacing=\"0.0\" SpaceAbove=\"1.0\"", {}, kBold);
  // The field's shown text, ANKARA, is in the pool like any other text, so tab, field and line
  // feed take 49 to 56.
  elements += form.paragraph("Alignment=\"0\" TabSet=\"71.0:2:0\" resolver=\"hvl-default\" LineSpacing=\"0.0\"",
                             form.element("tab", kBold, QStringLiteral("\t")) +
                                 form.element("field",
                                              "resolver=\"hvl-default\" bold=\"true\" fieldType=\"1\" header=\"false\" "
                                              "isList=\"false\" fieldName=\"il_Ilce\"",
                                              QStringLiteral("ANKARA")),
                             kBold);
  elements += form.paragraph(
      "Alignment=\"3\" FirstLineIndent=\"35.4375\" resolver=\"hvl-default\" LineSpacing=\"0.0\"",
      form.element("content", "resolver=\"edf_1650371532340\" bold=\"false\"", QStringLiteral("Taraflar duruşmaya çağrıldı.")),
      kPlain);
  // Table, row and cell tags add nothing to the pool. The lines of the cell carry on from the text
  // before the table: Hakim starts at 86 and Katip at 92.
  elements += QStringLiteral("<table tableName=\"Sabit\" columnCount=\"1\" columnSpans=\"460.0\" border=\"borderNone\">\n"
                             "<row rowName=\"row1\" rowType=\"dataRow\">\n"
                             "<cell colspan=\"1\" align=\"top\" border=\"borderNone\" borderStyle=\"borderStyle-solid\" "
                             "borderWidth=\"0.75\" borderSpec=\"0\" borderColor=\"-16777216\">\n");
  elements += form.paragraph("Alignment=\"1\" resolver=\"hvl-default\"", form.element("content", kPlain, QStringLiteral("Hakim")),
                             kPlain);
  // Differs from the line above it in its indent and in its bold text, while the closing run stays
  // plain.
  elements += form.paragraph("Alignment=\"1\" resolver=\"hvl-default\" LeftIndent=\"3.0\"",
                             form.element("content", kBold, QStringLiteral("Katip")), kPlain);
  elements += QStringLiteral("</cell>\n</row>\n</table>\n");
  // The two empty lines hold only the line feeds at 98 and 99. They differ in their spacing
  // attribute and in the attributes of the closing run, so one cannot be mistaken for the other.
  elements += form.paragraph("Alignment=\"0\" resolver=\"hvl-default\" SpaceAbove=\"0.0\"", {},
                             "resolver=\"hvl-default\" bold=\"false\" underline=\"false\"");
  elements += form.paragraph("Alignment=\"0\" resolver=\"hvl-default\" SpaceBelow=\"0.0\"", {}, kPlain);
  // Starts at 100. Its line feed at 122 is the last character of the pool.
  elements += form.paragraph("Alignment=\"3\" resolver=\"hvl-default\" LineSpacing=\"0.0\"",
                             form.element("content", kPlain, QStringLiteral("Duruşmaya son verildi.")), kPlain);
  // The pool is taken here, after the last paragraph. It goes into the CDATA section unescaped, so
  // no text of the form may contain the sequence that ends one.
  const QString xml =
      QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\" >\n<content><![CDATA[") +
      form.pool() +
      QLatin1String("]]></content>\n<properties><pageFormat mediaSizeName=\"1\" leftMargin=\"70.87\" "
                    "rightMargin=\"42.52\" topMargin=\"42.52\" bottomMargin=\"42.52\" paperOrientation=\"1\" "
                    "headerFOffset=\"20.0\" footerFOffset=\"20.0\" /></properties>\n<elements resolver=\"hvl-default\">\n") +
      elements +
      QStringLiteral("</elements>\n<styles><style name=\"default\" size=\"12\" family=\"Dialog\" bold=\"false\" "
                     "description=\"Geçerli\" italic=\"false\" /><style name=\"hvl-default\" LineSpacing=\"0.0\" "
                     "size=\"12\" family=\"Times New Roman\" description=\"Gövde\" /></styles>\n</template>\n");
  // Encoding comes last: the offsets were counted on the QString, and the bytes must match the
  // UTF-8 named in the XML declaration.
  return xml.toUtf8();
}

}
