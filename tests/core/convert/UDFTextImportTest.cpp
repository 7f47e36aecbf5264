// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFTextDecoding.h"
#include "core/format/UDFXMLSerializer.h"
#include "tests/support/TestPaths.h"

#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

// Only for documents made of paragraphs alone: asParagraph() gives null for other blocks, and it
// is dereferenced unchecked.
QStringList paragraphTexts(const UDFDocument &document) {
  QStringList texts;
  for (const UDFBlock &block : document.blocks) {
    texts << block.asParagraph()->plainText();
  }
  return texts;
}

TEST(TextDecoding_decode, fallsBackThroughTurkishToLatin1) {
  // These bytes would also decode in a single-byte code page, as wrong letters, so UTF-8 has to be
  // tried first.
  const QByteArray utf8 = QStringLiteral("Çağrı İşık").toUtf8();
  EXPECT_EQ(UDFTextDecoding::utf8ElseWindows1254ElseLatin1(utf8), QStringLiteral("Çağrı İşık"));
  // "Işık ğüş" in code page 1254: not valid UTF-8.
  const QByteArray turkish("I\xFE\xFDk \xF0\xFC\xFE");
  EXPECT_EQ(UDFTextDecoding::utf8ElseWindows1254ElseLatin1(turkish), QStringLiteral("Işık ğüş"));
  // 0x81 is undefined in 1254, so the Latin-1 reading wins.
  const QByteArray undefined("a\x81\xFE");
  // One undefined byte moves the whole text to Latin-1, not just itself: 0xFE reads as þ here,
  // where code page 1254 has ş.
  EXPECT_EQ(UDFTextDecoding::utf8ElseWindows1254ElseLatin1(undefined), QString::fromLatin1(undefined));
  // The byte order mark is dropped; kept, it would stand as an invisible first character of the
  // text.
  EXPECT_EQ(UDFTextDecoding::utf8ElseWindows1254ElseLatin1(QByteArray("\xEF\xBB\xBFmetin")), QStringLiteral("metin"));
}

TEST(TextDecoding_decode, libreOfficeTurkishCodePageFile) {
  const QByteArray bytes = TestPaths::readFile(TestPaths::sourceDir() + "/tests/fixtures/convert/libreoffice-letter-cp1254.txt");
  ASSERT_FALSE(bytes.isEmpty());
  // The first letter already tells the code pages apart: 0xDD is İ in 1254 and Ý in Latin-1.
  EXPECT_TRUE(UDFTextDecoding::utf8ElseWindows1254ElseLatin1(bytes).startsWith(QStringLiteral("İSTANBUL ANADOLU 3. ASLİYE")));
}

// CR LF, a lone CR and a lone LF each end one line. A line end at the very end opens one more,
// empty paragraph, and empty text still gives one. Markdown signs and tabs stay in the text.
TEST(PlainTextImport_lines, table) {
  const struct {
    QString text;
    QStringList paragraphs;
  } cases[] = {{QStringLiteral("a\r\nb\rc"), {"a", "b", "c"}},
               {QStringLiteral("a\n"), {"a", ""}},
               {QString(), {""}},
               {QStringLiteral("# Başlık\n\tsekme"), {"# Başlık", "\tsekme"}}};
  for (const auto &c : cases) {
    EXPECT_EQ(paragraphTexts(UDFDocumentConverter::documentFromPlainText(c.text)), c.paragraphs) << c.text.toStdString();
  }
}

TEST(PlainTextImport_document, importedDefaults) {
  const UDFDocument document = UDFDocumentConverter::documentFromPlainText(QStringLiteral("x\n"));
  EXPECT_EQ(document.formatID, QStringLiteral("1.8"));
  EXPECT_EQ(document.pageFormat, UDFPageFormat{});
  EXPECT_EQ(document.styles, UDFStyleDefinition::defaultStyles());
  EXPECT_EQ(document.elementsResolver, QStringLiteral("hvl-default"));
  // The stored XML has to match the model, so a default changed in one but not the other shows up
  // here.
  EXPECT_EQ(document.rawContentXML, UDFXMLSerializer::serialize(document));
  EXPECT_FALSE(document.rawContentXMLData.has_value());
  // The text "x\n" gives two paragraphs; index 1 is the empty one after the line end.
  const UDFParagraph &empty = *document.blocks.at(1).asParagraph();
  ASSERT_EQ(empty.inlines.size(), 1u) << "an empty line keeps its one empty run";
  const UDFTextRun &run = *empty.inlines[0].asText();
  EXPECT_EQ(run.family, QStringLiteral("Times New Roman"));
  EXPECT_EQ(run.size, 12.0);
  EXPECT_DOUBLE_EQ(empty.lineSpacing, 1.15);
  EXPECT_DOUBLE_EQ(empty.spaceBelow, 4.0);
  EXPECT_EQ(empty.family, QStringLiteral("Times New Roman"));
}

TEST(ConverterDispatch_importFile, byExtension) {
  VELK_NEEDS_SAMPLES();
  QTemporaryDir dir;
  // The file object is destroyed on return, which closes and flushes it before the import opens
  // the path. A lambda that returns a value cannot use ASSERT, hence the EXPECT.
  const auto write = [&dir](const QString &name, const QByteArray &bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return dir.filePath(name);
  };
  // Capitals in the extension test that its case does not matter. The tags stay in the text here,
  // while the same markup under .HTM below comes back without them.
  const auto markdown = UDFDocumentConverter::importFile(write(QStringLiteral("notes.MD"), "# <b>Başlık</b>"));
  ASSERT_TRUE(markdown.ok());
  EXPECT_EQ(paragraphTexts(markdown->document), QStringList{"# <b>Başlık</b>"}) << "Markdown is read as plain text";
  const auto html = UDFDocumentConverter::importFile(write(QStringLiteral("page.HTM"), "<p><b>Başlık</b></p>"));
  ASSERT_TRUE(html.ok());
  EXPECT_EQ(paragraphTexts(html->document), QStringList{"Başlık"});

  const auto udf = UDFDocumentConverter::importFile(TestPaths::sample(QStringLiteral("cover-letter.udf")));
  ASSERT_TRUE(udf.ok()) << udf.error().describe().toStdString();
  EXPECT_FALSE(udf->document.blocks.empty());
  const auto plain = UDFDocumentConverter::importFile(write(QStringLiteral("not-zip.udf"), "düz metin"));
  ASSERT_FALSE(plain.ok()) << "a .udf that is plain text is refused by the UDF reader";
  // Not a ZIP, so it is read as bare content.xml: the XML parser's error is kept.
  ASSERT_TRUE(std::holds_alternative<UDFXMLParserError>(plain.error().cause)) << plain.error().describe().toStdString();
  // The outer error passes on its cause's wording unchanged. The check above must come first,
  // because std::get throws when the variant holds another type.
  EXPECT_EQ(plain.error().describe(), std::get<UDFXMLParserError>(plain.error().cause).describe());

  // Both files are really written, since a missing one would fail on reading before its extension
  // counted. "README" has no dot, so the error carries an empty extension.
  for (const QString &name : {QStringLiteral("scan.tif"), QStringLiteral("README")}) {
    const auto result = UDFDocumentConverter::importFile(write(name, "x"));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), UDFConversionError::unsupportedInputFormat(name.contains('.') ? QStringLiteral("tif") : QString()));
  }
  // Nothing writes this file, so the read itself fails.
  const auto missing = UDFDocumentConverter::importFile(dir.filePath(QStringLiteral("yok.pdf")));
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().code, UDFConversionError::Code::unsupportedInputFormat)
      << "a read failure comes before the extension is looked at";
  ASSERT_TRUE(std::holds_alternative<UDFFileReadFailure>(missing.error().cause));
  EXPECT_EQ(missing.error().describe(), std::get<UDFFileReadFailure>(missing.error().cause).description);
  // The expected wording is asked of Qt for ENOENT, as the system's message differs between
  // platforms and languages.
  EXPECT_EQ(missing.error().describe(), qt_error_string(ENOENT));
}

}
