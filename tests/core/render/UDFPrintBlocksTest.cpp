// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFBlock.h"
#include "core/model/UDFDocument.h"
#include "core/model/UDFStyleDefinition.h"
#include "core/render/UDFHTMLRenderer.h"
#include "core/render/UDFLineEndSpacesScript.h"

#include <gtest/gtest.h>

namespace {

UDFParagraph paragraphWith(std::vector<UDFInlineNode> inlines) {
  UDFParagraph paragraph;
  paragraph.inlines = std::move(inlines);
  return paragraph;
}

}

// The print form writes a field as a plain run in the field's own format, a tab character inside
// a run as a tab box inside the run's own element (so that it takes the run's underline), and
// every stop of the paragraph with its alignment for the print script; list numbers run on from
// block to block.
TEST(UDFPrintBlocks, fieldsTabsStopsAndListNumbers) {
  UDFField field;
  field.name = QStringLiteral("mahkeme");
  field.value = QStringLiteral("ANKARA");
  field.bold = true;
  field.size = 11.0;
  UDFTextRun label;
  label.text = QStringLiteral("KATİP\t:");
  label.bold = true;
  UDFParagraph first = paragraphWith({UDFInlineNode::text(label), UDFInlineNode::field(field)});
  first.tabSet = {UDFTabStop{183.0, 0, 0}, UDFTabStop{-5.0, 0, 0}, UDFTabStop{36.5, 1, 0}};
  UDFParagraph item = paragraphWith({});
  item.numbered = true;
  const std::vector<UDFBlock> blocks = {UDFBlock::paragraph(first), UDFBlock::paragraph(item), UDFBlock::paragraph(item)};

  const QStringList html = UDFHTMLRenderer::renderPrintBlocks(blocks, UDFStyleDefinition::defaultStyles().front());
  ASSERT_EQ(html.size(), 3);
  EXPECT_TRUE(html[0].contains(QStringLiteral("data-udf-tab-set=\"183:0:0,-5:0:0,36.5:1:0\""))) << html[0].toStdString();
  EXPECT_TRUE(html[0].contains(QStringLiteral("font-weight:700\">KATİP<span class=\"udf-tab\">\u2002</span>:</span>")))
      << html[0].toStdString();
  EXPECT_TRUE(html[0].contains(QStringLiteral("font-size:11.00pt;font-weight:700\">ANKARA</span>"))) << html[0].toStdString();
  EXPECT_FALSE(html[0].contains(QStringLiteral("udf-field")));
  EXPECT_FALSE(html[0].contains(QLatin1Char('\t')));
  EXPECT_TRUE(html[1].contains(QStringLiteral(">1. </span>"))) << html[1].toStdString();
  EXPECT_TRUE(html[2].contains(QStringLiteral(">2. </span>"))) << html[2].toStdString();
}

// A field styled 11 points by the style it names, beside runs of an 11-point size of their own
// in a 12-point paragraph, prints at 11 points too, also after the file is saved and opened.
TEST(UDFPrintBlocks, fieldTakesItsSizeFromTheStyleItNames) {
  const QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\">\n"
      "<content><![CDATA[Mahkeme ANKARA\n]]></content>\n<elements resolver=\"hvl-default\">\n"
      "<paragraph resolver=\"hvl-default\"><content startOffset=\"0\" length=\"8\" size=\"11\" />"
      "<field resolver=\"kucuk\" fieldName=\"mahkemeAdi\" fieldType=\"1\" isList=\"false\" startOffset=\"8\" "
      "length=\"6\" /></paragraph>\n</elements>\n<styles>\n"
      "<style name=\"hvl-default\" family=\"Times New Roman\" size=\"12\" />\n"
      "<style name=\"kucuk\" family=\"Times New Roman\" size=\"11\" bold=\"true\" />\n</styles>\n</template>\n";
  auto opened = UDFXMLParser::parse(xml);
  ASSERT_TRUE(opened.ok());
  auto reopened = UDFXMLParser::parse(UDFXMLSerializer::serializeToData(*opened));
  ASSERT_TRUE(reopened.ok());
  for (const UDFDocument *document : {&*opened, &*reopened}) {
    const QStringList html = UDFHTMLRenderer::renderPrintBlocks(document->blocks, document->defaultStyle());
    ASSERT_EQ(html.size(), 1);
    EXPECT_TRUE(html[0].contains(QStringLiteral("font-size:11.00pt;font-weight:700\">ANKARA</span>"))) << html[0].toStdString();
  }
}

// A justified paragraph whose white space runs on from one inline's text into the next is marked
// for the print page script, which gathers such white space at a line's end into one run; white
// space that some other inline parts, and a paragraph that is not justified, are not.
TEST(UDFPrintBlocks, whiteSpaceRunningOnIntoTheNextInlineIsMarkedInJustifiedParagraphs) {
  const auto run = [](const char *text) {
    UDFTextRun run;
    run.text = QString::fromUtf8(text);
    return UDFInlineNode::text(run);
  };
  const auto field = [](const char *value) {
    UDFField field;
    field.name = QStringLiteral("ad");
    field.value = QString::fromUtf8(value);
    return UDFInlineNode::field(field);
  };
  const UDFInlineNode space = UDFInlineNode::space(UDFInlineSpace{});
  const UDFInlineNode tab = UDFInlineNode::tab();
  const struct {
    const char *name;
    bool justified;
    bool marked;
    std::vector<UDFInlineNode> inlines;
  } cases[] = {
      {"a run of spaces after a name that ends in one", true, true, {run("Ahmet "), run("   ")}},
      {"spaces that lead the next run", true, true, {run("Ahmet "), run("  Ankara")}},
      {"a field's value that ends in a space", true, true, {field("Ahmet "), run("  ")}},
      {"a space element", true, true, {run("Ahmet "), space}},
      {"an empty run and an empty field between", true, true, {run("Ahmet "), run(""), field(""), run(" Ankara")}},
      {"a left-aligned paragraph", false, false, {run("Ahmet "), run("   ")}},
      {"no space before the run's spaces", true, false, {run("Ahmet"), run("   ")}},
      {"no space after the run's space", true, false, {run("Ahmet "), run("Ankara")}},
      {"a tab between", true, false, {run("Ahmet "), tab, run(" Ankara")}},
  };
  for (const auto &c : cases) {
    UDFParagraph paragraph = paragraphWith(c.inlines);
    paragraph.alignment = c.justified ? UDFAlignment::justify : UDFAlignment::left;
    const QStringList html = UDFHTMLRenderer::renderPrintBlocks({UDFBlock::paragraph(paragraph)},
                                                                UDFStyleDefinition::defaultStyles().front());
    ASSERT_EQ(html.size(), 1);
    EXPECT_EQ(html[0].contains(QLatin1String(UDFLineEndSpacesScript::kRunOnAttribute)), c.marked) << c.name;
  }
}
