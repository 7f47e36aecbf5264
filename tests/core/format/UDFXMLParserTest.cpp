// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"

#include "FormatTestSupport.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// A content.xml around `elements` (the body) and `pool`.
QByteArray fileWith(const QString &elements, const QString &pool = QStringLiteral("abcdef"), const QString &styles = QString()) {
  // The pool stands in a CDATA section, so its tabs, line feeds, ampersands and angle brackets
  // reach the parser as they are; only "]]>" would end it early. The parts are joined with +, not
  // arg(), so a percent sign in them is harmless. The elements arguments are raw XML and must be
  // escaped by the caller. Offsets count the pool's UTF-16 units, not the bytes toUtf8() makes of
  // them.
  return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\">\n"
                         "<content><![CDATA[") +
          pool + QStringLiteral("]]></content>\n<elements resolver=\"hvl-default\">\n") + elements +
          QStringLiteral("\n</elements>\n") + styles + QStringLiteral("</template>\n"))
      .toUtf8();
}

// A refused file is reported by a non-fatal EXPECT and the caller gets a default-constructed
// document, so the calling test goes on. A test that indexes into the result must therefore assert
// the sizes first, or a parse failure turns into an access past the end.
UDFDocument parsed(const QByteArray &xml) {
  auto result = UDFXMLParser::parse(xml);
  EXPECT_TRUE(result.ok()) << (result.ok() ? std::string() : result.error().describe().toStdString());
  return result.ok() ? *std::move(result) : UDFDocument{};
}

// The paragraph is returned by value because the document that owns it dies with this function.
// The emptiness check has to come first, as front() on an empty list is undefined. On failure the
// test is marked failed but continues with an empty paragraph, so callers assert inlines.size()
// before they index.
UDFParagraph firstParagraph(const QByteArray &xml) {
  const UDFDocument document = parsed(xml);
  if (document.blocks.empty() || !document.blocks.front().asParagraph()) {
    ADD_FAILURE() << "no paragraph";
    return {};
  }
  return *document.blocks.front().asParagraph();
}

// The single run covers offset 0, length 1 of the default pool "abcdef", so the paragraph holds
// the text "a" whatever attributes are tried. The attribute text goes straight into the start tag
// and must be well-formed there: quoted values, and no name twice in the same spelling.
UDFParagraph paragraphWithAttributes(const QString &attributes) {
  return firstParagraph(
      fileWith(QStringLiteral("<paragraph %1><content startOffset=\"0\" length=\"1\" /></paragraph>").arg(attributes)));
}

TEST(XMLParser_errors, emptyMalformedAndWrongRoot) {
  // No bytes at all has an error code of its own, whereas blank bytes go to the XML reader and
  // fail there as malformed. The last row is well-formed XML, so only the root's name refuses it.
  // The duplicate attribute is malformed by XML's own rules, unlike two names that differ in case,
  // which a paragraph accepts.
  const struct {
    QByteArray input;
    UDFXMLParserErrorCode code;
    const char *description; // a prefix of describe()
  } cases[] = {
      {QByteArray(), UDFXMLParserErrorCode::emptyDocument, "content.xml dosyası boş."},
      {"<template><content>", UDFXMLParserErrorCode::xmlParsingFailed, "content.xml ayrıştırılamadı: "},
      {"   \n\t", UDFXMLParserErrorCode::xmlParsingFailed, "content.xml ayrıştırılamadı: "},
      {"<template a=\"1\" a=\"2\"/>", UDFXMLParserErrorCode::xmlParsingFailed, "content.xml ayrıştırılamadı: "},
      {"<document/>", UDFXMLParserErrorCode::missingRootTemplate, "Geçerli UYAP <template> kök öğesi bulunamadı."},
  };
  for (const auto &c : cases) {
    const auto result = UDFXMLParser::parse(c.input);
    ASSERT_FALSE(result.ok()) << c.input.toStdString();
    EXPECT_EQ(result.error().code, c.code) << c.input.toStdString();
    // The table's texts are UTF-8 bytes with Turkish letters, so they are decoded with fromUtf8
    // before the comparison. Only the start is compared here, because what follows the colon
    // depends on the reader's finding.
    EXPECT_TRUE(result.error().describe().startsWith(QString::fromUtf8(c.description)))
        << result.error().describe().toStdString();
  }
  // The parser's own description follows the prefix.
  EXPECT_GT(UDFXMLParser::parse("<template>").error().describe().size(), 30);
}

// The reader's findings are told in the message's own language, with what it quotes kept: the
// same words whether or not Qt's own Turkish catalogue, which the Turkish editor installs, has
// already put the reader's text into its Turkish.
TEST(XMLParser_errors, theReadersFindingsAreToldInTurkish) {
  // Each level multiplies the length by ten: e0 is 10 characters, e1 is 100, e2 is 1000, so e10
  // would be 10 to the power of 11. The input itself stays under a kilobyte or so, which means a
  // limit on file size would not catch it; the limit on entity expansion must.
  QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE template [<!ENTITY e0 \"aaaaaaaaaa\">";
  for (int level = 1; level <= 10; ++level) {
    laughs += "<!ENTITY e" + QByteArray::number(level) + " \"" + ("&e" + QByteArray::number(level - 1) + ";").repeated(10) +
              "\">";
  }
  laughs += "]><template><content>&e10;</content></template>";
  const struct {
    QByteArray input;
    const char *description;
  } cases[] = {
      {"<template><content></template>", "content.xml ayrıştırılamadı: Açılış ve kapanış etiketleri eşleşmiyor."},
      {"merhaba", "content.xml ayrıştırılamadı: Başlangıç etiketi bekleniyordu."},
      {laughs, "content.xml ayrıştırılamadı: Bir varlık, varlık genişletme sınırından daha fazla karaktere genişliyor."},
      {"<template a=\"1\" a=\"2\"/>", "content.xml ayrıştırılamadı: 'a' özniteliği ikinci kez tanımlanmış."},
      {"<template><content>", "content.xml ayrıştırılamadı: Belge erken bitiyor."},
      {"<template>&yok;</template>", "content.xml ayrıştırılamadı: 'yok' varlığı bildirilmemiş."},
      {"<template a=1/>", "content.xml ayrıştırılamadı: ''' ya da '\"' bekleniyordu, ancak '[0-9]' bulundu."},
      {"<template/><fazla/>", "content.xml ayrıştırılamadı: Belgenin sonunda fazladan içerik var."},
  };
  // Takes itself out of the application again when it goes.
  QTranslator qtTurkish;
  // This needs qtbase_tr in the translations directory of the Qt installation the test runs
  // against. It is an ASSERT because with an empty translator the second pass would merely repeat
  // the first and prove nothing.
  ASSERT_TRUE(qtTurkish.load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
  // The order matters: a translator stays installed until it is removed or destroyed, so the pass
  // without a catalogue has to run first. Swapping the two values would run both passes with the
  // catalogue.
  for (const bool withQtCatalogue : {false, true}) {
    SCOPED_TRACE(withQtCatalogue ? "with Qt's Turkish catalogue" : "without a catalogue");
    if (withQtCatalogue) {
      // Installing needs a living QCoreApplication, so the test program must create one before the
      // tests run. From here on, texts the XML reader translates come out in Qt's Turkish, and the
      // same expected sentences must still result.
      ASSERT_TRUE(QCoreApplication::installTranslator(&qtTurkish));
    }
    for (const auto &c : cases) {
      const auto result = UDFXMLParser::parse(c.input);
      ASSERT_FALSE(result.ok()) << c.input.left(60).toStdString();
      // The whole sentence is compared, including the quoted parts such as 'a' or 'yok', which
      // must survive the translation. Both sides are UTF-8 bytes here, so no decoding is needed.
      // The input is cut to 60 bytes in the message to keep the entity case readable.
      EXPECT_EQ(result.error().describe().toStdString(), c.description) << c.input.left(60).toStdString();
    }
  }
}

TEST(XMLParser_entities, expansionIsCappedAndOutsideFilesAreNeverRead) {
  // Ten levels of ten references each: ten billion characters if expanded.
  QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE template [<!ENTITY e0 \"aaaaaaaaaa\">";
  // The parentheses make repeated(10) apply to the whole reference: level 1 becomes "&e0;" ten
  // times over. Each entity refers only to the one declared before it, so there is no recursion,
  // which would be refused for a different reason.
  for (int level = 1; level <= 10; ++level) {
    laughs += "<!ENTITY e" + QByteArray::number(level) + " \"" + ("&e" + QByteArray::number(level - 1) + ";").repeated(10) +
              "\">";
  }
  laughs += "]><template><content>&e10;</content></template>";
  const auto refused = UDFXMLParser::parse(laughs);
  // Going over the expansion limit refuses the whole file; no document with shortened text is
  // handed out.
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code, UDFXMLParserErrorCode::xmlParsingFailed);

  const auto outside = UDFXMLParser::parse("<?xml version=\"1.0\"?><!DOCTYPE template [<!ENTITY e SYSTEM "
                                           "\"file:///etc/hostname\">]><template><content>x&e;</content></template>");
  // The reference stays unresolved: the document reads, holding only the literal text.
  ASSERT_TRUE(outside.ok()) << outside.error().describe().toStdString();
  // Had the entity been fetched, the content of the named file would stand after the "x".
  // Comparing the entire plain text, not just its start, is what shows that nothing was added.
  EXPECT_EQ(outside->plainText(), QStringLiteral("x"));
}

TEST(XMLParser_prolog, byteOrderMarkBlankLinesAndRootCase) {
  // Strict XML allows nothing but a byte order mark before the declaration, so the blank lines in
  // the second row have to be passed over before the XML is read. In C++ a hex escape swallows all
  // the hex digits that follow it; the mark's bytes are fine here because "<" or a space comes
  // next.
  const QByteArray inputs[] = {
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><template/>",
      "\n\r\n\t  <?xml version=\"1.0\"?><TEMPLATE/>",
      "\xEF\xBB\xBF \n<Template format_id=\"2\"/>",
  };
  for (const QByteArray &input : inputs) {
    const auto result = UDFXMLParser::parse(input);
    ASSERT_TRUE(result.ok()) << input.toStdString();
    // The kept bytes are the input as given, with the mark and the leading blank lines still in
    // place, even though reading skips them.
    EXPECT_EQ(result->rawContentXMLData, input);
    EXPECT_TRUE(result->blocks.empty());
    EXPECT_EQ(result->styles, UDFStyleDefinition::defaultStyles());
  }
  // A format_id in the file is taken as it stands, a missing one becomes "1.8", and one that is
  // present but empty stays empty. Missing and empty must not be treated alike.
  EXPECT_EQ(parsed(inputs[2]).formatID, QStringLiteral("2"));
  EXPECT_EQ(parsed(inputs[0]).formatID, QStringLiteral("1.8"));
  EXPECT_EQ(parsed("<template format_id=\"\"/>").formatID, QString());
}

TEST(XMLParser_pieces, clampedToThePoolInUTF16Units) {
  // Both ends of the range are worked out before clamping. Start 5, length 3 in six units leaves
  // [5,6), "f"; start -2, length 4 ends at 2 and gives "ab", not "abcd". Fractions are rounded, so
  // 1.5 and 2.4 become [2,4), "cd". The largest 64-bit start plus 9 must not wrap round to a small
  // end.
  const struct {
    QString pool;
    QString attributes;
    // The element's own text stands in when the range yields nothing: a start past the pool, a
    // negative length, a missing start, or one that does not fit 64 bits, such as 1e30. A decimal
    // comma does not count as a number here, so " 1,0" gives no range either, although measures
    // like LineSpacing accept it.
    QString ownText;
    QString expected;
  } cases[] = {
      {QStringLiteral("abcdef"), QStringLiteral("startOffset=\"5\" length=\"3\""), QString(), QStringLiteral("f")},
      {QStringLiteral("abcdef"), QStringLiteral("startOffset=\"10\" length=\"1\""), QStringLiteral("own"), QStringLiteral("own")},
      {QStringLiteral("abcdef"), QStringLiteral("startOffset=\"1\" length=\"0\""), QString(), QString()},
      {QStringLiteral("abcdef"), QStringLiteral("startOffset=\"-2\" length=\"4\""), QString(), QStringLiteral("ab")},
      {QStringLiteral("abcdef"), QStringLiteral("startOffset=\"2\" length=\"-8\""), QStringLiteral("o"), QStringLiteral("o")},
      {QStringLiteral("abcdef"), QStringLiteral("startOffset=\" 1,0\" length=\"2\""), QString(), QString()},
      {QStringLiteral("abcdef"), QStringLiteral("startOffset=\"1.5\" length=\"2.4\""), QString(), QStringLiteral("cd")},
      {QStringLiteral("abcdef"), QStringLiteral("startOffset=\"9223372036854775807\" length=\"9\""), QString(), QString()},
      {QStringLiteral("abcdef"), QStringLiteral("startOffset=\"1e30\" length=\"2\""), QStringLiteral("o"), QStringLiteral("o")},
      {QStringLiteral("abcdef"), QStringLiteral("startOffset=\"nan\" length=\"2\""), QString(), QString()},
      {QStringLiteral("abcdef"), QStringLiteral("length=\"2\""), QStringLiteral("own"), QStringLiteral("own")},
      // Outside the BMP: two units per character; a range that cuts a pair yields U+FFFD.
      {QStringLiteral("a\U0001F600b"), QStringLiteral("startOffset=\"1\" length=\"2\""), QString(), QStringLiteral("\U0001F600")},
      {QStringLiteral("a\U0001F600b"), QStringLiteral("startOffset=\"3\" length=\"1\""), QString(), QStringLiteral("b")},
      {QStringLiteral("a\U0001F600b"), QStringLiteral("startOffset=\"0\" length=\"2\""), QString(), QStringLiteral("a\uFFFD")},
      {QStringLiteral("a\U0001F600b"), QStringLiteral("startOffset=\"2\" length=\"2\""), QString(), QStringLiteral("\uFFFDb")},
      // The zero-width space of an empty paragraph's placeholder is not text.
      {QStringLiteral("x\u200By"), QStringLiteral("startOffset=\"0\" length=\"3\""), QString(), QStringLiteral("xy")},
  };
  for (const auto &c : cases) {
    // The two-argument arg() fills both places in one go, so a "%" in the first value is not taken
    // for a placeholder. The tab behind the run keeps it from being the paragraph's last element,
    // where a covered line feed would be split off.
    const QString element = QStringLiteral("<paragraph><content %1>%2</content><tab/></paragraph>").arg(c.attributes, c.ownText);
    const UDFParagraph paragraph = firstParagraph(fileWith(element, c.pool));
    // Two inlines are expected in each row, also where the text comes out empty: a content element
    // without text still yields a run.
    ASSERT_EQ(paragraph.inlines.size(), 2u) << c.attributes.toStdString();
    EXPECT_EQ(paragraph.inlines[0].asText()->text, c.expected) << c.attributes.toStdString();
  }
}

TEST(XMLParser_paragraph, attributeForms) {
  // Numbers are read leniently, then bounded. Alignment 2.6 rounds to 3, justify, while 9 names no
  // alignment and falls back to left. ListLevel is held to 0 to 99, so -2 gives 0 and 500 gives
  // 99, but 1e300 fits no integer and counts as missing, hence 0 and not 99. Indents may be
  // negative.
  const struct {
    // Attribute names match in any case, and so do the words for true, but the names of bullet
    // types match exactly: "bullet_type_arrow" is unknown and leaves the default ellipse. A type
    // is only set on the model when its list flag is on, so Bulleted="no" drops the arrow.
    const char *attributes;
    // Lambdas without captures convert to plain function pointers, which lets each row carry its
    // own check in a simple aggregate. A lambda that captures something would not compile here.
    bool (*holds)(const UDFParagraph &);
  } cases[] = {
      // Added spacing: every positive value v is 1 + v, at most 4; missing or not positive is
      // single spacing, as the editor writes it ("0.0" or nothing).
      {"LineSpacing=\"0,5\"", [](const UDFParagraph &p) { return p.lineSpacing == 1.5; }},
      {"LineSpacing=\"0.5\"", [](const UDFParagraph &p) { return p.lineSpacing == 1.5; }},
      {"LineSpacing=\"1.00\"", [](const UDFParagraph &p) { return p.lineSpacing == 2.0; }},
      {"LineSpacing=\"2.0\"", [](const UDFParagraph &p) { return p.lineSpacing == 3.0; }},
      {"LineSpacing=\"7\"", [](const UDFParagraph &p) { return p.lineSpacing == 4.0; }},
      {"LineSpacing=\"0.0\"", [](const UDFParagraph &p) { return p.lineSpacing == 1.0; }},
      {"LineSpacing=\"-1\"", [](const UDFParagraph &p) { return p.lineSpacing == 1.0; }},
      {"LineSpacing=\"inf\"", [](const UDFParagraph &p) { return p.lineSpacing == 1.0; }},
      {"", [](const UDFParagraph &p) { return p.lineSpacing == 1.0 && p.alignment == UDFAlignment::left; }},
      {"Alignment=\"2.6\"", [](const UDFParagraph &p) { return p.alignment == UDFAlignment::justify; }},
      {"alignment=\" 1 \"", [](const UDFParagraph &p) { return p.alignment == UDFAlignment::center; }},
      {"Alignment=\"9\"", [](const UDFParagraph &p) { return p.alignment == UDFAlignment::left; }},
      {"LEFTINDENT=\"1,25\" RightIndent=\"x\" FirstLineIndent=\"-3\"",
       [](const UDFParagraph &p) { return p.leftIndent == 1.25 && p.rightIndent == 0 && p.firstLineIndent == -3; }},
      {"SpaceAbove=\"1e999\" SpaceBelow=\"nan\"", [](const UDFParagraph &p) { return p.spaceAbove == 0 && p.spaceBelow == 0; }},
      {"Bulleted=\"YES\"",
       [](const UDFParagraph &p) { return p.bulleted && p.bulletType == UDFBulletType::ellipse && !p.numberType; }},
      {"Bulleted=\" 1\" BulletType=\"BULLET_TYPE_ARROW\"",
       [](const UDFParagraph &p) { return p.bulleted && p.bulletType == UDFBulletType::arrow; }},
      {"Bulleted=\"no\" BulletType=\"BULLET_TYPE_ARROW\"", [](const UDFParagraph &p) { return !p.bulleted && !p.bulletType; }},
      {"Bulleted=\"true\" BulletType=\"bullet_type_arrow\"",
       [](const UDFParagraph &p) { return p.bulletType == UDFBulletType::ellipse; }},
      {"Numbered=\"true\"", [](const UDFParagraph &p) { return p.numbered && p.numberType == UDFNumberType::numberDot; }},
      {"Numbered=\"true\" NumberType=\"ROMAN_SMALL_PAREN\"",
       [](const UDFParagraph &p) { return p.numberType == UDFNumberType::romanSmallParenthesis; }},
      {"ListLevel=\"-2\" ListId=\"3\"", [](const UDFParagraph &p) { return p.listLevel == 0 && p.listId == 3; }},
      {"ListLevel=\"500\"", [](const UDFParagraph &p) { return p.listLevel == 99; }},
      {"ListLevel=\"1e300\" ListId=\"1e300\"", [](const UDFParagraph &p) { return p.listLevel == 0 && !p.listId; }},
      {"TabSet=\"36.0:0:0,72.5:2:1\"",
       [](const UDFParagraph &p) {
         // Commas separate the stops and colons the numbers within one, the last of them being the
         // leader. That is why a decimal comma cannot work inside a TabSet, though single measures
         // allow it.
         return p.tabSet == std::vector<UDFTabStop>{{36.0, 0, 0}, {72.5, 2, 1}};
       }},
      {"family=\"Arial\" size=\"9,5\"", [](const UDFParagraph &p) { return p.family == u"Arial" && p.size == 9.5; }},
      // Without family and size of its own a paragraph takes the inherited style's.
      {"", [](const UDFParagraph &p) { return p.family == u"Times New Roman" && p.size == 12.0 && !p.resolver; }},
      {"resolver=\"default\"", [](const UDFParagraph &p) { return p.family == u"Dialog" && p.resolver == u"default"; }},
      // Names that differ only in case are one attribute; the later value wins, also among many.
      {"Alignment=\"1\" ALIGNMENT=\"2\"", [](const UDFParagraph &p) { return p.alignment == UDFAlignment::right; }},
      {"a1=\"\" a2=\"\" a3=\"\" a4=\"\" a5=\"\" a6=\"\" a7=\"\" a8=\"\" ALIGNMENT=\"1\" alignment=\"3\" A9=\"\"",
       [](const UDFParagraph &p) { return p.alignment == UDFAlignment::justify; }},
      // A letter that folds to "s" without lower-casing to it does not make "yes".
      {"Bulleted=\"YE\u017F\"", [](const UDFParagraph &p) { return !p.bulleted; }},
      // Integers of any length up to the 64-bit range, with sign and leading zeros.
      {"ListId=\"9223372036854775807\"", [](const UDFParagraph &p) { return p.listId == INT64_MAX; }},
      {"ListId=\"9223372036854775808\"", [](const UDFParagraph &p) { return !p.listId; }},
      {"ListId=\"-000000000000000012\"", [](const UDFParagraph &p) { return p.listId == -12; }},
      {"ListId=\"+7\"", [](const UDFParagraph &p) { return p.listId == 7; }},
      // Tab stops whose numbers are not ASCII are passed over; a missing leader is 0.
      {"TabSet=\"36.0:0:0,\u0663\u0666:1:1,72.5:2\"",
       [](const UDFParagraph &p) {
         // The middle entry is written in Arabic-Indic digits. It is dropped on its own and the
         // stops on either side survive, so one unreadable stop does not cost the paragraph its
         // whole tab set.
         return p.tabSet == std::vector<UDFTabStop>{{36.0, 0, 0}, {72.5, 2, 0}};
       }},
      // Attributes real files carry that we do not read.
      {"SecListTypeLevel1=\"x\" RepeatingLabel=\"y\" GroupName=\"g\" NumberSetted=\"true\"",
       [](const UDFParagraph &p) { return p.inlines.size() == 1 && p.inlines[0].asText()->text == u"a"; }},
      // The hanging indent of a label column; none when missing or unreadable.
      {"Hanging=\"188.0\"", [](const UDFParagraph &p) { return p.hanging == 188.0; }},
      {"hanging=\"12,5\"", [](const UDFParagraph &p) { return p.hanging == 12.5; }},
      {"Hanging=\"x\"", [](const UDFParagraph &p) { return p.hanging == 0.0; }},
  };
  for (const auto &c : cases) {
    const UDFParagraph paragraph = paragraphWithAttributes(QString::fromUtf8(c.attributes));
    // A failing row prints only its attribute text, not which part of a joined condition was
    // false. Rows with several conditions are best split when hunting for a cause.
    EXPECT_TRUE(c.holds(paragraph)) << c.attributes;
  }
}

TEST(XMLParser_inlines, runsTabsSpacesFieldsAndUnknownElements) {
  // The style "strong" differs from "hvl-default" in family, size, weight and colour, so each
  // value checked below shows which source it came from: the element's own attribute, the style it
  // names, the paragraph, or the inherited style.
  const QString styles = QStringLiteral(
      "<styles><style name=\"hvl-default\" family=\"Times New Roman\" size=\"12\" />"
      "<style name=\"strong\" description=\"s\" family=\"Arial\" size=\"10\" bold=\"true\" foreground=\"-65536\" />"
      "</styles>");
  // The pool used below is "abc\t  FGh\n". Its offsets are a to c at 0 to 2, the tab at 3, two
  // spaces at 4 and 5, "FG" at 6, "h" at 8 and the line feed at 9, ten units in all. Inserting a
  // character there shifts the ranges behind it.
  const QString elements = QStringLiteral(
      "<paragraph size=\"11\"><tabLength length=\"7.58\"/>"
      "<content startOffset=\"0\" length=\"1\" resolver=\"strong\" />"
      "<content startOffset=\"1\" length=\"1\" resolver=\"strong\" bold=\"false\" family=\"Mono\" size=\"8\" "
      "foreground=\"#0000FF\" />"
      "<content startOffset=\"2\" length=\"1\" resolver=\"nosuch\" italic=\"1\" underline=\"yes\" "
      "strikethrough=\"TRUE\" subscript=\"true\" superscript=\"true\" background=\"0\" />"
      "<tab startOffset=\"3\" length=\"1\" family=\"T\" />"
      "<space startOffset=\"4\" length=\"2\" size=\"7\" /><space startOffset=\"99\" length=\"1\" />"
      "<field fieldName=\"Ad\" fieldType=\"1\" isList=\"false\" isErasable=\"true\" fieldGroupName=\"g\" "
      "startOffset=\"6\" length=\"2\" bold=\"true\" foreground=\"-16777216\" />"
      "<field name=\"n\" type=\"t\" default=\"dflt\" />"
      "<field />"
      "<unknown startOffset=\"0\" length=\"9\" />"
      "<content startOffset=\"8\" length=\"2\" /></paragraph>");
  const UDFParagraph paragraph = firstParagraph(fileWith(elements, QStringLiteral("abc\t  FGh\n"), styles));
  // Of the twelve elements, tabLength and unknown produce nothing, which leaves ten inlines. The
  // eleventh is the closing run made from the line feed that the last content element covers. The
  // indexes below rely on this count.
  ASSERT_EQ(paragraph.inlines.size(), 11u);

  const UDFTextRun &styled = *paragraph.inlines[0].asText();
  EXPECT_EQ(styled.text, QStringLiteral("a"));
  EXPECT_EQ(styled.family, QStringLiteral("Arial"));
  EXPECT_EQ(styled.size, 10.0);
  EXPECT_TRUE(styled.bold);
  // A decimal colour is a signed 32-bit ARGB value: -65536 is 0xFFFF0000, so alpha 255, red 255,
  // green and blue 0. The struct lists red, green, blue, alpha, hence {255, 0, 0, 255}.
  EXPECT_EQ(styled.foreground, (UDFARGBColor{255, 0, 0, 255}));
  EXPECT_EQ(styled.resolver, QStringLiteral("strong"));

  const UDFTextRun &own = *paragraph.inlines[1].asText();
  // An explicit bold="false" has to beat the style's bold="true". A reader that only looked for
  // true values would leave this run bold.
  EXPECT_FALSE(own.bold);
  EXPECT_EQ(own.family, QStringLiteral("Mono"));
  EXPECT_EQ(own.size, 8.0);
  EXPECT_EQ(own.foreground, (UDFARGBColor{0, 0, 255, 255}));

  // A resolver that names no style leaves the run on the paragraph's family and size.
  const UDFTextRun &flags = *paragraph.inlines[2].asText();
  EXPECT_EQ(flags.family, QStringLiteral("Times New Roman"));
  EXPECT_EQ(flags.size, 11.0);
  // Subscript and superscript are independent flags; setting one does not clear the other. The
  // accepted words for true are mixed on purpose: "1", "yes", "TRUE" and "true".
  EXPECT_TRUE(flags.italic && flags.underline && flags.strikethrough && flags.isSubscript && flags.isSuperscript);
  EXPECT_FALSE(flags.bold);
  // The number 0 has a zero top byte, while -16777216 is 0xFF000000, and both are expected to
  // equal black(). The alpha bits of a decimal colour therefore do not turn it transparent.
  EXPECT_EQ(flags.background, UDFARGBColor::black());

  // The tab has a family of its own but no size, so the two are resolved separately: "T" from the
  // element and 11 from the paragraph.
  EXPECT_EQ(*paragraph.inlines[3].asTab(), (UDFInlineTab{QStringLiteral("T"), 11.0}));
  EXPECT_EQ(*paragraph.inlines[4].asSpace(), (UDFInlineSpace{QStringLiteral("  "), QStringLiteral("Times New Roman"), 7.0}));
  // The range at offset 99 lies past the pool, and the element has no text. A space element then
  // still stands for one space instead of vanishing.
  EXPECT_EQ(paragraph.inlines[5].asSpace()->text, QStringLiteral(" "));

  const UDFField &field = *paragraph.inlines[6].asField();
  EXPECT_EQ(field.name, QStringLiteral("Ad"));
  EXPECT_EQ(field.type, QStringLiteral("1"));
  EXPECT_EQ(field.value, QStringLiteral("FG"));
  EXPECT_TRUE(field.bold);
  EXPECT_EQ(field.foreground, UDFARGBColor::black());
  const UDFField &variant = *paragraph.inlines[7].asField();
  // The field's attributes have second spellings: name, type and default instead of fieldName,
  // fieldType and a pool range. With no range given, the value comes from default. Joining the
  // three with bars checks them all in one comparison.
  EXPECT_EQ(variant.name + u'|' + variant.type + u'|' + variant.value, QStringLiteral("n|t|dflt"));
  const UDFField &bare = *paragraph.inlines[8].asField();
  // A field with no attributes gets the name "Alan", the type "text" and an empty value, so
  // nothing has to cope with a nameless field.
  EXPECT_EQ(bare.name + u'|' + bare.type + u'|' + bare.value, QStringLiteral("Alan|text|"));
  // The last run's range covered the paragraph's own line feed: the run keeps its text, and the
  // line feed, the paragraph's mark, closes the paragraph in the run's face.
  const UDFTextRun &last = *paragraph.inlines[9].asText();
  EXPECT_EQ(last.text, QStringLiteral("h"));
  // This compares addresses: closingRun() points at the paragraph's own last inline and not at a
  // copy. The pointer is valid only while the paragraph lives and its inlines are not reallocated.
  EXPECT_EQ(paragraph.closingRun(), paragraph.inlines[10].asText());
  EXPECT_EQ(*paragraph.closingRun(), last.face());
  EXPECT_EQ(paragraph.lineFeed, UDFLineFeedPlacement::inLastRun);
}

// Where the first paragraph's line feed stands, from its last element and the pool around it:
// under a run with text (the mark then closes the paragraph in the run's face), under an element of
// its own, after the elements where no element covers it, or nowhere when the next paragraph's text
// (a line feed that starts its element included) or the pool's end follows straight on. A range
// that does not lie in the pool tells nothing, and the line feed stays where the writer puts it.
TEST(XMLParser_paragraphEnds, whereTheLineFeedStands) {
  using Placement = UDFLineFeedPlacement;
  // Only one line feed is the mark: "a\n\nb" with length 3 keeps the text "a\n" and gives up the
  // second. Where the next paragraph starts at offset 2 of "ab\nc", the line feed at 2 belongs to
  // that paragraph, so the first has none; where it starts at 3, the line feed lies between the
  // two.
  const struct {
    const char *what;
    const char *pool;
    const char *paragraphs;
    const char *text;
    // Only a run gives up its line feed. A field over "12\n" keeps it in its value, so its
    // paragraph is recorded as having the line feed after its elements and gets no closing run.
    Placement lineFeed;
    // This is not the same as the placement. A run that covers nothing but the line feed gives
    // afterElements with a closing run, while a line feed no element covers gives afterElements
    // without one.
    bool closes;
  } cases[] = {
      {"a run over its text and the line feed", "ab\nc", R"(<paragraph><content startOffset="0" length="3" /></paragraph>)", "ab",
       Placement::inLastRun, true},
      {"a run over two line feeds", "a\n\nb", R"(<paragraph><content startOffset="0" length="3" /></paragraph>)", "a\n",
       Placement::inLastRun, true},
      {"a run of its own over the line feed", "ab\nc",
       R"(<paragraph><content startOffset="0" length="2" /><content startOffset="2" length="1" /></paragraph>)", "ab",
       Placement::afterElements, true},
      {"a line feed after the elements", "ab\nc",
       R"(<paragraph><content startOffset="0" length="2" /></paragraph><paragraph><content startOffset="3" length="1" /></paragraph>)",
       "ab", Placement::afterElements, false},
      {"the next text straight on", "abc",
       R"(<paragraph><content startOffset="0" length="2" /></paragraph><paragraph><content startOffset="2" length="1" /></paragraph>)",
       "ab", Placement::none, false},
      {"the next paragraph's line feed straight on", "ab\nc",
       R"(<paragraph><content startOffset="0" length="2" /></paragraph><paragraph><content startOffset="2" length="1" /></paragraph>)",
       "ab", Placement::none, false},
      {"a field the next text follows", "ab12c",
       R"(<paragraph><content startOffset="0" length="2" /><field startOffset="2" length="2" /></paragraph>)", "ab12",
       Placement::none, false},
      {"the pool's end", "ab", R"(<paragraph><content startOffset="0" length="2" /></paragraph>)", "ab", Placement::none, false},
      {"a field over the line feed", "12\nc", R"(<paragraph><field startOffset="0" length="3" /></paragraph>)", "12\n",
       Placement::afterElements, false},
      {"a range past the pool", "abc", R"(<paragraph><content startOffset="1" length="9" /></paragraph>)", "bc",
       Placement::afterElements, false},
      {"a range of no length", "abc", R"(<paragraph><content startOffset="0" length="0">x</content></paragraph>)", "x",
       Placement::afterElements, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const UDFParagraph paragraph = firstParagraph(fileWith(QString::fromUtf8(c.paragraphs), QString::fromUtf8(c.pool)));
    EXPECT_EQ(paragraph.plainText(), QString::fromUtf8(c.text));
    EXPECT_EQ(paragraph.lineFeed, c.lineFeed);
    EXPECT_EQ(paragraph.closingRun() != nullptr, c.closes);
  }
}

// Tables nested `depth` deep, the innermost cell holding the text "deep".
QString nestedTables(int depth) {
  // The text is built in loops, so the helper itself needs no stack for depth 5000. A depth of 0
  // yields the bare paragraph. The pool passed along has to start with "deep", since the innermost
  // run takes offset 0, length 4.
  QString xml;
  for (int i = 0; i < depth; ++i) {
    xml += QStringLiteral("<table><row><cell>");
  }
  xml += QStringLiteral("<paragraph><content startOffset=\"0\" length=\"4\" /></paragraph>");
  for (int i = 0; i < depth; ++i) {
    xml += QStringLiteral("</cell></row></table>");
  }
  return xml;
}

TEST(XMLParser_tables, nestingBeyondTheLimitIsRefused) {
  // Depth 64 is the last one accepted and 65 the first refused, so the two tests together pin the
  // limit exactly. Changing the limit means changing the numbers here, in the walk below and in
  // the footer case.
  const UDFDocument document = parsed(fileWith(nestedTables(64), QStringLiteral("deep\n")));
  const UDFTable *table = document.blocks.at(0).asTable();
  // The pointer starts on the outermost table, so 63 steps inward reach the 64th. It is checked
  // before each step because asTable() gives null for a block of another kind.
  for (int depth = 1; depth < 64; ++depth) {
    ASSERT_NE(table, nullptr);
    table = table->rows.at(0).cells.at(0).blocks.at(0).asTable();
  }
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows.at(0).cells.at(0).blocks.at(0).asParagraph()->inlines.at(0).asText()->text, QStringLiteral("deep"));

  // In the second input a valid paragraph comes before the tables, and the file is still refused
  // as a whole. Depth 5000 also shows that the limit takes effect on the way in, not after the
  // nesting has been followed to its end.
  for (const QString &elements : {nestedTables(65), QStringLiteral("<paragraph/>") + nestedTables(5000)}) {
    const auto refused = UDFXMLParser::parse(fileWith(elements, QStringLiteral("deep\n")));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, UDFXMLParserErrorCode::xmlParsingFailed);
  }
  // Inside a header or a footer as well.
  const auto inFooter = UDFXMLParser::parse(
      fileWith(QStringLiteral("<footer>") + nestedTables(65) + QStringLiteral("</footer>")));
  EXPECT_FALSE(inFooter.ok());
  // Deeply nested elements that are no tables neither recurse nor fail.
  QString deep;
  // A reader that called itself for each level would run out of stack at this depth, so unknown
  // elements have to be skipped in a loop.
  for (int i = 0; i < 100000; ++i) {
    deep += QStringLiteral("<x>");
  }
  for (int i = 0; i < 100000; ++i) {
    deep += QStringLiteral("</x>");
  }
  // The paragraph behind the nest is the one block expected. It shows that skipping stops at the
  // end tag that matches the outermost element and does not swallow what follows.
  EXPECT_EQ(parsed(fileWith(deep + QStringLiteral("<paragraph/>"))).blocks.size(), 1u);
}

TEST(XMLParser_tables, attributesDefaultsAndClamps) {
  // The column count is raised to what the content needs and then held to 1 to 1000. A count of 2
  // with a row of spans 2 and 1 becomes 3; two cells of 900 ask for 1800 and get 1000. A count of
  // 1e300 is unreadable, so the two column spans decide.
  const struct {
    const char *table;
    bool (*holds)(const UDFTable &);
  } cases[] = {
      {"<table/>",
       [](const UDFTable &t) {
         return t.columnCount == 1 && t.tableName == u"Sabit" && t.border == u"borderCell" && t.rows.empty() &&
                t.columnSpans.empty();
       }},
      {"<table columnSpans=\" 10.5 ,x,,20\"/>",
       [](const UDFTable &t) {
         // Of the four entries, the "x" and the empty one are passed over, and blanks round 10.5
         // are trimmed. The column count follows the two entries left, not the four written.
         return t.columnCount == 2 && t.columnSpans == std::vector<double>{10.5, 20};
       }},
      {"<table columnCount=\"2\"><row><cell colspan=\"2\"/><cell/></row><row><cell/></row></table>",
       [](const UDFTable &t) { return t.columnCount == 3; }},
      {"<table columnCount=\"0\"/>", [](const UDFTable &t) { return t.columnCount == 1; }},
      {"<table columnCount=\"999999999999\"/>", [](const UDFTable &t) { return t.columnCount == 1000; }},
      {"<table columnCount=\"1e300\" columnSpans=\"1,2\"/>", [](const UDFTable &t) { return t.columnCount == 2; }},
      {"<table><row><cell colspan=\"900\"/><cell colspan=\"900\"/></row></table>",
       [](const UDFTable &t) { return t.columnCount == 1000; }},
      {"<table><row><cell colspan=\"0\" rowspan=\"-3\"/><cell colspan=\"123456789\" rowspan=\"1e9\"/></row></table>",
       [](const UDFTable &t) {
         // Spans are bounded one by one, from 1 to 1000. The rowspan 1e9 is a readable number and
         // so is cut to 1000, unlike the 1e300 above, which fits no integer and counts as missing.
         const auto &cells = t.rows.at(0).cells;
         return cells.at(0).colSpan == 1 && cells.at(0).rowSpan == 1 && cells.at(1).colSpan == 1000 &&
                cells.at(1).rowSpan == 1000;
       }},
      {"<table border=\"borderNone\"><row><cell/></row></table>",
       [](const UDFTable &t) {
         // The cell states no border of its own and takes "borderNone" from the table. That also
         // sets its borderSpec to 0, where a cell with no such border above it gets 15.
         const UDFTableCell &c = t.rows.at(0).cells.at(0);
         return c.border == u"borderNone" && c.borderSpec == 0 && c.borderWidth == 0.75 &&
                c.borderColor == UDFARGBColor::black() && c.borderStyle == UDFCellBorderStyle::solid &&
                c.verticalAlign == UDFCellVerticalAlign::top && !c.fillColor && c.blocks.empty();
       }},
      {"<table><row border=\"BorderNone\"><cell/></row></table>",
       [](const UDFTable &t) {
         // The row's "BorderNone" works in this spelling too, so the comparison ignores case, but
         // the row keeps the text as the file wrote it.
         const UDFTableRow &r = t.rows.at(0);
         return r.border == u"BorderNone" && r.cells.at(0).borderSpec == 0 && r.rowType == u"dataRow" && !r.rowName;
       }},
      {"<table><row rowName=\"r\" rowType=\"headerRow\" height=\"12,5\"><cell border=\"x\" borderSpec=\"31\" "
       "borderStyle=\"Dotted\" align=\"MIDDLE\" borderWidth=\"2\" bgcolor=\"#00FF00\" borderColor=\"-1\"/>"
       "<cell fillColor=\"-65536\" bgcolor=\"#00FF00\" align=\"bottom\"/><x/></row><y/></table>",
       [](const UDFTable &t) {
         // An explicit borderSpec of 31 is kept as it is. Where both fill attributes are present,
         // fillColor wins over bgcolor: the second cell is red, not green. The stray elements in
         // the row and the table add neither a cell nor a row.
         const UDFTableRow &r = t.rows.at(0);
         const UDFTableCell &a = r.cells.at(0);
         const UDFTableCell &b = r.cells.at(1);
         return t.rows.size() == 1 && r.cells.size() == 2 && r.rowName == u"r" && r.rowType == u"headerRow" && r.height == 12.5 &&
                a.border == u"x" && a.borderSpec == 31 && a.borderStyle == UDFCellBorderStyle::dotted &&
                a.verticalAlign == UDFCellVerticalAlign::vcenter && a.borderWidth == 2 &&
                a.fillColor == UDFARGBColor({0, 255, 0, 255}) && a.borderColor == UDFARGBColor::white() &&
                b.fillColor == UDFARGBColor({255, 0, 0, 255}) && b.verticalAlign == UDFCellVerticalAlign::bottom &&
                b.borderSpec == 15;
       }},
  };
  for (const auto &c : cases) {
    const UDFDocument document = parsed(fileWith(QString::fromUtf8(c.table)));
    ASSERT_EQ(document.blocks.size(), 1u) << c.table;
    ASSERT_NE(document.blocks[0].asTable(), nullptr) << c.table;
    EXPECT_TRUE(c.holds(*document.blocks[0].asTable())) << c.table;
  }
}

TEST(XMLParser_properties, pageFormatDefaultsAndBackgroundImage) {
  // There are two sets of defaults. With no pageFormat element the margins are 70.87 and three
  // times 56.69; with an element that leaves them out they are 42.52, 28.35, 14.17 and 14.17, in
  // the order left, right, top, bottom. An unreadable value, such as topMargin="nan", falls back
  // alone and leaves its neighbours as given.
  const struct {
    const char *properties;
    UDFPageFormat expected;
  } cases[] = {
      {"", {QStringLiteral("1"), 70.87, 56.69, 56.69, 56.69, UDFPaperOrientation::portrait, 20, 20}},
      {"<properties/>", {QStringLiteral("1"), 70.87, 56.69, 56.69, 56.69, UDFPaperOrientation::portrait, 20, 20}},
      {"<properties><pageFormat/></properties>",
       {QStringLiteral("1"), 42.52, 28.35, 14.17, 14.17, UDFPaperOrientation::portrait, 20, 20}},
      {"<PROPERTIES><PageFormat MEDIASIZENAME=\"a5\" leftMargin=\"42.52500000000006\" rightMargin=\"1,5\" "
       "topMargin=\"nan\" bottomMargin=\"2\" paperOrientation=\"0\" headerFOffset=\"3\" footerFOffset=\"x\"/></PROPERTIES>",
       {QStringLiteral("a5"), 42.52500000000006, 1.5, 14.17, 2, UDFPaperOrientation::landscape, 3, 20}},
      {"<properties><pageFormat paperOrientation=\"7\"/></properties>",
       {QStringLiteral("1"), 42.52, 28.35, 14.17, 14.17, UDFPaperOrientation::portrait, 20, 20}},
  };
  for (const auto &c : cases) {
    const QByteArray xml = QByteArray("<template>") + c.properties + "<elements><paragraph/></elements></template>";
    EXPECT_EQ(parsed(xml).pageFormat, c.expected) << c.properties;
  }
  // Data that is blank after trimming means no image at all. The spelling bgImageRigtMargin is the
  // one preferred: given 4 there and 5 in bgImageRightMargin, the result is 4. Only when the first
  // is unreadable does the second count. Margins left out are 42.
  const struct {
    const char *bgImage;
    std::optional<UDFBackgroundImage> expected;
  } images[] = {
      {"<bgImage bgImageData=\" \n\"/>", std::nullopt},
      {"<bgImage bgImageData=\" Qk0= \"/>", UDFBackgroundImage{QString(), QStringLiteral("Qk0="), 42, 42, 42, 42}},
      {"<bgImage bgImageSource=\"s.png\" bgImageData=\"Qk0=\" bgImageUpMargin=\"1\" bgImageBottomMargin=\"2\" "
       "bgImageLeftMargin=\"3\" bgImageRigtMargin=\"4\" bgImageRightMargin=\"5\"/>",
       UDFBackgroundImage{QStringLiteral("s.png"), QStringLiteral("Qk0="), 1, 2, 3, 4}},
      {"<bgImage bgImageData=\"Qk0=\" bgImageRigtMargin=\"?\" bgImageRightMargin=\"5\"/>",
       UDFBackgroundImage{QString(), QStringLiteral("Qk0="), 42, 42, 42, 5}},
  };
  for (const auto &c : images) {
    const QByteArray xml = QByteArray("<template><properties>") + c.bgImage + "</properties></template>";
    EXPECT_EQ(parsed(xml).backgroundImage, c.expected) << c.bgImage;
  }
}

TEST(XMLParser_styles, readDroppedAndDefaulted) {
  const UDFDocument document = parsed(
      "<template><styles><style description=\"no name\"/><style name=\"\"/><x name=\"y\"/>"
      "<style name=\"a\" size=\"10,5\" bold=\"true\" italic=\"1\" underline=\"yes\" foreground=\"-1\" "
      "background=\"bad\" FONT_ATTRIBUTE_KEY=\"k\"/><style name=\"b\" size=\"big\"/></styles></template>");
  // Three entries are dropped: the style without a name, the one whose name is empty, and the
  // element that is no style. A dropped entry does not stop the ones after it from being read.
  ASSERT_EQ(document.styles.size(), 2u);
  const UDFStyleDefinition a{
      QStringLiteral("a"), QString(),          QStringLiteral("Times New Roman"), 10.5, true, true, true, UDFARGBColor::white(),
      std::nullopt,        QStringLiteral("k")};
  // The whole struct is compared, so the unreadable background must come out as no colour and not
  // as some default one, and the missing description as empty. The size "10,5" shows that the
  // decimal comma works here as well.
  EXPECT_EQ(document.styles[0], a);
  EXPECT_EQ(document.styles[1].size, 12.0);
  // The file has no elements tag, so the resolver name falls back to its default instead of
  // staying empty.
  EXPECT_EQ(document.elementsResolver, QStringLiteral("hvl-default"));
  // Only unusable styles: the built-in ones.
  EXPECT_EQ(parsed("<template><styles><style/></styles></template>").styles, UDFStyleDefinition::defaultStyles());
}

TEST(XMLParser_elements, headerFooterBodyAndFallback) {
  const UDFDocument document = parsed(
      fileWith(QStringLiteral("<header><paragraph><content startOffset=\"0\" length=\"1\"/></paragraph></header>"
                              "<pagebreak><paragraph/></pagebreak><PAGE-BREAK/><other/>"
                              "<header/>"
                              "<footer pageNumber-spec=\"{#}\" pageNumber-fontFace=\"F\" pageNumber-fontSize=\"9,5\" "
                              "pageNumber-fontBold=\"yes\" pageNumber-color=\"-1\"><paragraph/></footer>"),
               QStringLiteral("abc")));
  // The last header wins, even without blocks.
  ASSERT_TRUE(document.header.has_value());
  // The first header held a paragraph and the second is empty. The later one replaces the earlier
  // completely; their blocks are not merged.
  EXPECT_TRUE(document.header->blocks.empty());
  // Both spellings of the page break count, in any case, and the paragraph inside the first one is
  // not read as a block. Two breaks are enough of a body that the pool's "abc" is not turned into
  // paragraphs.
  ASSERT_EQ(document.blocks.size(), 2u);
  EXPECT_TRUE(document.blocks[0].isPageBreak() && document.blocks[1].isPageBreak());
  ASSERT_TRUE(document.footer.has_value());
  EXPECT_EQ(document.footer->blocks.size(), 1u);
  EXPECT_EQ(document.footer->pageNumberSpec, QStringLiteral("{#}"));
  EXPECT_EQ(document.footer->pageNumberFontFace, QStringLiteral("F"));
  EXPECT_EQ(document.footer->pageNumberFontSize, 9.5);
  EXPECT_TRUE(document.footer->pageNumberFontBold);
  EXPECT_FALSE(document.footer->pageNumberFontItalic);
  EXPECT_EQ(document.footer->pageNumberColor, UDFARGBColor::white());

  // Without body blocks each line of the pool becomes a paragraph in the inherited style.
  const struct {
    QString pool;
    std::vector<QString> lines;
  } fallbacks[] = {
      {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
      {QStringLiteral("a\n"), {QStringLiteral("a"), QString()}},
      {QString(), {}},
  };
  for (const auto &c : fallbacks) {
    const UDFDocument plain = parsed(
        (QStringLiteral("<template><content>") + c.pool +
         QStringLiteral("</content><styles><style name=\"hvl-default\" family=\"Arial\" size=\"11\"/></styles></template>"))
            .toUtf8());
    // The pool is split at each line feed, not ended by it: "a\n" gives "a" and an empty
    // paragraph, two in all. An empty pool gives none, rather than one empty paragraph.
    ASSERT_EQ(plain.blocks.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const UDFParagraph &p = *plain.blocks[i].asParagraph();
      // These paragraphs are made by the parser and get spacing 1.15 and 4.0 below. A paragraph
      // element that leaves its line spacing out gets 1.0 instead, so the two sets of defaults
      // must be kept apart.
      EXPECT_EQ(p.lineSpacing, 1.15);
      EXPECT_EQ(p.spaceBelow, 4.0);
      EXPECT_EQ(p.family, QStringLiteral("Arial"));
      ASSERT_EQ(p.inlines.size(), 1u);
      // Only text, family and size are set on the expected run. The comparison of the whole run
      // therefore also demands that its other properties are still at their defaults.
      UDFTextRun expected;
      expected.text = c.lines[i];
      expected.family = QStringLiteral("Arial");
      expected.size = 11.0;
      EXPECT_EQ(*p.inlines[0].asText(), expected);
    }
  }
}

TEST(XMLParser_images, inlineDataAndArchiveEntries) {
  // The source "./Media/Logo.PNG" has to find "word/media/logo.png": the leading "./" goes, case
  // is ignored, and the entry may have further folders in front. "/pic.gif/" loses its slashes at
  // both ends.
  const QMap<QString, QByteArray> attachments = {
      {QStringLiteral("word/media/logo.png"), QByteArray("\x89PNG\r\n\x1a\n", 8)},
      {QStringLiteral("pic.gif"), QByteArray("GIF89a")},
  };
  // A source of "./" shrinks to an empty name. It must match nothing, since an empty name would
  // otherwise fit the end of any entry. For the alternative text, description comes before name,
  // and with neither there is none.
  const struct {
    const char *image;
    std::optional<QString> base64;
    std::optional<QString> altText;
  } cases[] = {
      {"<image imageData=\" /9j/4AAQ \" width=\"10\" description=\"d\" name=\"n\"/>", QStringLiteral("/9j/4AAQ"),
       QStringLiteral("d")},
      {"<image src=\"./Media/Logo.PNG\" name=\"n\"/>", QStringLiteral("iVBORw0KGgo="), QStringLiteral("n")},
      {"<image imageSource=\"/pic.gif/\"/>", QStringLiteral("R0lGODlh"), std::nullopt},
      {"<image src=\"missing.png\"/>", std::nullopt, std::nullopt},
      {"<image imageData=\"\"/>", std::nullopt, std::nullopt},
      {"<image src=\"./\"/>", std::nullopt, std::nullopt},
  };
  for (const auto &c : cases) {
    const QByteArray xml = fileWith(QStringLiteral("<paragraph>%1</paragraph>").arg(QString::fromUtf8(c.image)));
    const auto result = UDFXMLParser::parse(xml, attachments);
    ASSERT_TRUE(result.ok());
    const UDFParagraph &paragraph = *result->blocks.at(0).asParagraph();
    // An image without usable data leaves no inline behind, but its paragraph stays in the
    // document, which is why blocks.at(0) above may be used in these rows too.
    if (!c.base64) {
      EXPECT_TRUE(paragraph.inlines.empty()) << c.image;
      continue;
    }
    ASSERT_EQ(paragraph.inlines.size(), 1u) << c.image;
    const UDFInlineImage &image = *paragraph.inlines[0].asImage();
    EXPECT_EQ(image.base64Data, *c.base64) << c.image;
    // The type is worked out from the data and not from the name or extension, so the parser's
    // result must agree with detectMimeType() on the same Base64 text.
    EXPECT_EQ(image.mimeType, UDFInlineImage::detectMimeType(*c.base64)) << c.image;
    EXPECT_EQ(image.altText, c.altText) << c.image;
  }
}

TEST(XMLParser_raw, rawTextDecodedAndBytesKept) {
  // The encoding a file declares is not what decides. Byte 0xFD would be "ý" in the declared
  // ISO-8859-1, yet it reads as "ı" because Windows-1254 is tried first. One byte undefined there,
  // 0x8E, moves the whole text to Latin-1, so in the last row the same 0xFD becomes "ý".
  const struct {
    QByteArray input;
    QString text;
  } cases[] = {
      {"<template a=\"\xC3\xA7\"/>", QStringLiteral("<template a=\"ç\"/>")},
      // Not UTF-8: Windows-1254 (0xFD is the dotless i), else Latin-1 (0x8E is undefined there).
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><template a=\"\xFD\"/>",
       QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><template a=\"ı\"/>")},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><template a=\"\xFD\x8E\"/>",
       QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><template a=\"ý\u008E\"/>")},
  };
  for (const auto &c : cases) {
    const UDFDocument document = parsed(c.input);
    EXPECT_EQ(document.rawContentXML, c.text);
    // The bytes are kept apart from the decoded text. A text read by way of Windows-1254 or
    // Latin-1 would not give the same bytes back when encoded as UTF-8.
    EXPECT_EQ(document.rawContentXMLData, c.input);
    EXPECT_FALSE(document.signatureData().has_value());
    EXPECT_TRUE(document.archiveEntries().empty());
    EXPECT_FALSE(document.wasRawXMLFallback);
  }
}

TEST(XMLParser_expansion, overlappingRangesAndRepeatedImagesAreBounded) {
  // Each run takes the whole pool: a few are tolerated, a multitude would expand a small
  // file into gigabytes and is refused.
  const QString pool(100000, u'a');
  // Ten runs over 100000 characters add up to a million and pass; forty make four million and are
  // refused, though their XML is only a few kilobytes longer. The limit lies somewhere between,
  // and the test does not fix where.
  const struct {
    int runs;
    bool accepted;
  } cases[] = {{10, true}, {40, false}};
  for (const auto &c : cases) {
    const QString elements = QStringLiteral("<paragraph>") +
                             QStringLiteral("<content startOffset=\"0\" length=\"100000\"/>").repeated(c.runs) +
                             QStringLiteral("</paragraph>");
    const auto result = UDFXMLParser::parse(fileWith(elements, pool));
    EXPECT_EQ(result.ok(), c.accepted) << c.runs;
    if (!result.ok()) {
      EXPECT_EQ(result.error().code, UDFXMLParserErrorCode::xmlParsingFailed);
    }
  }
  // Likewise an archive entry named by many images.
  const QMap<QString, QByteArray> attachments = {{QStringLiteral("big.png"), QByteArray(300000, 'x')}};
  // The entry has 300000 bytes, so five images carry 1.5 million and a hundred carry 30 million.
  // The entry is stored once but each image holds its own Base64 text, so the repeats have to be
  // counted and not just the archive's size.
  const struct {
    int images;
    bool accepted;
  } imageCases[] = {{5, true}, {100, false}};
  for (const auto &c : imageCases) {
    const QString elements = QStringLiteral("<paragraph>") + QStringLiteral("<image src=\"big.png\"/>").repeated(c.images) +
                             QStringLiteral("</paragraph>");
    const auto result = UDFXMLParser::parse(fileWith(elements), attachments);
    EXPECT_EQ(result.ok(), c.accepted) << c.images;
    if (result.ok()) {
      // Within the limit no image may be left out silently: there is one inline for each
      // reference, even though they all name the same entry.
      EXPECT_EQ(result->blocks.at(0).asParagraph()->inlines.size(), std::size_t(c.images));
    }
  }
}

}

// Attributes the model does not interpret stay on their element as the file spelt them, in
// file order; those it reads, and the other spellings it folds into them, are not kept.
TEST(XMLParser_preserved, unreadAttributesStayOnTheirElement) {
  const QString styles = QStringLiteral(
      "<styles><style name=\"hvl-default\" family=\"Times New Roman\" size=\"12\" resolver=\"x\" LineSpacing=\"0.0\" />"
      "</styles>");
  const QString elements = QStringLiteral(
      "<header startPage=\"2\" id=\"h\"><paragraph><content startOffset=\"0\" length=\"1\" /></paragraph></header>"
      "<paragraph Alignment=\"1\" RepeatingLabel=\"Ek\" GroupName=\"g\" family=\"Arial\" size=\"11\" "
      "NumberSetted=\"true\">"
      "<content startOffset=\"0\" length=\"1\" bold=\"true\" fieldGroupName=\"davaci\" Alignment=\"0\" />"
      "<tab startOffset=\"1\" length=\"1\" resolver=\"hvl-default\" bold=\"true\" />"
      "<space startOffset=\"2\" length=\"1\" isList=\"false\" fieldName=\"ad\" />"
      "<field fieldName=\"ad\" name=\"eski\" default=\"x\" isErasable=\"true\" startOffset=\"3\" length=\"1\" />"
      "</paragraph>"
      "<table tableName=\"T\" borderSpec=\"31\"><row rowName=\"r\" borderWidth=\"0.5\">"
      "<cell bgcolor=\"-1\" borderWidth=\"1\" cellName=\"c\" /></row></table>"
      "<footer pageNumber-spec=\"BSP\" pageNumber-startNumber=\"1\" />");
  const UDFDocument document = parsed(fileWith(elements, QStringLiteral("a\t b\n"), styles));
  // Name and value are joined in stored order, so comparing the string checks order and spelling
  // along with content. An attribute kept by mistake shows up as an extra pair.
  const auto names = [](const UDFPreservedAttributes &kept) {
    QStringList pairs;
    for (const UDFPreservedAttributes::Entry &entry : kept.entries) {
      pairs.append(entry.name + u'=' + entry.value);
    }
    return pairs.join(u' ').toStdString();
  };
  ASSERT_TRUE(document.header && document.footer);
  EXPECT_EQ(names(document.header->preservedAttributes), "id=h");
  EXPECT_EQ(names(document.footer->preservedAttributes), "pageNumber-startNumber=1");
  EXPECT_EQ(names(document.styles.front().preservedAttributes), "resolver=x LineSpacing=0.0");
  ASSERT_EQ(document.blocks.size(), 2u);
  const UDFParagraph &paragraph = *document.blocks[0].asParagraph();
  // A paragraph's family and size are read into the model and also kept here, whereas Alignment is
  // only read. Keeping them lets a stated font be told from an inherited one, since the model's
  // fields hold a value in both cases.
  EXPECT_EQ(names(paragraph.preservedAttributes), "RepeatingLabel=Ek GroupName=g family=Arial size=11 NumberSetted=true");
  EXPECT_EQ(paragraph.family, QStringLiteral("Arial"));
  ASSERT_EQ(paragraph.inlines.size(), 4u);
  // What counts as read depends on the element: Alignment is a paragraph's attribute, so on a run
  // it is kept like any unknown one, while the run's bold is read and not kept.
  EXPECT_EQ(names(paragraph.inlines[0].asText()->preservedAttributes), "fieldGroupName=davaci Alignment=0");
  // A tab's resolver is used to find its family and size but is kept as well, and so is bold, for
  // which a tab has no use.
  EXPECT_EQ(names(paragraph.inlines[1].asTab()->preservedAttributes), "resolver=hvl-default bold=true");
  EXPECT_EQ(names(paragraph.inlines[2].asSpace()->preservedAttributes), "isList=false fieldName=ad");
  // The second spellings name and default are folded into the field's name and value. They are not
  // kept even though fieldName and the range won, or a save would write an outdated name beside
  // the current one.
  EXPECT_EQ(names(paragraph.inlines[3].asField()->preservedAttributes), "isErasable=true");
  const UDFTable &table = *document.blocks[1].asTable();
  // borderSpec is read on cells only, so on the table it is kept; the row's borderWidth below is
  // the same case.
  EXPECT_EQ(names(table.preservedAttributes), "borderSpec=31");
  EXPECT_EQ(names(table.rows.at(0).preservedAttributes), "borderWidth=0.5");
  EXPECT_EQ(names(table.rows.at(0).cells.at(0).preservedAttributes), "cellName=c");
}

// The hanging indent is the model's own: a file's value is not kept beside it, so changing or
// clearing it in the model is what the next save writes. Only a file that spells out no hanging
// indent gets that spelling back while the model still has none.
TEST(XMLParser_preserved, hangingIsTheModelsAndNotKeptBesideIt) {
  // Each case reads the stored attribute, sets the model's value and saves. "188.0" set to 0 must
  // disappear, and 12.5 is written as "12.50". "0.0" comes back as spelt only while the model
  // stays at 0; set to 7, the single attribute left is "7.00".
  struct Case {
    const char *stored;
    double changedTo;
    const char16_t *saved; // the Hanging attribute the save writes, or empty for none
  };
  const Case cases[] = {
      {"Hanging=\"188.0\"", 0.0, u""},
      {"Hanging=\"188.0\"", 12.5, u" Hanging=\"12.50\""},
      {"Hanging=\"0.0\"", 0.0, u" Hanging=\"0.0\""},
      {"hanging=\"0.0\"", 7.0, u" Hanging=\"7.00\""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored);
    UDFDocument document = parsed(fileWith(
        QStringLiteral("<paragraph %1><content startOffset=\"0\" length=\"1\" /></paragraph>").arg(QLatin1String(c.stored))));
    ASSERT_EQ(document.blocks.size(), 1u);
    UDFParagraph &paragraph = *document.blocks[0].asParagraph();
    // Only the spelt-out zero leaves something in the preserved attributes. A real value such as
    // 188.0 lives in the model alone, so nothing remains that could contradict a later change.
    EXPECT_EQ(paragraph.preservedAttributes.empty(), QByteArray(c.stored).contains("188"));
    paragraph.hanging = c.changedTo;
    const QString saved = UDFXMLSerializer::serialize(document);
    const qsizetype start = saved.indexOf(u"<paragraph");
    const QString tag = saved.mid(start, saved.indexOf(u'>', start) - start);
    // The search text leaves out the first letter so that "Hanging" and "hanging" are both
    // counted. An old lower-case spelling written beside the new one would make the count 2, and
    // the same attribute twice under two spellings would be ambiguous on the next read.
    EXPECT_EQ(tag.count(QStringLiteral("anging=")), QStringView(c.saved).isEmpty() ? 0 : 1) << tag.toStdString();
    if (!QStringView(c.saved).isEmpty()) {
      EXPECT_TRUE(tag.contains(QStringView(c.saved))) << tag.toStdString();
    }
  }
}

// A numbering style and level set on a paragraph that is not (or not that kind of) list
// item are the file's: the writer states them only for a list, so a save keeps them as they
// were, each once.
TEST(XMLParser_preserved, listAttributesOutsideTheirListAreKept) {
  // The first three rows are no list items of the kind their type names, so the model drops the
  // type and the save has to take it from the preserved attributes. In the last two rows one kind
  // of list is on and the type of the other kind is the leftover, so both sources feed the same
  // tag.
  const struct {
    const char *stored;
    std::vector<const char *> saved; // each in the saved start tag exactly once
  } cases[] = {
      {R"(NumberType="NUMBER_TYPE_ROMAN_BIG_DOT" ListLevel="2")",
       {R"(NumberType="NUMBER_TYPE_ROMAN_BIG_DOT")", R"(ListLevel="2")"}},
      {R"(Numbered="false" NumberType="NUMBER_TYPE_CHAR_SMALL_DOT" ListId="7" ListLevel="0")",
       {R"(NumberType="NUMBER_TYPE_CHAR_SMALL_DOT")", R"(ListId="7")", R"(ListLevel="0")"}},
      {R"(BulletType="BULLET_TYPE_ARROW" ListLevel="1")", {R"(BulletType="BULLET_TYPE_ARROW")", R"(ListLevel="1")"}},
      {R"(Numbered="true" NumberType="NUMBER_TYPE_ROMAN_BIG_DOT" ListLevel="2" BulletType="BULLET_TYPE_ARROW")",
       {R"(Numbered="true")", R"(NumberType="NUMBER_TYPE_ROMAN_BIG_DOT")", R"(ListLevel="2")",
        R"(BulletType="BULLET_TYPE_ARROW")"}},
      {R"(Bulleted="true" BulletType="BULLET_TYPE_DIAMOND" NumberType="NUMBER_TYPE_NUMBER_TRE" ListLevel="3")",
       {R"(Bulleted="true")", R"(BulletType="BULLET_TYPE_DIAMOND")", R"(NumberType="NUMBER_TYPE_NUMBER_TRE")",
        R"(ListLevel="3")"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stored);
    const UDFDocument document = parsed(fileWith(
        QStringLiteral("<paragraph %1><content startOffset=\"0\" length=\"1\" /></paragraph>").arg(QLatin1String(c.stored))));
    const QString saved = UDFXMLSerializer::serialize(document);
    const qsizetype start = saved.indexOf(u"<paragraph");
    const QString tag = saved.mid(start, saved.indexOf(u'>', start) - start);
    for (const char *attribute : c.saved) {
      // The part before the first "=" is the attribute's name, for instance ListLevel out of
      // ListLevel="2".
      const QString name = QString::fromLatin1(attribute).section(u'=', 0, 0);
      // The space in front and the "=" behind make the whole name match, so a longer name that
      // merely contains it is not counted. A count of 2 would mean that the model and the
      // preserved attributes both wrote it, which is not well-formed XML.
      EXPECT_EQ(tag.count(u' ' + name + u'='), 1) << tag.toStdString();
      EXPECT_TRUE(tag.contains(QString::fromLatin1(attribute))) << tag.toStdString();
    }
  }
}

// Defaults the writer leaves out come back as the file spelt them while the model keeps them:
// single line spacing, no space around the paragraph, a style flag off (which a run's style
// would otherwise turn on again), a tab set without a stop (which the court's editor lays out
// otherwise than no tab set). A model that changed them writes its own values.
TEST(XMLParser_preserved, spelledDefaultsComeBackWhileTheModelKeepsThem) {
  const QString styles = QStringLiteral("<styles><style name=\"hvl-default\" family=\"Times New Roman\" size=\"12\" />"
                                        "<style name=\"kalin\" family=\"Times New Roman\" size=\"12\" bold=\"true\" /></styles>");
  // The two paragraphs start with the same spelt-out defaults. The second is changed in the model
  // further down, so the counts can tell values that come back from values that are replaced.
  const QString elements = QStringLiteral(
      "<paragraph LineSpacing=\"0.0\" SpaceAbove=\"0.0\" SpaceBelow=\"1.0\" TabSet=\"\">"
      "<content startOffset=\"0\" length=\"1\" resolver=\"kalin\" bold=\"false\" /></paragraph>"
      "<paragraph LineSpacing=\"0.0\" TabSet=\"\"><content startOffset=\"1\" length=\"1\" /></paragraph>");
  UDFDocument document = parsed(fileWith(elements, QStringLiteral("ab"), styles));
  ASSERT_EQ(document.blocks.size(), 2u);
  EXPECT_FALSE(document.blocks[0].asParagraph()->inlines.front().asText()->bold);
  EXPECT_TRUE(document.blocks[0].asParagraph()->hasEmptyTabSet());
  document.blocks[1].asParagraph()->lineSpacing = 1.5;
  document.blocks[1].asParagraph()->tabSet = {{72.0, 0, 0}};
  // The empty spelling is still among what was read, but as soon as the model has a stop it no
  // longer describes the paragraph.
  EXPECT_FALSE(document.blocks[1].asParagraph()->hasEmptyTabSet());
  const QString saved = UDFXMLSerializer::serialize(document);
  // Both paragraphs were read with "0.0". The second now has 1.5, written as the added part 0.50,
  // so exactly one "0.0" may remain. A count of 2 would mean the old spelling was written beside
  // the new value.
  EXPECT_EQ(saved.count(QStringLiteral("LineSpacing=\"0.0\"")), 1) << saved.toStdString();
  EXPECT_EQ(saved.count(QStringLiteral("LineSpacing=\"0.50\"")), 1) << saved.toStdString();
  EXPECT_EQ(saved.count(QStringLiteral("SpaceAbove=\"0.0\"")), 1) << saved.toStdString();
  // SpaceBelow="1.0" is no default, so the model writes it itself. Counting the bare name catches
  // a second copy in any number format.
  EXPECT_EQ(saved.count(QStringLiteral("SpaceBelow")), 1) << saved.toStdString();
  EXPECT_EQ(saved.count(QStringLiteral("bold=\"false\"")), 1) << saved.toStdString();
  EXPECT_EQ(saved.count(QStringLiteral("TabSet=\"\"")), 1) << saved.toStdString();
  EXPECT_EQ(saved.count(QStringLiteral("TabSet=\"72.0:0:0\"")), 1) << saved.toStdString();
  // Reading the saved text again checks the meaning and not just the spelling: without
  // bold="false" in it, the style "kalin" would make the first run bold.
  const UDFDocument reopened = parsed(saved.toUtf8());
  EXPECT_FALSE(reopened.blocks[0].asParagraph()->inlines.front().asText()->bold);
  EXPECT_TRUE(reopened.blocks[0].asParagraph()->hasEmptyTabSet());
  EXPECT_EQ(reopened.blocks[1].asParagraph()->lineSpacing, 1.5);
}

// A tab, space or field takes the family, size and flags it leaves out from the style it
// names, before the paragraph's, as a run does.
TEST(XMLParser_preserved, tabsSpacesAndFieldsResolveAgainstTheirOwnStyle) {
  const QString styles = QStringLiteral(
      "<styles><style name=\"hvl-default\" family=\"Times New Roman\" size=\"12\" />"
      "<style name=\"kucuk\" family=\"Arial\" size=\"11\" bold=\"true\" foreground=\"-65536\" /></styles>");
  // The paragraph names a style of its own, so a wrong order of lookup shows: Arial and 11 must
  // come from "kucuk", not Times New Roman and 12 from the paragraph. Both fields read the same
  // "x" at offset 2, which is allowed, since ranges may overlap.
  const QString elements = QStringLiteral("<paragraph resolver=\"hvl-default\">"
                                          "<tab startOffset=\"0\" length=\"1\" resolver=\"kucuk\" />"
                                          "<space startOffset=\"1\" length=\"1\" resolver=\"kucuk\" size=\"9\" />"
                                          "<field fieldName=\"ad\" startOffset=\"2\" length=\"1\" resolver=\"kucuk\" />"
                                          "<field fieldName=\"ad\" startOffset=\"2\" length=\"1\" resolver=\"yok\" />"
                                          "</paragraph>");
  const UDFParagraph paragraph = firstParagraph(fileWith(elements, QStringLiteral("\t x\n"), styles));
  ASSERT_EQ(paragraph.inlines.size(), 4u);
  EXPECT_EQ(paragraph.inlines[0].asTab()->family, QStringLiteral("Arial"));
  EXPECT_EQ(paragraph.inlines[0].asTab()->size, 11.0);
  // The element's own size of 9 goes before the 11 of the style it names, which in turn goes
  // before the paragraph's 12.
  EXPECT_EQ(paragraph.inlines[1].asSpace()->size, 9.0);
  const UDFField &styled = *paragraph.inlines[2].asField();
  EXPECT_EQ(styled.size, 11.0);
  EXPECT_TRUE(styled.bold);
  EXPECT_EQ(styled.foreground, (UDFARGBColor{255, 0, 0, 255}));
  // "yok" is not among the styles, so the field falls back to the paragraph's size and stays
  // without bold. An unknown name is no error.
  const UDFField &unstyled = *paragraph.inlines[3].asField();
  EXPECT_EQ(unstyled.size, 12.0);
  EXPECT_FALSE(unstyled.bold);
}
