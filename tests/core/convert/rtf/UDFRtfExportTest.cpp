// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/rtf/UDFRtfReader.h"

#include "tests/core/convert/rtf/UDFRtfTestSupport.h"

#include <gtest/gtest.h>

using namespace UDFRtfTestSupport;

namespace {

UDFDocument styledDocument() {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(u"Başlık\nİkinci satır"_qs);
  UDFParagraph &first = std::get<UDFParagraph>(document.blocks.at(0).value);
  first.alignment = UDFAlignment::center;
  UDFTextRun run;
  run.text = u" kalın"_qs;
  run.family = u"Arial"_qs;
  run.size = 14;
  run.bold = true;
  run.foreground = UDFARGBColor{192, 0, 0, 255};
  first.inlines.push_back(UDFInlineNode::text(run));
  return document;
}

TEST(RtfExport_document, carriesTextFormattingAndTheTitle) {
  const auto rtf = UDFDocumentConverter::exportRTF(styledDocument());
  ASSERT_TRUE(rtf.ok()) << rtf.error().describe().toStdString();
  EXPECT_TRUE(rtf->contains("{\\info{\\title UYAP Belgesi}}"));
  const auto styled = UDFRtfReader::read(*rtf);
  ASSERT_TRUE(styled.ok());
  EXPECT_TRUE(styled->string.contains(u"Başlık kalın\nİkinci satır"_qs)) << styled->string.toStdString();
  const UDFStyledRun bold = runAt(*styled, u"kalın"_qs);
  EXPECT_TRUE(bold.font->bold);
  EXPECT_EQ(bold.font->family, u"Arial"_qs);
  EXPECT_DOUBLE_EQ(bold.font->pointSize, 14);
  EXPECT_EQ(bold.foreground, rgb(192, 0, 0));
  EXPECT_EQ(bold.paragraphStyle->alignment, UDFStyledParagraphStyle::Alignment::center);
}

TEST(RtfExport_document, loneSurrogateFailsTheEncoding) {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(QString(QChar(0xD800)));
  const auto rtf = UDFDocumentConverter::exportRTF(document);
  ASSERT_FALSE(rtf.ok());
  EXPECT_EQ(rtf.error().describe(), u"Belge dışa aktarılamadı: HTML UTF-8 kodlaması başarısız."_qs);
}

TEST(RtfImport_converter, importsRtfBytesAndPassesReaderFailuresOn) {
  const auto document = UDFDocumentConverter::importData(
      repositoryFile(u"tests/fixtures/convert/libreoffice-letter.rtf"_qs), u"RTF"_qs);
  ASSERT_TRUE(document.ok());
  EXPECT_TRUE(document->plainText().startsWith(u"İSTANBUL ANADOLU 3. ASLİYE HUKUK MAHKEMESİ'NE\n"_qs));

  const auto refused = UDFDocumentConverter::importData("not rtf", u"rtf"_qs);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().describe(), u"RTF belgesi okunamadı: dosya bir RTF belgesi değil."_qs);
}

}
