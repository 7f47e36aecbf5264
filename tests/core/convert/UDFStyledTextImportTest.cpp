// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/html/UDFHTMLStyledTextReader.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

const UDFParagraph &paragraph(const UDFDocument &document, size_t index) { return *document.blocks.at(index).asParagraph(); }

UDFStyledRun styledRun(qsizetype start, qsizetype length) {
  UDFStyledRun run;
  run.start = start;
  run.length = length;
  return run;
}

TEST(StyledTextImport_lines, emptyTextGivesOneBareParagraph) {
  const UDFDocument document = UDFDocumentConverter::documentFromAttributedString(UDFStyledText{});
  ASSERT_EQ(document.blocks.size(), 1u);
  const UDFParagraph &p = paragraph(document, 0);
  EXPECT_FALSE(p.family.has_value());
  EXPECT_FALSE(p.size.has_value());
  EXPECT_TRUE(p.inlines.empty());
}

TEST(StyledTextImport_lines, runsAlignmentColoursAndBlankLines) {
  UDFStyledText styled;
  styled.string = QStringLiteral("Kalın eğik\n\nsol\r\nsağ\u2028son");
  UDFStyledRun first = styledRun(0, 6);
  first.font = UDFStyledFont{QStringLiteral("Liberation Serif"), 14, true, true};
  first.foreground = UDFStyledColor{1.0, 0.5, 0.0};
  UDFStyledParagraphStyle centred;
  centred.alignment = UDFStyledParagraphStyle::Alignment::center;
  centred.spacingAfter = 6;
  first.paragraphStyle = centred;
  UDFStyledRun second = styledRun(6, 4);
  second.underline = 1;
  UDFStyledRun natural = styledRun(12, 3);
  natural.paragraphStyle = UDFStyledParagraphStyle{};
  styled.runs = {first, second, natural};

  const UDFDocument document = UDFDocumentConverter::documentFromAttributedString(styled);
  ASSERT_EQ(document.blocks.size(), 5u);
  const UDFParagraph &top = paragraph(document, 0);
  EXPECT_EQ(top.alignment, UDFAlignment::center);
  EXPECT_DOUBLE_EQ(top.spaceBelow, 6.0);
  ASSERT_EQ(top.inlines.size(), 2u);
  const UDFTextRun &bold = *top.inlines[0].asText();
  EXPECT_EQ(bold.text, QStringLiteral("Kalın "));
  EXPECT_EQ(bold.family, QStringLiteral("Liberation Serif"));
  EXPECT_EQ(bold.size, 14.0);
  EXPECT_TRUE(bold.bold && bold.italic);
  EXPECT_EQ(bold.foreground, (UDFARGBColor{255, 128, 0, 255})) << "0.5 × 255 rounds half away from zero";
  const UDFTextRun &underlined = *top.inlines[1].asText();
  EXPECT_TRUE(underlined.underline);
  EXPECT_EQ(underlined.family, QStringLiteral("Times New Roman"));

  const UDFParagraph &blank = paragraph(document, 1);
  EXPECT_TRUE(blank.inlines.empty());
  EXPECT_EQ(blank.alignment, UDFAlignment::left);
  EXPECT_DOUBLE_EQ(blank.spaceBelow, 4.0);
  EXPECT_EQ(paragraph(document, 2).alignment, UDFAlignment::left) << "natural alignment reads as left";
  EXPECT_EQ(paragraph(document, 3).plainText(), QStringLiteral("sağ\u2028")) << "U+2028 ends a line but stays in it";
  EXPECT_EQ(paragraph(document, 4).plainText(), QStringLiteral("son"));
}

TEST(HTMLImport_reader, formattingSurvives) {
  const QByteArray html =
      "<p align=\"center\"><span style=\"font-family:'Liberation Sans'; font-size:14pt\"><b><i>Başlık</i></b></span></p>"
      "<p>düz <span style=\"color:#ff0000\">kırmızı</span> <u>altı</u> <s>üstü</s></p>"
      "<p><img src=\"file:///etc/passwd\"> <img src=\"http://127.0.0.1:9/x.png\"></p>";
  const UDFDocument document = UDFDocumentConverter::documentFromAttributedString(UDFHTMLStyledTextReader::read(html));
  ASSERT_GE(document.blocks.size(), 2u);
  const UDFParagraph &title = paragraph(document, 0);
  EXPECT_EQ(title.alignment, UDFAlignment::center);
  const UDFTextRun &titleRun = *title.inlines.at(0).asText();
  EXPECT_EQ(titleRun.text, QStringLiteral("Başlık"));
  EXPECT_EQ(titleRun.family, QStringLiteral("Liberation Sans"));
  EXPECT_EQ(titleRun.size, 14.0);
  EXPECT_TRUE(titleRun.bold && titleRun.italic);
  const UDFParagraph &body = paragraph(document, 1);
  EXPECT_EQ(body.plainText(), QStringLiteral("düz kırmızı altı üstü"));
  bool sawRed = false, sawUnderline = false, sawStrike = false;
  for (const UDFInlineNode &node : body.inlines) {
    const UDFTextRun &run = *node.asText();
    sawRed |= run.text == QStringLiteral("kırmızı") && run.foreground == UDFARGBColor{255, 0, 0, 255};
    sawUnderline |= run.text == QStringLiteral("altı") && run.underline;
    sawStrike |= run.text == QStringLiteral("üstü") && run.strikethrough;
  }
  EXPECT_TRUE(sawRed && sawUnderline && sawStrike);
}

// Alignment from CSS, the import's default font, line breaks at the end of a paragraph,
// numbered lists and the paragraphs around a table, as a browser shows them.
TEST(HTMLImport_reader, alignmentDefaultsBreaksListsAndTables) {
  const QByteArray html = "<p style=\"text-align: justify\">iki yana</p><p style='color:red; TEXT-ALIGN:center'>orta</p>"
                          "<div style=\"text-align: right\">sağ</div><p>düz</p><p><br></p><p>a<br></p><p>b<br>c</p>"
                          "<ol><li>bir</li><li>iki</li></ol><p>önce</p><table><tr><td>hücre</td></tr></table><p>sonra</p>";
  const UDFDocument document = UDFDocumentConverter::documentFromAttributedString(UDFHTMLStyledTextReader::read(html));
  QStringList lines;
  for (const UDFBlock &block : document.blocks) {
    lines.append(block.asParagraph()->plainText());
  }
  EXPECT_EQ(lines, (QStringList{u"iki yana"_qs, u"orta"_qs, u"sağ"_qs, u"düz"_qs, QString(), u"a"_qs, u"b"_qs, u"c"_qs,
                                u"1. bir"_qs, u"2. iki"_qs, u"önce"_qs, u"hücre"_qs, u"sonra"_qs}));
  ASSERT_GE(document.blocks.size(), 4u);
  EXPECT_EQ(paragraph(document, 0).alignment, UDFAlignment::justify);
  EXPECT_EQ(paragraph(document, 1).alignment, UDFAlignment::center);
  EXPECT_EQ(paragraph(document, 2).alignment, UDFAlignment::right);
  const UDFTextRun &plain = *paragraph(document, 3).inlines.at(0).asText();
  EXPECT_EQ(plain.family, u"Times New Roman"_qs);
  EXPECT_EQ(plain.size, 12.0);
}

TEST(HTMLImport_reader, libreOfficePage) {
  const QByteArray html = TestPaths::readFile(TestPaths::sourceDir() + "/tests/fixtures/convert/libreoffice-letter.html");
  ASSERT_FALSE(html.isEmpty());
  const UDFDocument document = UDFDocumentConverter::documentFromAttributedString(UDFHTMLStyledTextReader::read(html));
  const QString text = document.plainText();
  for (const char *words :
       {"İSTANBUL ANADOLU 3. ASLİYE HUKUK MAHKEMESİ'NE", "Çağrı Şükrü Öğüt", "2024/123 Esas", "Ümit Işık", "saygılarımızla"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
  }
  const auto paragraphWith = [&](const QString &needle) -> const UDFParagraph * {
    for (const UDFBlock &block : document.blocks) {
      if (block.asParagraph()->plainText().contains(needle)) {
        return block.asParagraph();
      }
    }
    return nullptr;
  };
  const UDFParagraph *heading = paragraphWith(QStringLiteral("İSTANBUL"));
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->alignment, UDFAlignment::center);
  EXPECT_TRUE(heading->inlines.at(0).asText()->bold);
  const UDFParagraph *right = paragraphWith(QStringLiteral("kalın eğik"));
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->alignment, UDFAlignment::right);
  EXPECT_EQ(right->inlines.at(0).asText()->size, 14.0);
  const UDFParagraph *justified = paragraphWith(QStringLiteral("Yasal süre"));
  ASSERT_NE(justified, nullptr);
  EXPECT_EQ(justified->alignment, UDFAlignment::justify);
}

}
