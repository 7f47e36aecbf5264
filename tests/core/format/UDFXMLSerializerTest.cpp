// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLSerializer.h"
#include "core/format/UDFXMLParser.h"

#include "FormatTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using FormatTestSupport::paragraphOf;
using FormatTestSupport::run;

namespace {

// The part of the written file between "<elements ...>\n" and "</elements>".
QString elementsOf(const QString &xml) {
  // Skips to the end of the opening tag's own line, so callers compare the elements without caring
  // which resolver the tag names.
  const qsizetype start = xml.indexOf(u'\n', xml.indexOf(u"<elements")) + 1;
  return xml.mid(start, xml.indexOf(u"</elements>") - start);
}

// The pool as written, CDATA markers removed.
QString writtenPool(const QString &xml) {
  // 18 is the length of the literal just searched for: 9 characters of "<content>" plus 9 of
  // "<![CDATA[". The two must change together.
  const qsizetype start = xml.indexOf(u"<content><![CDATA[") + 18;
  // The end marker includes "</content>", so the bare "]]>" that closes the first half of a split
  // CDATA section does not cut the pool short.
  QString body = xml.mid(start, xml.indexOf(u"]]></content>") - start);
  // A "]]>" in the text would end the CDATA section, so it is written as two sections that part
  // between "]]" and ">". "x]]]]><![CDATA[>y" in the file becomes "x]]>y" here, and the string
  // regains the length that the written offsets count.
  return body.replace(QStringLiteral("]]]]><![CDATA[>"), QStringLiteral("]]>"));
}

// Sets nothing but the blocks; page format, styles and the rest keep whatever a fresh UDFDocument
// holds, and the expectations below that mention them depend on those defaults.
UDFDocument documentOf(std::vector<UDFBlock> blocks) {
  UDFDocument document;
  document.blocks = std::move(blocks);
  return document;
}

UDFDocument singleParagraph(UDFParagraph paragraph) { return documentOf({UDFBlock::paragraph(std::move(paragraph))}); }

// The document of the format's worked example.
UDFDocument workedExample() {
  // Each field that shows in the golden output is set here or is a default the golden text spells
  // out, so a change here must be matched there byte for byte.
  UDFDocument document;
  // A null id is not written as an empty attribute: the golden text expects format_id="1.8" from
  // it.
  document.formatID = QString();
  document.elementsResolver = QStringLiteral("hvl-default");
  document.pageFormat.mediaSizeName = QStringLiteral("1");
  document.pageFormat.leftMargin = 70;
  document.pageFormat.rightMargin = 70;
  document.pageFormat.topMargin = 56.7;
  document.pageFormat.bottomMargin = 56.7;
  document.pageFormat.paperOrientation = UDFPaperOrientation::portrait;
  document.pageFormat.headerFOffset = 20;
  document.pageFormat.footerFOffset = 20;
  // Neither bold nor italic is set, yet the golden text has bold="false" italic="false". The style
  // named exactly "default" gets both spelled out; the "Default" style in the properties test does
  // not.
  UDFStyleDefinition style;
  style.name = QStringLiteral("default");
  style.description = QStringLiteral("d");
  style.family = QStringLiteral("Dialog");
  style.size = 12;
  document.styles = {style};

  // Six UTF-16 units but eight UTF-8 bytes. Offsets count the former, so the title covers 0 to 5,
  // its line feed is 6 and the next paragraph starts at 7.
  UDFTextRun title = run(QStringLiteral("Başlık"));
  title.bold = true;
  title.size = 14;
  UDFParagraph first = paragraphOf({UDFInlineNode::text(title)});
  first.alignment = UDFAlignment::center;
  // 1.0 is the value that leaves LineSpacing out; the file stores only what is added to single
  // spacing.
  first.lineSpacing = 1.0;

  // Three inlines, three elements: "A" at 7, the tab at 8 and "B & C" at 9 with length 5. The
  // paragraph's line feed then takes 14, outside the last run's length. The ampersand stays raw in
  // the pool because CDATA needs no escaping.
  UDFParagraph second = paragraphOf(
      {UDFInlineNode::text(run(QStringLiteral("A"))), UDFInlineNode::tab(), UDFInlineNode::text(run(QStringLiteral("B & C")))});
  second.alignment = UDFAlignment::justify;
  second.lineSpacing = 1.5;
  second.spaceBelow = 6;

  // No inlines at all, so the writer has nothing to hang the paragraph's font on and puts a
  // zero-width space (U+200B) in the pool. The page break before it uses one line feed at 15,
  // which places this placeholder at 16.
  UDFParagraph last;
  last.lineSpacing = 1.15;
  document.blocks = {UDFBlock::paragraph(first), UDFBlock::paragraph(second), UDFBlock::pageBreak(), UDFBlock::paragraph(last)};
  return document;
}

// Pins the whole output: element order, attribute order, number formats and line ends. Lengths
// have two decimals, except the page break's inner paragraph with its fixed "0.0" indents, and
// that paragraph's content carries no font.
TEST(XMLSerializer_golden, workedExampleByteForByte) {
  const QByteArray expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
      "<template format_id=\"1.8\">\n"
      "<content><![CDATA[Ba\xC5\x9Fl\xC4\xB1k\n"
      "A\tB & C\n"
      "\n"
      "\xE2\x80\x8B\n"
      "]]></content>\n"
      "<properties>\n"
      "<pageFormat mediaSizeName=\"1\" leftMargin=\"70.00\" rightMargin=\"70.00\" topMargin=\"56.70\" "
      "bottomMargin=\"56.70\" paperOrientation=\"1\" headerFOffset=\"20.00\" footerFOffset=\"20.00\" />\n"
      "</properties>\n"
      "<elements resolver=\"hvl-default\">\n"
      "<paragraph Alignment=\"1\" LeftIndent=\"0.00\" RightIndent=\"0.00\"><content startOffset=\"0\" "
      "length=\"6\" family=\"Times New Roman\" size=\"14\" bold=\"true\" /></paragraph>\n"
      "<paragraph Alignment=\"3\" LeftIndent=\"0.00\" RightIndent=\"0.00\" LineSpacing=\"0.50\" "
      "SpaceBelow=\"6.00\"><content startOffset=\"7\" length=\"1\" family=\"Times New Roman\" size=\"12\" />"
      "<tab startOffset=\"8\" length=\"1\" family=\"Times New Roman\" size=\"12\" /><content "
      "startOffset=\"9\" length=\"5\" family=\"Times New Roman\" size=\"12\" /></paragraph>\n"
      "<page-break><paragraph Alignment=\"0\" LeftIndent=\"0.0\" RightIndent=\"0.0\"><content "
      "startOffset=\"15\" length=\"1\" /></paragraph></page-break>\n"
      "<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\" LineSpacing=\"0.15\"><content "
      "startOffset=\"16\" length=\"1\" family=\"Times New Roman\" size=\"12\" /></paragraph>\n"
      "</elements>\n"
      "<styles>\n"
      "<style name=\"default\" description=\"d\" family=\"Dialog\" size=\"12\" bold=\"false\" italic=\"false\" />\n"
      "</styles>\n"
      "</template>\n";
  // Compared as std::string so that a failure prints readable text with a line difference.
  const QByteArray written = UDFXMLSerializer::serializeToData(workedExample());
  EXPECT_EQ(written.toStdString(), expected.toStdString());
  // The same document always gives the same bytes; so does an equal copy.
  const UDFDocument copy = workedExample();
  // The copy is built anew rather than assigned, so output that depended on addresses or on shared
  // string data would show up here.
  EXPECT_EQ(UDFXMLSerializer::serializeToData(copy), written);
  EXPECT_TRUE(FormatTestSupport::xmllintComplaints(written).isEmpty());
}

TEST(XMLSerializer_emptyDocument, defaultParagraphAndDefaultStyles) {
  // No blocks are added, so the writer has to supply a paragraph itself; the format needs at least
  // the placeholder and its line feed in the pool.
  UDFDocument document;
  document.formatID = QString();
  document.styles.clear(); // possible after assignment: the writer falls back to the built-in styles
  const QString xml = UDFXMLSerializer::serialize(document);
  EXPECT_TRUE(xml.contains(u"<template format_id=\"1.8\">\n"));
  EXPECT_EQ(writtenPool(xml), QStringLiteral("\u200B\n"));
  // The paragraph the writer supplies differs from a plain empty one: it carries 1.15 spacing and
  // 4 points below. The same form fills table cells that have no blocks, as the nested table test
  // shows.
  EXPECT_EQ(elementsOf(xml),
            QStringLiteral("<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\" LineSpacing=\"0.15\" "
                           "SpaceBelow=\"4.00\"><content startOffset=\"0\" length=\"1\" family=\"Times New Roman\" "
                           "size=\"12\" /></paragraph>\n"));
  // Matching the end of the file pins the order of both styles and also that nothing follows them.
  // Colours are ARGB values read as signed 32-bit integers, so opaque black, 0xFF000000, is
  // written as -16777216.
  EXPECT_TRUE(
      xml.endsWith(QStringLiteral("<styles>\n<style name=\"default\" description=\"Geçerli\" family=\"Dialog\" size=\"12\" "
                                  "bold=\"false\" italic=\"false\" foreground=\"-13421773\" "
                                  "FONT_ATTRIBUTE_KEY=\"javax.swing.plaf.FontUIResource[family=Dialog,name=Dialog,style=plain,"
                                  "size=12]\" />\n<style name=\"hvl-default\" description=\"Gövde\" family=\"Times New Roman\" "
                                  "size=\"12\" foreground=\"-16777216\" />\n</styles>\n</template>\n")));
  EXPECT_FALSE(xml.contains(u"<header>"));
  // Searched without a closing bracket, because a footer tag may carry page-number attributes;
  // "<footer>" would miss those.
  EXPECT_FALSE(xml.contains(u"<footer"));
  EXPECT_FALSE(xml.contains(u"<bgImage"));
}

// Each case changes one fresh paragraph and lists exactly the attributes that should follow
// RightIndent. Together they fix when an attribute is left out, how it is formatted and where it
// stands among the others.
TEST(XMLSerializer_paragraphAttributes, thresholdsAndForms) {
  const struct {
    const char *what;
    // A plain function pointer is enough, since none of the lambdas captures anything.
    void (*change)(UDFParagraph &);
    const char16_t *expected; // the attributes after RightIndent
  } cases[] = {
      {"single spacing", [](UDFParagraph &p) { p.lineSpacing = 1.0; }, u""},
      {"1.15", [](UDFParagraph &p) { p.lineSpacing = 1.15; }, u" LineSpacing=\"0.15\""},
      {"1.5", [](UDFParagraph &p) { p.lineSpacing = 1.5; }, u" LineSpacing=\"0.50\""},
      {"double", [](UDFParagraph &p) { p.lineSpacing = 2.0; }, u" LineSpacing=\"1.00\""},
      {"below single", [](UDFParagraph &p) { p.lineSpacing = 0.8; }, u""},
      {"negative first line", [](UDFParagraph &p) { p.firstLineIndent = -14.2; }, u" FirstLineIndent=\"-14.20\""},
      {"tiny first line", [](UDFParagraph &p) { p.firstLineIndent = 0.0005; }, u""},
      {"hanging", [](UDFParagraph &p) { p.hanging = 188.0; }, u" Hanging=\"188.00\""},
      {"first line and hanging",
       [](UDFParagraph &p) {
         // The two are independent: a first-line indent and a hanging indent are both written when
         // both are set, the first line always ahead.
         p.firstLineIndent = 5.0;
         p.hanging = 12.25;
       },
       u" FirstLineIndent=\"5.00\" Hanging=\"12.25\""},
      {"no hanging", [](UDFParagraph &p) { p.hanging = 0.0005; }, u""},
      {"space above and below",
       [](UDFParagraph &p) {
         // 0.0005 is too small to count and is dropped, while 3 becomes "3.00". Without such a
         // threshold, rounding noise would appear in the file as "0.00" attributes.
         p.spaceAbove = 3;
         p.spaceBelow = 0.0005;
       },
       u" SpaceAbove=\"3.00\""},
      {"tab set",
       [](UDFParagraph &p) {
         // Stops are joined with commas and their three parts with colons. The position has one
         // decimal here, unlike the two decimals of the other lengths, so 72.5 stays "72.5".
         p.tabSet = {{36.0, 0, 0}, {72.5, 2, 1}};
       },
       u" TabSet=\"36.0:0:0,72.5:2:1\""},
      {"numbered without id", [](UDFParagraph &p) { p.numbered = true; },
       u" Numbered=\"true\" NumberType=\"NUMBER_TYPE_NUMBER_DOT\" ListId=\"1\" ListLevel=\"0\""},
      {"bulleted without id",
       [](UDFParagraph &p) {
         // Without an id of its own a bulleted paragraph falls back to list 2, a numbered one to
         // list 1, so the two kinds do not land in the same list.
         p.bulleted = true;
         p.listLevel = 2;
       },
       u" Bulleted=\"true\" BulletType=\"BULLET_TYPE_ELLIPSE\" ListId=\"2\" ListLevel=\"2\""},
      {"both numbered and bulleted",
       [](UDFParagraph &p) {
         // Numbering wins: neither Bulleted nor the arrow BulletType reaches the file. The
         // explicit id 7 replaces the fallback used in the cases above.
         p.numbered = p.bulleted = true;
         p.numberType = UDFNumberType::romanBigParenthesis;
         p.bulletType = UDFBulletType::arrow;
         p.listId = 7;
       },
       u" Numbered=\"true\" NumberType=\"NUMBER_TYPE_ROMAN_BIG_PARENTHESIS\" ListId=\"7\" ListLevel=\"0\""},
      {"empty resolver", [](UDFParagraph &p) { p.resolver = QString(); }, u""},
      {"resolver", [](UDFParagraph &p) { p.resolver = QStringLiteral("x\"y"); }, u" resolver=\"x&quot;y\""},
      // Attributes kept from the file follow the writer's own, each name once whatever its
      // letter case: the writer's own value wins, then the first kept one.
      {"kept after the own ones",
       [](UDFParagraph &p) {
         // Kept values go through the same escaping as the writer's own, and keep their order from
         // the entries list.
         p.preservedAttributes.entries = {{QStringLiteral("RepeatingLabel"), QStringLiteral("Ek & \"1\"")},
                                          {QStringLiteral("GroupName"), QStringLiteral("g")}};
       },
       u" RepeatingLabel=\"Ek &amp; &quot;1&quot;\" GroupName=\"g\""},
      {"kept names the writer writes itself",
       [](UDFParagraph &p) {
         // Of five candidates two survive. "RESOLVER" and "alignment" clash with names already
         // written, and "groupname" with the kept "GroupName" before it. Names that differ only in
         // case are legal XML, so xmllint would not notice if this rule were lost.
         p.resolver = QStringLiteral("r");
         p.preservedAttributes.entries = {{QStringLiteral("RESOLVER"), QStringLiteral("eski")},
                                          {QStringLiteral("alignment"), QStringLiteral("2")},
                                          {QStringLiteral("GroupName"), QStringLiteral("g")},
                                          {QStringLiteral("groupname"), QStringLiteral("h")}};
       },
       u" resolver=\"r\" GroupName=\"g\""},
      {"kept names XML cannot carry",
       [](UDFParagraph &p) {
         // A space, an empty name or a quote would make the file ill-formed, so those entries are
         // dropped whole and not repaired. The last name shows that the check follows XML and not
         // ASCII: a non-ASCII letter may start a name, and hyphen, dot and digit may follow.
         p.preservedAttributes.entries = {{QStringLiteral("kötü ad"), QStringLiteral("x")},
                                          {QString(), QStringLiteral("y")},
                                          {QStringLiteral("a\"b"), QStringLiteral("y")},
                                          {QStringLiteral("İyi-ad.2"), QStringLiteral("z")}};
       },
       u" İyi-ad.2=\"z\""},
  };
  for (const auto &c : cases) {
    // Built anew for each case, so that one change cannot leak into the next.
    UDFParagraph paragraph = paragraphOf({UDFInlineNode::text(run(QStringLiteral("t")))});
    c.change(paragraph);
    const QString elements = elementsOf(UDFXMLSerializer::serialize(singleParagraph(paragraph)));
    // The closing '>' matters: with it the prefix match fails on any extra attribute, which is how
    // the cases that expect an empty string prove that nothing was written.
    const QString expected = QStringLiteral("<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\"") +
                             QString::fromUtf16(c.expected) + u'>';
    EXPECT_TRUE(elements.startsWith(expected)) << c.what << "\n" << elements.toStdString();
  }
}

// Puts every kind of inline except the tab into one paragraph, so that a piece given the wrong
// length in the pool shifts all the offsets after it and shows at once.
TEST(XMLSerializer_inlines, elementsAndPoolPieces) {
  UDFTextRun styled = run(QStringLiteral("x"));
  styled.family = QStringLiteral("Arial");
  // Font sizes have at most one decimal, so 10.75 is written "10.8"; whole sizes such as 11 and 9
  // carry no decimal point.
  styled.size = 10.75;
  // Subscript and superscript contradict each other, but the writer does not choose: both
  // attributes are written.
  styled.italic = styled.underline = styled.strikethrough = styled.isSubscript = styled.isSuperscript = true;
  // Given as red, green, blue, alpha, but packed with alpha on top: 0xFFFF0000, which as a signed
  // 32-bit integer is -65536.
  styled.foreground = UDFARGBColor{255, 0, 0, 255};
  styled.background = UDFARGBColor::white();
  styled.resolver = QStringLiteral("hvl-default");
  UDFInlineImage image;
  image.base64Data = QStringLiteral("iVBORw0KGgo=");
  // The first image keeps no size and gets no width or height attribute; only this copy does.
  // Either way an image takes one pool unit, U+FFFC.
  UDFInlineImage sizedImage = image;
  sizedImage.width = 10;
  sizedImage.height = 12.5;
  // A field without a value still needs a place in the pool and gets a single space there, at
  // offset 6; the field with the value "42" covers its two digits at 7.
  UDFField emptyField;
  emptyField.name = QStringLiteral("Ad");
  emptyField.bold = true;
  UDFField field;
  field.name = QStringLiteral("No");
  field.value = QStringLiteral("42");
  field.size = 10.5;
  // The two empty runs stand before other inlines, so they leave neither an element nor a pool
  // unit. The space with empty text still takes one unit, at 3, and the two-space one takes 4 and
  // 5.
  UDFParagraph paragraph = paragraphOf({UDFInlineNode::text(run(QString())), UDFInlineNode::text(styled),
                                        UDFInlineNode::image(image), UDFInlineNode::text(run(QString())),
                                        UDFInlineNode::image(sizedImage),
                                        UDFInlineNode::space(UDFInlineSpace{QString(), std::nullopt, std::nullopt}),
                                        UDFInlineNode::space(UDFInlineSpace{QStringLiteral("  "), QStringLiteral("Mono"), 9.0}),
                                        UDFInlineNode::field(emptyField), UDFInlineNode::field(field)});
  // Spaces and fields without a font of their own inherit these. The field "No" shows that each
  // property falls back alone: its size 10.5 is its own, its family the paragraph's.
  paragraph.family = QStringLiteral("A & B");
  paragraph.size = 11;
  const QString xml = UDFXMLSerializer::serialize(singleParagraph(paragraph));
  EXPECT_EQ(writtenPool(xml), QStringLiteral("x\uFFFC\uFFFC    42\n"));
  EXPECT_EQ(elementsOf(xml),
            QStringLiteral("<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\">"
                           "<content startOffset=\"0\" length=\"1\" family=\"Arial\" size=\"10.8\" italic=\"true\" "
                           "underline=\"true\" strikethrough=\"true\" subscript=\"true\" superscript=\"true\" "
                           "foreground=\"-65536\" background=\"-1\" resolver=\"hvl-default\" />"
                           "<image imageData=\"iVBORw0KGgo=\" startOffset=\"1\" length=\"1\" />"
                           "<image imageData=\"iVBORw0KGgo=\" startOffset=\"2\" length=\"1\" width=\"10.00\" height=\"12.50\" />"
                           "<space startOffset=\"3\" length=\"1\" family=\"A &amp; B\" size=\"11\" />"
                           "<space startOffset=\"4\" length=\"2\" family=\"Mono\" size=\"9\" />"
                           "<field fieldName=\"Ad\" fieldType=\"text\" startOffset=\"6\" length=\"1\" family=\"A &amp; B\" "
                           "size=\"11\" bold=\"true\" />"
                           "<field fieldName=\"No\" fieldType=\"text\" startOffset=\"7\" length=\"2\" family=\"A &amp; B\" "
                           "size=\"10.5\" /></paragraph>\n"));
}

TEST(XMLSerializer_placeholder, paragraphsWithoutElements) {
  // The first empty run disappears and the last one is written over the line feed at offset 0 with
  // length 1, in the paragraph's font. The second paragraph has no inlines, so it gets the
  // placeholder at offset 1.
  UDFParagraph onlyEmptyRuns = paragraphOf({UDFInlineNode::text(run(QString())), UDFInlineNode::text(run(QString()))});
  onlyEmptyRuns.family = QStringLiteral("A & B");
  onlyEmptyRuns.size = 10.5;
  const QString xml = UDFXMLSerializer::serialize(
      documentOf({UDFBlock::paragraph(onlyEmptyRuns), UDFBlock::paragraph(UDFParagraph{})}));
  // The last empty run closes its paragraph: it stands on the line feed, no placeholder needed.
  EXPECT_EQ(writtenPool(xml), QStringLiteral("\n\u200B\n"));
  EXPECT_EQ(elementsOf(xml),
            QStringLiteral("<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\"><content "
                           "startOffset=\"0\" length=\"1\" family=\"A &amp; B\" size=\"10.5\" /></paragraph>\n"
                           "<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\"><content "
                           "startOffset=\"1\" length=\"1\" family=\"Times New Roman\" size=\"12\" /></paragraph>\n"));
}

// Found by fuzzing: a run that ends in a line feed followed only by empty runs. Written as the
// paragraph's last element, the reader took its line feed for the paragraph's own, so every
// save lost one more character.
TEST(XMLSerializer_placeholder, lastRunEndingInLineFeedSurvivesSaveAndReopen) {
  // The first run covers "a" and the line feed after it. The zero-length run behind it makes that
  // line feed the run's own text, since the reader strips one only from the paragraph's last run.
  // The "b" belongs to no element and is lost on reading.
  const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\">\n"
                         "<content><![CDATA[a\nb\n]]></content>\n<elements resolver=\"hvl-default\">\n"
                         "<paragraph><content startOffset=\"0\" length=\"2\" /><content startOffset=\"0\" "
                         "length=\"0\" /></paragraph>\n</elements>\n</template>\n";
  const auto opened = UDFXMLParser::parse(xml);
  ASSERT_TRUE(opened.ok());
  // Checked first, because the rest proves nothing if the reader has already dropped the line
  // feed.
  ASSERT_EQ(opened->blocks.at(0).asParagraph()->inlines.at(0).asText()->text, QStringLiteral("a\n"));
  const QByteArray saved = UDFXMLSerializer::serializeToData(*opened);
  // The empty run after it closes the paragraph, over the paragraph's own line feed.
  EXPECT_EQ(writtenPool(QString::fromUtf8(saved)), QStringLiteral("a\n\n"));
  const auto reopened = UDFXMLParser::parse(saved);
  ASSERT_TRUE(reopened.ok());
  EXPECT_EQ(reopened->plainText(), opened->plainText());
  // Equal text after one round is not enough, as the loss repeated with each save; equal bytes on
  // the second save show that the document has settled.
  EXPECT_EQ(UDFXMLSerializer::serializeToData(*reopened), saved);

  // Without a run to close the paragraph, a placeholder guards such a line feed.
  const UDFParagraph unclosed = paragraphOf({UDFInlineNode::text(run(QStringLiteral("x\n")))});
  // The placeholder becomes the last element, so the reader strips the line feed that follows it
  // and leaves the run's own "x\n" whole.
  EXPECT_EQ(writtenPool(UDFXMLSerializer::serialize(singleParagraph(unclosed))), QStringLiteral("x\n\u200B\n"));
  // Only a line feed at the very end needs the guard; a run ending in one before a tab does not.
  const UDFParagraph beforeTab = paragraphOf({UDFInlineNode::text(run(QStringLiteral("x\n"))), UDFInlineNode::tab()});
  EXPECT_EQ(writtenPool(UDFXMLSerializer::serialize(singleParagraph(beforeTab))), QStringLiteral("x\n\t\n"));
}

// Text that cannot be written as it stands changes before it enters the pool, and offsets must
// count the changed text. Each case checks this through the position of a second run.
TEST(XMLSerializer_pool, utf16OffsetsCDATASplittingAndLineBreaks) {
  const struct {
    const char *what;
    // What the model holds; it may contain characters that XML forbids or that a reader would
    // alter.
    QString first;
    QString expectedPool; // of the first run, as written
    // Equals the length of expectedPool in UTF-16 units. "a\r\nb" has four units in memory but
    // three once written, so counting the original text would put the next run one unit too far.
    // The CDATA split is not counted either: "x]]>y" stays five.
    int secondOffset;
  } cases[] = {
      {"outside the BMP counts two units", QStringLiteral("a\U0001F600"), QStringLiteral("a\U0001F600"), 3},
      {"CDATA terminator", QStringLiteral("x]]>y"), QStringLiteral("x]]>y"), 5},
      {"CR LF becomes LF", QStringLiteral("a\r\nb"), QStringLiteral("a\nb"), 3},
      {"lone CR becomes LF", QStringLiteral("a\rb\r"), QStringLiteral("a\nb\n"), 4},
      {"forbidden controls", QStringLiteral("a\x01\x1F"), QStringLiteral("a\uFFFD\uFFFD"), 3},
      {"non-characters", QStringLiteral("\uFFFE\uFFFF"), QStringLiteral("\uFFFD\uFFFD"), 2},
      {"lone surrogates", QString(QChar(0xD800)) + QChar(u'x') + QChar(0xDC00), QStringLiteral("\uFFFDx\uFFFD"), 3},
  };
  for (const auto &c : cases) {
    // The "z" is a one-unit probe: its startOffset reveals how long the writer took the first run
    // to be. It also keeps that run from being the last, so a line feed at its end needs no
    // placeholder.
    const UDFParagraph paragraph = paragraphOf(
        {UDFInlineNode::text(run(c.first)), UDFInlineNode::text(run(QStringLiteral("z")))});
    const QByteArray data = UDFXMLSerializer::serializeToData(singleParagraph(paragraph));
    const QString xml = QString::fromUtf8(data);
    EXPECT_EQ(writtenPool(xml), c.expectedPool + QStringLiteral("z\n")) << c.what;
    EXPECT_TRUE(xml.contains(QStringLiteral("<content startOffset=\"%1\" length=\"1\"").arg(c.secondOffset))) << c.what;
    EXPECT_TRUE(FormatTestSupport::xmllintComplaints(data).isEmpty()) << c.what;
    // Our own reader finds every piece where the writer put it.
    const auto reread = UDFXMLParser::parse(data);
    ASSERT_TRUE(reread.ok()) << c.what;
    const UDFParagraph &read = *reread->blocks.at(0).asParagraph();
    // Stops here if the count is off, because the indexing below would otherwise run past the end.
    ASSERT_EQ(read.inlines.size(), 2u) << c.what;
    // Compared with the written form and not with the original, since replaced characters and
    // carriage returns do not come back.
    EXPECT_EQ(read.inlines[0].asText()->text, c.expectedPool) << c.what;
    EXPECT_EQ(read.inlines[1].asText()->text, QStringLiteral("z")) << c.what;
  }
}

// Attribute values have other rules than the pool. Tab, line feed and carriage return become
// character references, because an XML reader turns the raw characters into spaces. Forbidden
// characters become U+FFFD, as no reference to them is allowed. The apostrophe stays, since values
// stand in double quotes.
TEST(XMLSerializer_attributes, escapedInOnePassAndReadBack) {
  const struct {
    QString value;
    // "&amp;" must come out as "&amp;amp;", and "<" as "&lt;" and not "&amp;lt;": escaping the
    // result of an earlier replacement again would break one or the other.
    const char16_t *written;
    QString readBack;
  } cases[] = {
      {QStringLiteral("a&b<c>d\"e'f"), u"a&amp;b&lt;c&gt;d&quot;e'f", QStringLiteral("a&b<c>d\"e'f")},
      {QStringLiteral("&amp;"), u"&amp;amp;", QStringLiteral("&amp;")},
      {QStringLiteral("t\tl\nc\r"), u"t&#9;l&#10;c&#13;", QStringLiteral("t\tl\nc\r")},
      {QStringLiteral("\x01\x0B"), u"\uFFFD\uFFFD", QStringLiteral("\uFFFD\uFFFD")},
      {QString(QChar(0xDBFF)) + u'q', u"\uFFFDq", QStringLiteral("\uFFFDq")},
      {QStringLiteral("\U0001F600\uFFFF"), u"\U0001F600\uFFFD", QStringLiteral("\U0001F600\uFFFD")},
  };
  for (const auto &c : cases) {
    UDFTextRun styled = run(QStringLiteral("t"));
    // The font family serves as the carrier because it is free text that the reader hands back
    // unchanged.
    styled.family = c.value;
    const UDFDocument document = singleParagraph(paragraphOf({UDFInlineNode::text(styled)}));
    const QByteArray data = UDFXMLSerializer::serializeToData(document);
    EXPECT_TRUE(QString::fromUtf8(data).contains(QStringLiteral("family=\"") + QString::fromUtf16(c.written) + u'"'))
        << QString::fromUtf16(c.written).toStdString();
    EXPECT_TRUE(FormatTestSupport::xmllintComplaints(data).isEmpty());
    const auto reread = UDFXMLParser::parse(data);
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ(reread->blocks.at(0).asParagraph()->inlines.at(0).asText()->family, c.readBack);
  }
}

TEST(XMLSerializer_tables, widthsNamesCellsAndNesting) {
  // Left at its defaults and without blocks. It shows the attributes each cell gets, and that an
  // empty cell is filled with the writer's default paragraph.
  UDFTableCell plain;
  UDFTableCell rich;
  // Spans above one and explicit colours add attributes: rowspan, fillColor and borderColor are
  // absent from the default cell, whereas colspan is written there even as 1.
  rich.colSpan = 2;
  rich.rowSpan = 3;
  rich.verticalAlign = UDFCellVerticalAlign::vcenter;
  rich.border = QStringLiteral("borderNone");
  rich.borderStyle = UDFCellBorderStyle::doubleLine;
  rich.borderWidth = 1.5;
  rich.borderSpec = 0;
  rich.fillColor = UDFARGBColor::white();
  rich.borderColor = UDFARGBColor::black();
  // Has neither a name nor column widths, so it is written with the name "Sabit" and one column of
  // the full 460.
  UDFTable inner;
  inner.columnCount = 1;
  inner.rows = {UDFTableRow{QStringLiteral("in"), QStringLiteral("dataRow"), std::nullopt, std::nullopt, {plain}}};
  UDFTableCell nested;
  // Blocks in a cell share the document's pool in reading order: "before" at 2, the inner table's
  // placeholder at 9, the page break at 11 and "after" at 12.
  nested.blocks = {UDFBlock::paragraph(paragraphOf({UDFInlineNode::text(run(QStringLiteral("before")))})), UDFBlock::table(inner),
                   UDFBlock::pageBreak(), UDFBlock::paragraph(paragraphOf({UDFInlineNode::text(run(QStringLiteral("after")))}))};
  UDFTable table;
  table.tableName = QStringLiteral("T");
  table.columnCount = 3;
  // Two widths for three columns do not fit, so both are discarded and 460 is divided evenly:
  // 153.33 each.
  table.columnSpans = {100, 200};
  // A missing name becomes "row" plus the row's position, counted over all rows: the third is
  // "row3" although the second has a name. That second name is set but empty, and is written as
  // such. A row without cells is still written, with nothing inside.
  table.rows = {UDFTableRow{std::nullopt, QStringLiteral("headerRow"), 20.0, QStringLiteral("borderCell"), {rich}},
                UDFTableRow{QString(), QStringLiteral("dataRow"), std::nullopt, std::nullopt, {nested}},
                UDFTableRow{std::nullopt, QStringLiteral("dataRow"), std::nullopt, std::nullopt, {}}};
  const QString xml = UDFXMLSerializer::serialize(documentOf({UDFBlock::table(table)}));
  EXPECT_EQ(writtenPool(xml), QStringLiteral("\u200B\nbefore\n\u200B\n\nafter\n"));
  // The default paragraph as a template; %1 takes the pool offset of its placeholder.
  const QString d = QStringLiteral(
      "<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\" LineSpacing=\"0.15\" SpaceBelow=\"4.00\">"
      "<content startOffset=\"%1\" length=\"1\" family=\"Times New Roman\" size=\"12\" /></paragraph>\n");
  const QString solidCell = QStringLiteral(
      "<cell colspan=\"1\" align=\"top\" border=\"borderCell\" borderStyle=\"borderStyle-solid\" "
      "borderWidth=\"0.75\" borderSpec=\"15\">\n");
  EXPECT_EQ(elementsOf(xml),
            QStringLiteral("<table tableName=\"T\" columnCount=\"3\" columnSpans=\"153.33,153.33,153.33\" "
                           "border=\"borderCell\">\n"
                           "<row rowName=\"row1\" rowType=\"headerRow\" border=\"borderCell\" height=\"20.00\">\n"
                           "<cell colspan=\"2\" align=\"vcenter\" border=\"borderNone\" "
                           "borderStyle=\"borderStyle-double\" borderWidth=\"1.50\" borderSpec=\"0\" rowspan=\"3\" "
                           "fillColor=\"-1\" borderColor=\"-16777216\">\n") +
                d.arg(0) + QStringLiteral("</cell>\n</row>\n<row rowName=\"\" rowType=\"dataRow\">\n") + solidCell +
                QStringLiteral("<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\"><content "
                               "startOffset=\"2\" length=\"6\" family=\"Times New Roman\" size=\"12\" /></paragraph>\n"
                               "<table tableName=\"Sabit\" columnCount=\"1\" columnSpans=\"460.00\" "
                               "border=\"borderCell\">\n<row rowName=\"in\" rowType=\"dataRow\">\n") +
                solidCell + d.arg(9) +
                QStringLiteral("</cell>\n</row>\n</table>\n"
                               "<page-break><paragraph Alignment=\"0\" LeftIndent=\"0.0\" RightIndent=\"0.0\"><content "
                               "startOffset=\"11\" length=\"1\" /></paragraph></page-break>\n"
                               "<paragraph Alignment=\"0\" LeftIndent=\"0.00\" RightIndent=\"0.00\"><content "
                               "startOffset=\"12\" length=\"5\" family=\"Times New Roman\" size=\"12\" /></paragraph>\n"
                               "</cell>\n</row>\n<row rowName=\"row3\" rowType=\"dataRow\">\n</row>\n</table>\n"));
}

// Given widths are used when their number matches the column count, as in the first case;
// otherwise 460 is shared out evenly, with at least one column assumed.
TEST(XMLSerializer_tables, columnWidthRules) {
  const struct {
    qint64 columnCount;
    std::vector<double> spans;
    const char16_t *expected;
  } cases[] = {
      {2, {100, 50.125}, u"columnCount=\"2\" columnSpans=\"100.00,50.12\""},
      {0, {}, u"columnCount=\"0\" columnSpans=\"460.00\""},
      {-4, {1, 2}, u"columnCount=\"-4\" columnSpans=\"460.00\""},
      {4, {}, u"columnCount=\"4\" columnSpans=\"115.00,115.00,115.00,115.00\""},
  };
  for (const auto &c : cases) {
    UDFTable table;
    table.columnCount = c.columnCount;
    table.columnSpans = c.spans;
    const QString xml = UDFXMLSerializer::serialize(documentOf({UDFBlock::table(table)}));
    EXPECT_TRUE(xml.contains(QString::fromUtf16(c.expected))) << c.columnCount;
  }
  // A column count that would make the writer emit unbounded widths is held at 1,000.
  UDFTable huge;
  // Here the written count itself is changed along with the widths, unlike for zero or negative
  // counts. 460 over 1,000 columns gives 0.46 each, which the count below adds up.
  huge.columnCount = std::numeric_limits<qint64>::max();
  const QString xml = UDFXMLSerializer::serialize(documentOf({UDFBlock::table(huge)}));
  EXPECT_TRUE(xml.contains(u"columnCount=\"1000\""));
  EXPECT_EQ(xml.count(u"0.46"), 1000);
}

TEST(XMLSerializer_headerFooter, writtenOnlyWhenTheyHoldSomething) {
  const auto textBlock = [](const QString &text) { return UDFBlock::paragraph(paragraphOf({UDFInlineNode::text(run(text))})); };
  // Has no blocks, so the page number alone must be enough for the footer to be written.
  UDFFooter numbered;
  numbered.pageNumberSpec = QStringLiteral("Sayfa {#}");
  numbered.pageNumberFontFace = QStringLiteral("Arial");
  numbered.pageNumberFontSize = 9;
  numbered.pageNumberFontBold = true;
  numbered.pageNumberColor = UDFARGBColor::black();
  // Set but empty is not the same as unset. The footer is still written, with the bold and italic
  // flags, while the empty text and font name are left out.
  UDFFooter emptySpec;
  emptySpec.pageNumberSpec = QString();
  emptySpec.pageNumberFontFace = QString();
  // The bold flag and the colour belong to the page number; without its text they are dropped and
  // the tag stays bare.
  UDFFooter withoutSpec;
  withoutSpec.blocks = {textBlock(QStringLiteral("F"))};
  withoutSpec.pageNumberFontBold = true;
  withoutSpec.pageNumberColor = UDFARGBColor::black();
  // Spaces alone count as nothing, so this footer vanishes just like a missing one.
  UDFFooter blank;
  blank.blocks = {textBlock(QStringLiteral("  "))};
  const struct {
    const char *what;
    std::optional<UDFFooter> footer;
    const char16_t *expected; // nullptr: no footer element
  } cases[] = {
      {"page number only", numbered,
       u"<footer pageNumber-spec=\"Sayfa {#}\" pageNumber-fontFace=\"Arial\" pageNumber-fontSize=\"9\" "
       u"pageNumber-fontBold=\"true\" pageNumber-fontItalic=\"false\" pageNumber-color=\"-16777216\">\n</footer>\n"},
      {"empty page-number text", emptySpec,
       u"<footer pageNumber-fontBold=\"false\" pageNumber-fontItalic=\"false\">\n</footer>\n"},
      {"text without a page number", withoutSpec, u"<footer>\n<paragraph"},
      {"blank footer", blank, nullptr},
      {"no footer", std::nullopt, nullptr},
  };
  for (const auto &c : cases) {
    UDFDocument document = documentOf({textBlock(QStringLiteral("B"))});
    // Present but empty in each case, to show that a header object without content leaves no
    // element.
    document.header = UDFHeader{};
    document.footer = c.footer;
    const QString xml = UDFXMLSerializer::serialize(document);
    EXPECT_FALSE(xml.contains(u"<header>")) << c.what;
    if (c.expected) {
      EXPECT_TRUE(xml.contains(QString::fromUtf16(c.expected))) << c.what << "\n" << xml.toStdString();
    } else {
      EXPECT_FALSE(xml.contains(u"<footer")) << c.what;
    }
  }
  // The pool holds the header's text first, the footer's last, whatever the element order.
  UDFDocument ordered = documentOf({textBlock(QStringLiteral("B"))});
  // H takes 0, its line feed 1, and B starts at 2. This is why the last check looks for
  // startOffset="2": it marks the body, which must follow the header element.
  ordered.header = UDFHeader{{textBlock(QStringLiteral("H"))}};
  ordered.footer = withoutSpec;
  const QString xml = UDFXMLSerializer::serialize(ordered);
  EXPECT_EQ(writtenPool(xml), QStringLiteral("H\nB\nF\n"));
  EXPECT_LT(xml.indexOf(u"<header>"), xml.indexOf(u"startOffset=\"2\""));
}

TEST(XMLSerializer_properties, pageFormatBackgroundAndStyles) {
  UDFDocument document = singleParagraph(paragraphOf({}));
  document.pageFormat.mediaSizeName = QStringLiteral("a<4");
  // Just above the midpoint between two hundredths, so it is written as 42.53. The other margins
  // and both offsets keep their defaults and are pinned by the expectation too.
  document.pageFormat.leftMargin = 42.52500000000006;
  document.pageFormat.paperOrientation = UDFPaperOrientation::landscape;
  // The four numbers are the top, bottom, left and right margins, but the file lists bottom, top,
  // right, left. Four different values make a swap visible.
  document.backgroundImage = UDFBackgroundImage{QStringLiteral("logo.png"), QStringLiteral("Qk0="), 1, 2, 3, 4};
  UDFStyleDefinition other;
  // The capital letter matters: this is not the built-in "default", so bold and italic are left
  // out when false and no other attributes are added.
  other.name = QStringLiteral("Default");
  other.description = QStringLiteral("o");
  other.family = QStringLiteral("F");
  other.size = 10.5;
  other.underline = true;
  other.background = UDFARGBColor::white();
  other.fontAttributeKey = QString();
  // Copied after the other style is complete, then changed where it differs. The underline and the
  // background must be undone or they would be written for this style as well.
  UDFStyleDefinition bold = other;
  bold.name = QStringLiteral("b");
  bold.bold = bold.italic = true;
  bold.underline = false;
  bold.background.reset();
  document.styles = {other, bold};
  const QString xml = UDFXMLSerializer::serialize(document);
  EXPECT_TRUE(xml.contains(QStringLiteral(
      "<properties>\n<pageFormat mediaSizeName=\"a&lt;4\" leftMargin=\"42.53\" rightMargin=\"56.69\" "
      "topMargin=\"56.69\" bottomMargin=\"56.69\" paperOrientation=\"0\" headerFOffset=\"20.00\" "
      "footerFOffset=\"20.00\" />\n<bgImage bgImageSource=\"logo.png\" bgImageData=\"Qk0=\" "
      "bgImageBottomMargin=\"2.00\" bgImageUpMargin=\"1.00\" bgImageRigtMargin=\"4.00\" bgImageLeftMargin=\"3.00\" "
      "/>\n</properties>\n")));
  // The match runs from the opening to the closing styles tag, so it also proves that the built-in
  // styles are not added when the document has its own.
  EXPECT_TRUE(xml.contains(
      QStringLiteral("<styles>\n<style name=\"Default\" description=\"o\" family=\"F\" size=\"10.5\" underline=\"true\" "
                     "background=\"-1\" />\n<style name=\"b\" description=\"o\" family=\"F\" size=\"10.5\" bold=\"true\" "
                     "italic=\"true\" />\n</styles>\n")));
  // A background image without data is not written.
  document.backgroundImage->base64Data.clear();
  EXPECT_FALSE(UDFXMLSerializer::serialize(document).contains(u"<bgImage"));
}

TEST(XMLSerializer_archive, oneContentEntryThatOutsideToolsAccept) {
  const UDFDocument document = workedExample();
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
  // Must hold before the archive is dereferenced below. The error text is evaluated only on
  // failure, when there is an error to read.
  ASSERT_TRUE(archive.ok()) << archive.error().describe().toStdString();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("out.udf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(*archive);
  // Closing flushes the buffered bytes; unzip opens the path itself and could otherwise see a
  // short file.
  file.close();
  QProcess list;
  // Lists the bare entry names, one per line, so equality with a single line rules out any second
  // entry.
  list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
  list.waitForFinished(30000);
  EXPECT_EQ(list.readAllStandardOutput(), QByteArray("content.xml\n"));
  QProcess test;
  // Makes unzip unpack the entry in memory and compare its checksum, which a listing does not do.
  test.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
  test.waitForFinished(30000);
  EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();
  QProcess extract;
  // Sends the entry to standard output with no messages around it, so the bytes can be compared
  // directly with the unpacked serialization.
  extract.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("content.xml")});
  extract.waitForFinished(30000);
  EXPECT_EQ(extract.readAllStandardOutput(), UDFXMLSerializer::serializeToData(document));
}

}
