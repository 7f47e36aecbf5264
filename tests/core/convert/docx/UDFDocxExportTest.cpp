// SPDX-License-Identifier: LicenseRef-Proprietary
// The DOCX package we write: its fixed parts, units, lists, runs, images and tables, and
// that outside tools accept it.
#include "core/convert/docx/UDFDocxCodec.h"
#include "core/format/UDFXMLParser.h"
#include "tests/core/convert/docx/DocxTestSupport.h"
#include "tests/support/FieldLineForm.h"
#include "tests/support/ParagraphMarksForm.h"
#include "tests/support/TabSetText.h"
#include "tests/support/TableBuilders.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using namespace DocxTestSupport;
using TableBuilders::cellOf;
using TableBuilders::tableOf;

namespace {

UDFBlock paragraphBlock(UDFParagraph p) { return UDFBlock::paragraph(std::move(p)); }

QString pngOfSize(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, "PNG"));
  return QString::fromLatin1(bytes.toBase64());
}

// The drawings' extents in document order, in points.
QList<QSizeF> drawingExtents(const QString &document) {
  static const QRegularExpression extent(QStringLiteral(R"re(<wp:extent cx="(\d+)" cy="(\d+)"/>)re"));
  QList<QSizeF> sizes;
  for (const QRegularExpressionMatch &match : extent.globalMatch(document)) {
    sizes.append(QSizeF(match.captured(1).toDouble() / 12700.0, match.captured(2).toDouble() / 12700.0));
  }
  return sizes;
}

} // namespace

// The settings part keeps justified lines that end in a line break at their natural spacing.
TEST(DocxExport_package, emptyDocumentHasTheFiveFixedParts) {
  auto package = UDFDocxCodec::exportDocx(UDFDocument{});
  ASSERT_TRUE(package.ok());
  // The main part comes before its relationships: it is written as it is rendered, and only then
  // are its images known.
  EXPECT_EQ(entryNames(*package), (QStringList{"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                               "word/_rels/document.xml.rels", "word/settings.xml"}));
  const auto parts = entries(*package);
  EXPECT_EQ(parts.value("[Content_Types].xml").size(), 736);
  EXPECT_TRUE(
      parts.value("[Content_Types].xml")
          .contains(
              R"(<Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/>)"));
  EXPECT_EQ(parts.value("_rels/.rels").size(), 302);
  const QList<QByteArray> rels = parts.value("word/_rels/document.xml.rels").split('\n');
  ASSERT_EQ(rels.size(), 4);
  EXPECT_EQ(
      rels[2],
      QByteArray(
          R"(  <Relationship Id="rIdSettings" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/>)"));
  EXPECT_EQ(rels[3], QByteArray("</Relationships>"));
  EXPECT_TRUE(parts.value("word/settings.xml").contains("<w:compat>\n    <w:doNotExpandShiftReturn/>\n  </w:compat>"))
      << parts.value("word/settings.xml").toStdString();
  const QByteArray document = parts.value("word/document.xml");
  const qsizetype body = document.indexOf("  <w:body>\n") + 11;
  EXPECT_EQ(body, 659);
  EXPECT_TRUE(document.mid(body).startsWith("\n    <w:sectPr>\n      <w:pgSz w:w=\"11906\" w:h=\"16838\"/>\n"))
      << document.toStdString();
  EXPECT_TRUE(document.endsWith("    </w:sectPr>\n  </w:body>\n</w:document>"));
  for (const QByteArray &part : parts) {
    EXPECT_TRUE(part.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                "\n"));
    EXPECT_FALSE(part.endsWith('\n'));
  }
  expectValidPackage(*package);
}

TEST(DocxExport_page, sizeOrientationAndMargins) {
  struct Case {
    const char *media;
    UDFPaperOrientation orientation;
    const char *pageSize;
  };
  const Case cases[] = {
      {"1", UDFPaperOrientation::portrait, R"(<w:pgSz w:w="11906" w:h="16838"/>)"},
      {"1", UDFPaperOrientation::landscape, R"(<w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/>)"},
      {"2", UDFPaperOrientation::portrait, R"(<w:pgSz w:w="8391" w:h="11906"/>)"},
      {"3", UDFPaperOrientation::portrait, R"(<w:pgSz w:w="12240" w:h="15840"/>)"},
      {"4", UDFPaperOrientation::portrait, R"(<w:pgSz w:w="12240" w:h="20160"/>)"},
      {"5", UDFPaperOrientation::portrait, R"(<w:pgSz w:w="16838" w:h="23811"/>)"},
      {"bilinmeyen", UDFPaperOrientation::portrait, R"(<w:pgSz w:w="11906" w:h="16838"/>)"},
  };
  for (const Case &c : cases) {
    UDFDocument document;
    document.pageFormat.mediaSizeName = QString::fromLatin1(c.media);
    document.pageFormat.paperOrientation = c.orientation;
    EXPECT_TRUE(documentXML(document).contains(QLatin1String(c.pageSize))) << c.media;
  }
  UDFDocument document;
  document.pageFormat.topMargin = 56.69;
  document.pageFormat.leftMargin = 70.87;
  document.pageFormat.headerFOffset = 20.0;
  document.pageFormat.footerFOffset = 0.125;
  EXPECT_TRUE(documentXML(document).contains(QLatin1String(
      R"(<w:pgMar w:top="1134" w:right="1134" w:bottom="1134" w:left="1417" w:header="400" w:footer="3" w:gutter="0"/>)")));
}

// Schema types without a sign get 0 for negative model values; nothing can overflow.
TEST(DocxExport_page, unrepresentableLengthsStayInRange) {
  UDFDocument document;
  document.pageFormat.leftMargin = -5.0;
  document.pageFormat.topMargin = -5.0;
  document.pageFormat.rightMargin = std::numeric_limits<double>::infinity();
  document.pageFormat.bottomMargin = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(documentXML(document).contains(
      QLatin1String(R"(<w:pgMar w:top="-100" w:right="2147483647" w:bottom="0" w:left="0" w:header="400" w:footer="400")")));
}

TEST(DocxExport_paragraph, propertiesInSchemaOrder) {
  struct Case {
    const char *what;
    UDFParagraph paragraph;
    const char *properties;
  };
  UDFParagraph plain;
  plain.lineSpacing = 1.15;
  plain.spaceBelow = 4.0;
  UDFParagraph narrow = plain;
  narrow.lineSpacing = 0.8;
  narrow.alignment = UDFAlignment::justify;
  UDFParagraph hanging = plain;
  hanging.firstLineIndent = -10.0;
  hanging.alignment = UDFAlignment::center;
  UDFParagraph tinyFirst = plain;
  tinyFirst.firstLineIndent = 0.125;
  tinyFirst.rightIndent = 5.0;
  tinyFirst.leftIndent = -3.0;
  UDFParagraph tinyHanging = plain;
  tinyHanging.firstLineIndent = -0.125;
  tinyHanging.alignment = UDFAlignment::right;
  // The file's hanging indent: lines after the first stand under the value of a label column.
  UDFParagraph labelColumn = plain;
  labelColumn.hanging = 188.0;
  labelColumn.leftIndent = 10.0;
  UDFParagraph indentedLabel = labelColumn;
  indentedLabel.firstLineIndent = 20.0;
  const Case cases[] = {
      {"plain", plain,
       R"(<w:pPr><w:spacing w:before="0" w:after="80" w:line="276" w:lineRule="auto"/><w:jc w:val="left"/></w:pPr>)"},
      {"narrow", narrow,
       R"(<w:pPr><w:spacing w:before="0" w:after="80" w:line="240" w:lineRule="auto"/><w:jc w:val="both"/></w:pPr>)"},
      {"hanging", hanging,
       R"(<w:spacing w:before="0" w:after="80" w:line="276" w:lineRule="auto"/><w:ind w:hanging="200"/><w:jc w:val="center"/>)"},
      {"tinyFirst", tinyFirst, R"(<w:ind w:right="100" w:firstLine="3"/><w:jc w:val="left"/>)"},
      {"tinyHanging", tinyHanging, R"(<w:ind w:hanging="3"/><w:jc w:val="right"/>)"},
      {"labelColumn", labelColumn, R"(<w:ind w:left="3960" w:hanging="3760"/>)"},
      // A first line set in besides: our reader is told the hanging indent, which the two do not say.
      {"indentedLabel", indentedLabel, R"(<w:ind w:left="3960" w:hanging="3360" velk:hanging="3760"/>)"},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(bodyXML(documentOf({paragraphBlock(c.paragraph)})).contains(QLatin1String(c.properties))) << c.what;
  }
}

// The properties of the mark of the paragraph whose run holds `text`, and of that run.
std::pair<QString, QString> markAndRunProperties(const QString &body, const QString &text) {
  const qsizetype at = body.indexOf(QStringLiteral(">%1</w:t>").arg(text));
  if (at < 0) {
    return {};
  }
  const qsizetype paragraph = body.lastIndexOf(u"<w:p>", at);
  const qsizetype markEnd = body.indexOf(u"</w:pPr>", paragraph);
  const QRegularExpression properties(QStringLiteral("<w:rPr>.*?</w:rPr>"));
  return {properties.match(body.mid(paragraph, markEnd - paragraph)).captured(),
          properties.match(body, body.lastIndexOf(u"<w:r>", at)).captured()};
}

// A mark the file folded into its run (ParagraphMarksForm) takes that run's face, as word
// processors size the paragraph's last line by it: "Katip 166943" bold in 11 points on a paragraph
// of 12, and "…olmuştur." with its line break in bold 12.
TEST(DocxExport_paragraph, aMarkFoldedIntoItsRunTakesTheRunsFace) {
  const auto form = UDFXMLParser::parse(ParagraphMarksForm::contentXML());
  ASSERT_TRUE(form.ok());
  const QString body = bodyXML(*form);
  for (const QString &text : {QStringLiteral("tebligat usulüne uygun yapılmış olmuştur."), QStringLiteral("Katip 166943")}) {
    SCOPED_TRACE(text.toStdString());
    const auto [mark, run] = markAndRunProperties(body, text);
    ASSERT_TRUE(run.contains(u"<w:b/>")) << body.toStdString();
    EXPECT_EQ(mark.toStdString(), run.toStdString());
  }
}

// A field over its paragraph's line feed (FieldLineForm's line that holds only the unit's name, to be
// filled in later) shows its value without that line feed, which the paragraph's end stands for: no
// break adds a line the page has not, and the paragraph's mark takes the field's face. A line feed
// inside the value, or in a field that text follows, is still a break.
TEST(DocxExport_paragraph, aFieldOverItsLineFeedEndsTheParagraphWithoutABreak) {
  const auto heading = UDFXMLParser::parse(FieldLineForm::contentXML());
  ASSERT_TRUE(heading.ok());
  const auto lineOf = [](const QString &value, bool textAfter) {
    UDFField field;
    field.name = QStringLiteral("birimAdi");
    field.value = value;
    field.bold = true;
    field.size = 14;
    UDFParagraph p;
    p.inlines.push_back(UDFInlineNode::text(UDFTextRun{.text = QStringLiteral("Birim: ")}));
    p.inlines.push_back(UDFInlineNode::field(field));
    if (textAfter) {
      p.inlines.push_back(UDFInlineNode::text(UDFTextRun{.text = QStringLiteral(" sonrası")}));
    }
    return documentOf({paragraphBlock(p)});
  };
  const struct {
    const char *what;
    UDFDocument document;
    int paragraphs;
    int breaks;
    const char *shown;
  } cases[] = {
      {"a heading's line of only a field over its line feed", *heading, 3, 0, "İŞ MAHKEMESİ"},
      {"a field over its line's text and line feed", lineOf(QStringLiteral("Ankara\n"), false), 1, 0, "Ankara"},
      {"a field with a line feed inside it, over its line's", lineOf(QStringLiteral("Ankara\nAdliyesi\n"), false), 1, 1,
       "Adliyesi"},
      {"a field with a line feed that text follows", lineOf(QStringLiteral("Ankara\n"), true), 1, 1, "Ankara"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const QString body = bodyXML(c.document);
    EXPECT_EQ(body.count(QStringLiteral("<w:p>")), c.paragraphs) << body.toStdString();
    EXPECT_EQ(body.count(QStringLiteral("<w:br/>")), c.breaks) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral(">%1</w:t>").arg(QString::fromUtf8(c.shown)))) << body.toStdString();
  }
  const auto [mark, run] = markAndRunProperties(bodyXML(lineOf(QStringLiteral("Ankara\n"), false)), QStringLiteral("Ankara"));
  EXPECT_TRUE(run.contains(u"<w:b/>")) << run.toStdString();
  EXPECT_EQ(mark.toStdString(), run.toStdString());
}

// A list item names its list and level in the numbering part, which shows its label (no label is
// text of the paragraph): the items of one list id with one kind of numbers share a list, a
// bulleted one has a list of its own, and its indent from the margin holds the list's.
TEST(DocxExport_lists, itemsNameTheirListOfTheNumberingPart) {
  const auto item = [](bool numbered, std::optional<qint64> listId, qint64 level, const char *text) {
    UDFParagraph p = paragraphOf(QString::fromUtf8(text));
    p.numbered = numbered;
    p.numberType = UDFNumberType::romanBigDot;
    p.listId = listId;
    p.listLevel = level;
    return UDFBlock::paragraph(p);
  };
  UDFParagraph bullet = paragraphOf(QStringLiteral("madde"));
  bullet.bulleted = true;
  bullet.bulletType = UDFBulletType::diamond;
  const UDFDocument document = documentOf({item(true, 1, 0, "bir"), item(true, std::nullopt, 0, "iki"), item(true, 1, 1, "alt"),
                                           item(false, std::nullopt, 0, "ara"), UDFBlock::pageBreak(), item(true, 1, 0, "üç"),
                                           UDFBlock::paragraph(bullet)});
  const QString body = bodyXML(document);
  QStringList named;
  static const QRegularExpression paragraph(
      QStringLiteral(R"re(<w:p><w:pPr>(?:<w:numPr><w:ilvl w:val="(\d)"/>)re"
                     R"re(<w:numId w:val="(\d)"/></w:numPr>)?.*?<w:t[^>]*>([^<]*)</w:t>)re"));
  for (auto match = paragraph.globalMatch(body); match.hasNext();) {
    const QRegularExpressionMatch next = match.next();
    named << next.captured(3) + u':' + next.captured(2) + u'/' + next.captured(1);
  }
  EXPECT_EQ(named, (QStringList{"bir:1/0", "iki:1/0", "alt:1/1", "ara:/", "üç:1/0", "madde:2/0"}));
  EXPECT_FALSE(body.contains(QLatin1String(">I. <"))) << "a label written as text";
  EXPECT_TRUE(body.contains(QLatin1String(R"(<w:ind w:left="720"/>)"))) << "level 1: 18 + 18 points";
  EXPECT_TRUE(body.contains(QLatin1String(R"(<w:ind w:left="360"/>)"))) << "level 0: 18 points";

  const auto package = UDFDocxCodec::exportDocx(document);
  ASSERT_TRUE(package.ok());
  expectValidPackage(*package);
  const QMap<QString, QByteArray> parts = entries(*package);
  const QString numbering = QString::fromUtf8(parts.value(QStringLiteral("word/numbering.xml")));
  for (const char *level : {R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="upperRoman"/><w:lvlRestart w:val="0"/>)"
                            R"(<w:suff w:val="space"/><w:lvlText w:val="%1."/>)",
                            R"(<w:lvl w:ilvl="1"><w:start w:val="1"/><w:numFmt w:val="upperRoman"/>)",
                            R"(<w:lvlText w:val="%2."/>)", R"(<w:numFmt w:val="bullet"/>)", "<w:lvlText w:val=\"\u25C6\"/>",
                            R"(<w:num w:numId="2"><w:abstractNumId w:val="2"/></w:num>)"}) {
    EXPECT_TRUE(numbering.contains(QString::fromUtf8(level))) << level << "\n" << numbering.toStdString();
  }
  EXPECT_TRUE(parts.value(QStringLiteral("[Content_Types].xml")).contains("/word/numbering.xml"));
  EXPECT_TRUE(parts.value(QStringLiteral("word/_rels/document.xml.rels")).contains("Target=\"numbering.xml\""));
  // A document without lists has no numbering part.
  EXPECT_FALSE(
      entries(*UDFDocxCodec::exportDocx(documentOf({item(false, 1, 0, "düz")}))).contains(QStringLiteral("word/numbering.xml")));
}

TEST(DocxExport_run, propertiesTextAndEscaping) {
  UDFTextRun run;
  run.text = QStringLiteral("a<b & \"c\" 'd' &amp;\u0001");
  run.family = QStringLiteral("A&B \"Sans\"");
  run.size = 10.5;
  run.bold = run.italic = run.underline = run.strikethrough = true;
  run.isSubscript = run.isSuperscript = true;
  run.foreground = UDFARGBColor{255, 0, 0, 0};
  run.background = UDFARGBColor{0x12, 0xAB, 0x0F, 255};
  UDFParagraph p;
  p.inlines.push_back(UDFInlineNode::text(run));
  const QString body = bodyXML(documentOf({paragraphBlock(p)}));
  const QString expected = QStringLiteral(
      R"(<w:r><w:rPr><w:rFonts w:ascii="A&amp;B &quot;Sans&quot;" w:hAnsi="A&amp;B &quot;Sans&quot;" w:cs="A&amp;B &quot;Sans&quot;"/>)"
      R"(<w:b/><w:i/><w:strike/><w:color w:val="FF0000"/><w:sz w:val="21"/><w:szCs w:val="21"/><w:u w:val="single"/>)"
      R"(<w:shd w:val="clear" w:color="auto" w:fill="12AB0F"/><w:vertAlign w:val="superscript"/></w:rPr>)"
      R"(<w:t xml:space="preserve">a&lt;b &amp; &quot;c&quot; 'd' &amp;amp;)"
      "\uFFFD</w:t></w:r>");
  EXPECT_TRUE(body.contains(expected)) << body.toStdString();
  EXPECT_EQ(body.count(QLatin1String("w:vertAlign")), 1);
}

// A tab element is a run of its own with its own font, size and lines.
TEST(DocxExport_run, lineBreaksFieldsTabsAndSpaces) {
  struct Case {
    const char *what;
    UDFInlineNode node;
    const char *written;
  };
  UDFTextRun lines;
  lines.text = QStringLiteral("bir\nüç\r\ndört\r");
  UDFTextRun empty;
  UDFField unnamed;
  unnamed.name = QStringLiteral("ad");
  unnamed.bold = true;
  UDFField valued = unnamed;
  valued.value = QStringLiteral("Ayşe");
  UDFInlineSpace space;
  space.text = QString();
  // The court's editor writes a tab's own lines on the tab element, spelt as it spells flags.
  UDFInlineTab linedTab;
  linedTab.preservedAttributes.entries = {{QStringLiteral("bold"), QStringLiteral("true")},
                                          {QStringLiteral("underline"), QStringLiteral("true")}};
  UDFInlineTab spelledTab;
  spelledTab.family = QStringLiteral("Arial");
  spelledTab.size = 11;
  spelledTab.preservedAttributes.entries = {{QStringLiteral("Italic"), QStringLiteral(" YES ")},
                                            {QStringLiteral("strikethrough"), QStringLiteral("1")},
                                            {QStringLiteral("underline"), QStringLiteral("false")}};
  const Case cases[] = {
      {"line feeds", UDFInlineNode::text(lines),
       "<w:t xml:space=\"preserve\">bir</w:t><w:br/><w:t xml:space=\"preserve\">üç</w:t><w:br/>"
       "<w:t xml:space=\"preserve\">dört</w:t><w:br/></w:r>"},
      {"empty", UDFInlineNode::text(empty), "</w:rPr><w:t xml:space=\"preserve\"></w:t></w:r>"},
      {"field without value", UDFInlineNode::field(unnamed),
       "<w:b/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/></w:rPr><w:t xml:space=\"preserve\">{ad}</w:t>"},
      {"field with value", UDFInlineNode::field(valued), "<w:t xml:space=\"preserve\">Ayşe</w:t>"},
      {"tab", UDFInlineNode::tab(),
       "<w:r><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:cs=\"Times New Roman\"/>"
       "<w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/></w:rPr><w:tab/></w:r>"},
      {"tab with its own lines", UDFInlineNode::tab(linedTab),
       "<w:b/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/><w:u w:val=\"single\"/></w:rPr><w:tab/></w:r>"},
      {"tab with its own font and flags", UDFInlineNode::tab(spelledTab),
       "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:cs=\"Arial\"/><w:i/><w:strike/><w:sz w:val=\"22\"/>"
       "<w:szCs w:val=\"22\"/></w:rPr><w:tab/></w:r>"},
      {"space", UDFInlineNode::space(space), "<w:r><w:t xml:space=\"preserve\"> </w:t></w:r>"},
  };
  for (const Case &c : cases) {
    UDFParagraph p;
    p.inlines.push_back(c.node);
    const QString body = bodyXML(documentOf({paragraphBlock(p)}));
    EXPECT_TRUE(body.contains(QString::fromUtf8(c.written))) << c.what << "\n" << body.toStdString();
  }
}

TEST(DocxExport_image, mediaEntriesRelationshipsAndDrawings) {
  UDFParagraph p;
  p.inlines.push_back(imageNode(imageBase64("JPEG")));
  p.inlines.push_back(imageNode(QStringLiteral("!!!")));
  p.inlines.push_back(imageNode(QStringLiteral("AAAA")));
  p.inlines.push_back(imageNode(imageBase64("GIF"), 100.0, 50.0));
  UDFParagraph q;
  q.inlines.push_back(imageNode(imageBase64("BMP")));
  q.inlines.push_back(imageNode(imageBase64("WEBP")));
  q.inlines.push_back(imageNode(imageBase64("PNG")));
  UDFTable table = tableOf({{cellOf({paragraphBlock(q)})}});
  auto package = UDFDocxCodec::exportDocx(documentOf({paragraphBlock(p), UDFBlock::table(table)}));
  ASSERT_TRUE(package.ok());
  EXPECT_EQ(entryNames(*package).mid(5), (QStringList{"word/media/image1.jpg", "word/media/image2.png", "word/media/image3.png",
                                                      "word/media/image4.png", "word/media/image5.png"}));
  const auto parts = entries(*package);
  for (int i = 2; i <= 5; ++i) {
    const QByteArray png = parts.value(QStringLiteral("word/media/image%1.png").arg(i));
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1A\n")) << i;
    EXPECT_FALSE(QImage::fromData(png, "PNG").isNull()) << i;
  }
  const QString rels = QString::fromUtf8(parts.value("word/_rels/document.xml.rels"));
  EXPECT_TRUE(rels.contains(QLatin1String(
      R"(  <Relationship Id="rId11" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/image1.jpg"/>)")));
  EXPECT_TRUE(rels.contains(QLatin1String(R"(Id="rId15")")));
  const QString document = QString::fromUtf8(parts.value("word/document.xml"));
  EXPECT_TRUE(document.contains(QLatin1String(R"(<wp:extent cx="9525" cy="9525"/><wp:docPr id="1" name="Image"/>)")))
      << "a picture of one pixel without a stored size is shown at its own size";
  EXPECT_TRUE(document.contains(QLatin1String(R"(<wp:extent cx="1270000" cy="635000"/><wp:docPr id="2" name="Image"/>)")));
  EXPECT_TRUE(document.contains(QLatin1String(R"(<a:blip r:embed="rId12"/>)")));
  for (int id = 1; id <= 5; ++id) {
    EXPECT_EQ(document.count(QStringLiteral("<wp:docPr id=\"%1\"").arg(id)), 1) << id;
  }
  EXPECT_EQ(document.count(QLatin1String("<w:drawing>")), 5) << "the undecodable images are left out";
  expectValidPackage(*package);
}

// A picture without a stored size shows its own pixels at 96 to the inch, as the print page does;
// one side stored takes the other from the picture's aspect; either way no wider than the text
// it stands in (the page's text width, 467.72 points, or a cell's), aspect kept.
TEST(DocxExport_image, aPictureWithoutAStoredSizeTakesItsOwnSizeAndAspect) {
  const QString icon = pngOfSize(QSize(16, 17));
  const QString wide = pngOfSize(QSize(1200, 600));
  const struct {
    const char *what;
    UDFInlineNode image;
    QSizeF expected;
  } cases[] = {
      {"a 16 by 17 pixel icon", imageNode(icon), QSizeF(12.0, 12.75)},
      {"its width stored", imageNode(icon, 32.0), QSizeF(32.0, 34.0)},
      {"its height stored", imageNode(icon, std::nullopt, 34.0), QSizeF(32.0, 34.0)},
      {"both stored", imageNode(icon, 100.0, 50.0), QSizeF(100.0, 50.0)},
      {"wider than the text", imageNode(wide), QSizeF(467.72, 233.86)},
  };
  std::vector<UDFBlock> blocks;
  for (const auto &c : cases) {
    UDFParagraph p;
    p.inlines.push_back(c.image);
    blocks.push_back(paragraphBlock(p));
  }
  UDFParagraph inCell;
  inCell.inlines.push_back(imageNode(wide));
  UDFTable table = tableOf({{cellOf({paragraphBlock(inCell)}), cellOf({})}});
  table.columnCount = 2;
  blocks.push_back(UDFBlock::table(table));
  auto package = UDFDocxCodec::exportDocx(documentOf(blocks));
  ASSERT_TRUE(package.ok());
  const QList<QSizeF> extents = drawingExtents(QString::fromUtf8(entries(*package).value("word/document.xml")));
  ASSERT_EQ(extents.size(), qsizetype(std::size(cases)) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_NEAR(extents[qsizetype(i)].width(), cases[i].expected.width(), 0.01);
    EXPECT_NEAR(extents[qsizetype(i)].height(), cases[i].expected.height(), 0.01);
  }
  // Half the text width, less the cell's padding on either side.
  const double cellText = 467.72 / 2.0 - 2.0 * 5.4;
  EXPECT_NEAR(extents.back().width(), cellText, 0.01);
  EXPECT_NEAR(extents.back().height(), cellText / 2.0, 0.01);
}

TEST(DocxExport_table, bordersSpansFillsAndGrid) {
  UDFTableCell spanning = cellOf({paragraphBlock(paragraphOf("a"))});
  spanning.colSpan = 3;
  spanning.fillColor = UDFARGBColor::white();
  UDFTableCell red = cellOf({});
  red.fillColor = UDFARGBColor{255, 0, 0, 255};
  red.verticalAlign = UDFCellVerticalAlign::vcenter;
  UDFTable bare = tableOf({{spanning}, {red}, {}});
  bare.border = QStringLiteral("BorderNone");
  bare.columnCount = 3;
  const QString body = bodyXML(documentOf({UDFBlock::table(bare)}));
  EXPECT_TRUE(body.startsWith(QLatin1String(
      R"(<w:tbl><w:tblPr><w:tblW w:w="0" w:type="auto"/><w:tblBorders><w:top w:val="none"/><w:left w:val="none"/>)"
      R"(<w:bottom w:val="none"/><w:right w:val="none"/><w:insideH w:val="none"/><w:insideV w:val="none"/></w:tblBorders></w:tblPr>)"
      R"(<w:tblGrid><w:gridCol w:w="3118"/><w:gridCol w:w="3118"/><w:gridCol w:w="3118"/></w:tblGrid>)")))
      << body.toStdString();
  EXPECT_TRUE(body.contains(QLatin1String(R"(<w:tc><w:tcPr><w:gridSpan w:val="3"/><w:vAlign w:val="top"/></w:tcPr>)")));
  EXPECT_TRUE(body.contains(QLatin1String(
      R"(<w:tcPr><w:shd w:val="clear" w:color="auto" w:fill="FF0000"/><w:vAlign w:val="center"/></w:tcPr>)"
      R"(<w:p><w:pPr><w:spacing w:before="0" w:after="80" w:line="276" w:lineRule="auto"/><w:jc w:val="left"/></w:pPr></w:p>)")));
  EXPECT_EQ(body.count(QLatin1String("<w:tr>")), 2) << "a row without cells is left out";

  EXPECT_TRUE(bodyXML(documentOf({UDFBlock::table(UDFTable{})})).isEmpty()) << "a table without rows";
}

// Column spans are weights: the grid fills the text width (467.72 points here) as the print form
// spreads it, so that narrow spans do not squeeze words apart; spans that already fill it keep
// their widths, and a table inside a cell fills the cell's text width.
TEST(DocxExport_table, gridFillsTheTextWidth) {
  struct Case {
    const char *what;
    std::vector<double> spans;
    const char *grid;
  };
  const Case cases[] = {
      {"narrow spans", {40.0, 60.0}, R"(<w:gridCol w:w="3742"/><w:gridCol w:w="5613"/>)"},
      {"spans of the text width", {200.0, 267.72}, R"(<w:gridCol w:w="4000"/><w:gridCol w:w="5354"/>)"},
      {"spans wider than the text", {600.0, 600.0}, R"(<w:gridCol w:w="4677"/><w:gridCol w:w="4677"/>)"},
      {"no spans", {}, R"(<w:gridCol w:w="4677"/><w:gridCol w:w="4677"/>)"},
  };
  for (const Case &c : cases) {
    UDFTable table = tableOf({{cellOf({}), cellOf({})}});
    table.columnCount = 2;
    table.columnSpans = c.spans;
    const QString body = bodyXML(documentOf({UDFBlock::table(table)}));
    EXPECT_TRUE(body.contains(QLatin1String("<w:tblGrid>") + QLatin1String(c.grid) + QLatin1String("</w:tblGrid>")))
        << c.what << "\n"
        << body.toStdString();
  }
  UDFTable inner = tableOf({{cellOf({}), cellOf({})}});
  inner.columnSpans = {1.0, 3.0};
  UDFTable outer = tableOf({{cellOf({UDFBlock::table(inner)}), cellOf({})}});
  outer.columnSpans = {1.0, 1.0};
  // The outer cell is 4677 twips wide; less its padding of 5.4 points a side, 4461 are left.
  EXPECT_TRUE(bodyXML(documentOf({UDFBlock::table(outer)}))
                  .contains(QLatin1String(R"(<w:tblGrid><w:gridCol w:w="1115"/><w:gridCol w:w="3346"/></w:tblGrid>)")));
}

// Every cell must end with a paragraph, also when its last block is a nested table.
TEST(DocxExport_table, cellsEndWithAParagraph) {
  UDFTable inner = tableOf({{cellOf({paragraphBlock(paragraphOf("iç"))})}});
  UDFTable outer = tableOf(
      {{cellOf({paragraphBlock(paragraphOf("dış")), UDFBlock::table(inner)}), cellOf({UDFBlock::pageBreak()})}});
  auto package = UDFDocxCodec::exportDocx(documentOf({UDFBlock::table(outer)}));
  ASSERT_TRUE(package.ok());
  const QString body = QString::fromUtf8(entries(*package).value("word/document.xml"));
  EXPECT_TRUE(body.contains(QLatin1String("</w:tbl>\n<w:p/>\n</w:tc>"))) << body.toStdString();
  EXPECT_TRUE(body.contains(QLatin1String("<w:br w:type=\"page\"/></w:r></w:p>\n<w:p/>\n</w:tc>")));
  EXPECT_EQ(body.count(QLatin1String("<w:tblGrid>")), 2);
  expectValidPackage(*package);
}

// Court minutes carry their court's name in the header and a page number in the footer; a
// header that starts on the second page leaves the first page without it.
TEST(DocxExport_document, headerAndFooterPartsWithThePageNumberField) {
  UDFDocument document = documentOf({paragraphBlock(paragraphOf("gövde"))});
  document.header = UDFHeader{};
  document.header->blocks.push_back(paragraphBlock(paragraphOf("başlık metni")));
  document.header->startPage = QStringLiteral("2");
  document.footer = UDFFooter{};
  document.footer->blocks.push_back(paragraphBlock(paragraphOf("altbilgi metni")));
  document.footer->pageNumberSpec = QStringLiteral("BSP33_40");
  document.footer->pageNumberSeparator = QStringLiteral("/");
  document.footer->pageNumberFontFace = QStringLiteral("Arial");
  auto package = UDFDocxCodec::exportDocx(document);
  ASSERT_TRUE(package.ok());
  const auto parts = entries(*package);
  const QString header = QString::fromUtf8(parts.value("word/header1.xml"));
  const QString footer = QString::fromUtf8(parts.value("word/footer1.xml"));
  EXPECT_TRUE(header.contains(QStringLiteral("başlık metni"))) << header.toStdString();
  EXPECT_TRUE(footer.contains(QStringLiteral("altbilgi metni")));
  EXPECT_TRUE(footer.contains(QLatin1String(R"(<w:p><w:pPr><w:jc w:val="right"/></w:pPr><w:fldSimple w:instr=" PAGE ">)")))
      << footer.toStdString();
  EXPECT_TRUE(footer.contains(QLatin1String(R"(<w:t xml:space="preserve">/</w:t></w:r><w:fldSimple w:instr=" NUMPAGES ">)")));
  const QString xml = QString::fromUtf8(parts.value("word/document.xml"));
  EXPECT_FALSE(xml.contains(QStringLiteral("başlık metni")));
  EXPECT_TRUE(xml.contains(QLatin1String(R"(<w:headerReference w:type="default" r:id="rIdHeader"/>)")));
  EXPECT_TRUE(xml.contains(QLatin1String(R"(<w:footerReference w:type="first" r:id="rIdFooter"/>)")));
  EXPECT_TRUE(xml.contains(QLatin1String("<w:titlePg/>")));
  EXPECT_TRUE(parts.value("word/_rels/document.xml.rels").contains(R"(Target="footer1.xml")"));
  EXPECT_TRUE(parts.value("[Content_Types].xml").contains(R"(PartName="/word/header1.xml")"));
  expectValidPackage(*package);

  // A header and a footer without content and without a page number are left out.
  document.header->blocks.clear();
  document.footer = UDFFooter{};
  EXPECT_EQ(entryNames(*UDFDocxCodec::exportDocx(document)).size(), 5);
}

// A cell spanning rows starts a vertical merge, and the rows below get a continuation cell
// in its place, so their own cells stay under their columns.
TEST(DocxExport_table, rowSpansAreVerticalMerges) {
  UDFTableCell tall = cellOf({paragraphBlock(paragraphOf("A"))});
  tall.rowSpan = 3;
  UDFTable table = tableOf({{tall, cellOf({paragraphBlock(paragraphOf("B1"))})},
                            {cellOf({paragraphBlock(paragraphOf("B2"))})},
                            {cellOf({paragraphBlock(paragraphOf("B3"))})},
                            {cellOf({paragraphBlock(paragraphOf("C"))}), cellOf({paragraphBlock(paragraphOf("D"))})}});
  table.columnCount = 2;
  const QString body = bodyXML(documentOf({UDFBlock::table(table)}));
  EXPECT_EQ(body.count(QLatin1String(R"(<w:vMerge w:val="restart"/>)")), 1);
  EXPECT_EQ(body.count(QLatin1String("<w:vMerge/>")), 2);
  // Each of the two rows below starts with the continuation, then its own cell.
  const QStringList rows = body.split(QLatin1String("<w:tr>"));
  ASSERT_EQ(rows.size(), 5);
  for (int row : {2, 3}) {
    EXPECT_LT(rows[row].indexOf(QLatin1String("<w:vMerge/>")), rows[row].indexOf(QLatin1String("B"))) << rows[row].toStdString();
  }
  EXPECT_FALSE(rows[4].contains(QLatin1String("vMerge")));

  // A spanning cell in the last column continues after the row's own cells.
  UDFTableCell right = cellOf({paragraphBlock(paragraphOf("R"))});
  right.rowSpan = 2;
  UDFTable last = tableOf({{cellOf({paragraphBlock(paragraphOf("L1"))}), right}, {cellOf({paragraphBlock(paragraphOf("L2"))})}});
  last.columnCount = 2;
  const QStringList lastRows = bodyXML(documentOf({UDFBlock::table(last)})).split(QLatin1String("<w:tr>"));
  ASSERT_EQ(lastRows.size(), 3);
  EXPECT_GT(lastRows[2].indexOf(QLatin1String("<w:vMerge/>")), lastRows[2].indexOf(QLatin1String("L2")));
  auto package = UDFDocxCodec::exportDocx(documentOf({UDFBlock::table(table)}));
  ASSERT_TRUE(package.ok());
  expectValidPackage(*package);
}

// Tab stops with their alignment and leader, counted from the margin, and after the last the
// steps of a tab past it.
TEST(DocxExport_paragraph, tabStops) {
  UDFParagraph p = paragraphOf("Sayın\tHakim");
  p.leftIndent = 10.0;
  p.tabSet = {UDFTabStop{100.0, 0, 0}, UDFTabStop{200.0, 1, 1}, UDFTabStop{300.0, 2, 3}};
  const QString body = bodyXML(documentOf({paragraphBlock(p)}));
  EXPECT_TRUE(body.contains(QLatin1String(
      R"(<w:pPr><w:tabs><w:tab w:val="left" w:leader="none" w:pos="2200"/><w:tab w:val="right" w:leader="dot" w:pos="4200"/>)"
      R"(<w:tab w:val="center" w:leader="underscore" w:pos="6200"/><w:tab w:val="left" w:leader="none" w:pos="6300"/>)")))
      << body.toStdString();
  auto package = UDFDocxCodec::exportDocx(documentOf({paragraphBlock(p)}));
  ASSERT_TRUE(package.ok());
  expectValidPackage(*package);
  // Read back, the paragraph has its own stops again: the steps after them are the print's.
  const std::vector<UDFParagraph> back = paragraphs(imported(*package).blocks);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(TabSetText::of(back[0]), TabSetText::of(p));
}

// Stops that put the tabs where our print does: stops past the line's end stand once at the end,
// as the nearest of them (the text after a centre or decimal one ends there, as after a right
// one), a tab set of hundreds of stops, as long agreements carry, gives the few that the line holds
// and one at its end, and a paragraph whose tab set holds no stop, which moves each tab five points
// on, gets a stop every five points (as many as a word processor keeps) while it holds tabs, none
// while it holds none.
TEST(DocxExport_paragraph, tabStopsOnTheLine) {
  const double lineWidth = UDFPageFormat{}.contentWidthPt();
  UDFParagraph pastTheEnd = paragraphOf("Vekil\tAv. Ali\tKaya\tSon");
  pastTheEnd.tabSet = {UDFTabStop{lineWidth + 30.0, 0, 0}, UDFTabStop{lineWidth + 40.0, 1, 0}, UDFTabStop{lineWidth + 60.0, 2, 1},
                       UDFTabStop{lineWidth + 25.0, 4, 3}};
  UDFParagraph hundreds = paragraphOf("Madde 1\tKiracı\tKiraya veren");
  for (int i = 1; i <= 400; ++i) {
    hundreds.tabSet.push_back({36.0 * i, 0, 0});
  }
  UDFParagraph receiptLine = paragraphOf("Dosya No\t\t\t: 2024/1");
  receiptLine.preservedAttributes.entries = {{QStringLiteral("TabSet"), QString()}};
  UDFParagraph withoutTabs = paragraphOf("Makbuz");
  withoutTabs.preservedAttributes.entries = {{QStringLiteral("TabSet"), QString()}};
  const UDFDocument document = documentOf(
      {paragraphBlock(pastTheEnd), paragraphBlock(hundreds), paragraphBlock(receiptLine), paragraphBlock(withoutTabs)});
  auto package = UDFDocxCodec::exportDocx(document);
  ASSERT_TRUE(package.ok());
  expectValidPackage(*package);
  const std::vector<std::vector<UDFTabStop>> written = writtenTabStops(bodyXML(document));
  ASSERT_EQ(written.size(), 4u);
  ASSERT_EQ(written[0].size(), 1u);
  EXPECT_NEAR(written[0][0].position, lineWidth, 0.05);
  EXPECT_EQ(written[0][0], (UDFTabStop{written[0][0].position, 1, 3}));
  const auto lineHolds = static_cast<std::size_t>(std::ceil(lineWidth / 36.0));
  ASSERT_EQ(written[1].size(), lineHolds);
  for (std::size_t i = 0; i + 1 < lineHolds; ++i) {
    EXPECT_EQ(written[1][i], (UDFTabStop{36.0 * double(i + 1), 0, 0}));
  }
  EXPECT_NEAR(written[1].back().position, lineWidth, 0.05);
  ASSERT_EQ(written[2].size(), 64u);
  for (std::size_t i = 0; i < written[2].size(); ++i) {
    EXPECT_EQ(written[2][i], (UDFTabStop{5.0 * double(i + 1), 0, 0}));
  }
  EXPECT_TRUE(written[3].empty());
}

// Where a paragraph's tabs find no stop of their own, our print moves each a few points on or
// has default stops, and the DOCX has stops to match while the paragraph holds tabs: every 72
// points without a tab set (justified too), every five points after a set's last stop, every
// ten points in a centred or right-aligned paragraph in place of its stops, all on the line and
// at most as many as a word processor keeps.
TEST(DocxExport_paragraph, stopsForTabsWithoutAStopOfTheirOwn) {
  const double lineWidth = UDFPageFormat{}.contentWidthPt();
  const auto aligned = [](const char *text, UDFAlignment alignment, std::vector<UDFTabStop> stops = {}) {
    UDFParagraph p = paragraphOf(QString::fromUtf8(text));
    p.alignment = alignment;
    p.tabSet = std::move(stops);
    return p;
  };
  const struct {
    const char *what;
    UDFParagraph paragraph;
    std::vector<double> given; // the first stops
    double step;               // between the stops after them
    std::size_t count;
  } cases[] = {
      {"without a tab set", aligned("Adres\t\t: Ankara", UDFAlignment::left), {72.0}, 72.0, 6},
      {"justified without a tab set", aligned("\t\t\tArabulucu", UDFAlignment::justify), {72.0}, 72.0, 6},
      {"past the last stop", aligned("Vergi Dairesi\t: Çankaya", UDFAlignment::left, {{100.0, 0, 0}}), {100.0}, 5.0, 64},
      {"centred", aligned("Ek\t\tTUTANAK", UDFAlignment::center, {{100.0, 0, 0}, {200.0, 1, 0}}), {10.0}, 10.0, 46},
      {"right-aligned", aligned("\t\t\t\t\t\tArabulucu", UDFAlignment::right), {10.0}, 10.0, 46},
      {"without tabs", aligned("Adres", UDFAlignment::left), {}, 0.0, 0},
  };
  std::vector<UDFBlock> blocks;
  for (const auto &c : cases) {
    blocks.push_back(paragraphBlock(c.paragraph));
  }
  const UDFDocument document = documentOf(blocks);
  auto package = UDFDocxCodec::exportDocx(document);
  ASSERT_TRUE(package.ok());
  expectValidPackage(*package);
  const std::vector<std::vector<UDFTabStop>> written = writtenTabStops(bodyXML(document));
  ASSERT_EQ(written.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::vector<UDFTabStop> &stops = written[i];
    ASSERT_EQ(stops.size(), cases[i].count);
    for (std::size_t s = 0; s < stops.size(); ++s) {
      const double expected = s < cases[i].given.size() ? cases[i].given[s] : stops[s - 1].position + cases[i].step;
      EXPECT_NEAR(stops[s].position, expected, 0.05) << "stop " << s;
      EXPECT_LE(stops[s].position, lineWidth);
      EXPECT_EQ(stops[s].alignment, 0);
    }
  }
}
