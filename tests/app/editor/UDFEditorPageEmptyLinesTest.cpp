// SPDX-License-Identifier: LicenseRef-Proprietary
// Empty lines of a mediation record on the editor page, in Chromium: each as high as the court's
// editor makes it, by the font of the run that closes it (the empty line's only element), when the
// document opens and after Enter makes new ones; and the text after them where the print puts it.
#include "EditorPageSupport.h"

#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFBlock.h"
#include "tests/core/convert/pdf/PdfTestSupport.h"
#include "tests/support/EmptyLinesForm.h"
#include "tests/support/FieldLineForm.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace EditorPageSupport;

// The court's editor sets a line in its font's height: ascent, descent and leading, which for
// Times New Roman (and Liberation Serif, which stands in for it) come to 1.15 of the size.
constexpr double kFontHeight = 1.15;

QString lineSelector(int line) { return QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(%1)").arg(line + 1); }

UDFTextRun &closingRunOf(UDFBlock &block) { return *block.asParagraph()->inlines.back().asText(); }

// The record (EmptyLinesForm: a heading closed in Century751 B 11 bold, an empty line of 11 points,
// an empty line in Century751 B 12, "Taraflar uzlaştı.") with two lines after its empty line of 11
// points: "Ortada", closed by a run of 20 points, and an empty line of 20 points. The paragraphs
// themselves are in 12 points.
UDFDocument recordWithTallLines() {
  auto parsed = UDFXMLParser::parse(EmptyLinesForm::contentXML());
  EXPECT_TRUE(parsed.ok());
  UDFDocument document = parsed.ok() ? *parsed : UDFDocument{};
  if (document.blocks.size() != 4) {
    ADD_FAILURE() << "the record has four lines";
    return document;
  }
  UDFBlock middle = document.blocks[3];
  middle.asParagraph()->alignment = UDFAlignment::left;
  middle.asParagraph()->inlines.front().asText()->text = QStringLiteral("Ortada");
  UDFTextRun closing = closingRunOf(document.blocks[1]);
  closing.size = 20.0;
  middle.asParagraph()->inlines.push_back(UDFInlineNode::text(closing));
  UDFBlock tall = document.blocks[1];
  closingRunOf(tall).size = 20.0;
  document.blocks.insert(document.blocks.begin() + 2, {middle, tall});
  return document;
}

// The height of each line of the body and the top of each line's first word (the word's own box,
// from the first word's), in the page's points whatever the zoom.
struct PageLines {
  std::vector<double> heights;
  std::map<QString, double> wordTops;
};

PageLines pageLines() {
  const QString json = run(QStringLiteral(
                               "(function () {"
                               "  var zone = document.getElementById('udf-body-zone');"
                               "  var scale = zone.getBoundingClientRect().width / zone.offsetWidth;"
                               "  function pt(v) { return v / scale * 0.75; }"
                               "  var out = { heights: [], tops: {} }, first = null;"
                               "  zone.querySelectorAll('p.udf-p').forEach(function (p) {"
                               "    out.heights.push(pt(p.getBoundingClientRect().height));"
                               "    var walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT), n = walker.nextNode();"
                               "    if (!n) return;"
                               "    var range = document.createRange(), word = n.data.split(' ')[0];"
                               "    range.setStart(n, 0); range.setEnd(n, word.length);"
                               "    var top = range.getBoundingClientRect().top;"
                               "    if (first === null) first = top;"
                               "    out.tops[word] = pt(top - first);"
                               "  });"
                               "  return JSON.stringify(out);"
                               "})()"))
                           .toString();
  const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
  PageLines lines;
  for (const QJsonValue &height : object.value(QLatin1String("heights")).toArray()) {
    lines.heights.push_back(height.toDouble());
  }
  const QJsonObject tops = object.value(QLatin1String("tops")).toObject();
  for (auto it = tops.begin(); it != tops.end(); ++it) {
    lines.wordTops[it.key()] = it.value().toDouble();
  }
  return lines;
}

// The top of each of `words` in the printed PDF of `document`, from the first word of the body.
std::map<QString, double> printedWordTops(const UDFDocument &document, const std::map<QString, double> &words) {
  const auto pdf = UDFDocumentConverter::exportVectorPDF(document, QStringLiteral("Belge"));
  EXPECT_TRUE(pdf.ok());
  const PdfTestSupport::Pages pages = PdfTestSupport::pdfWords(pdf.ok() ? *pdf : QByteArray());
  std::map<QString, double> tops;
  if (pages.words.isEmpty()) {
    ADD_FAILURE() << "the PDF shows no word";
    return tops;
  }
  for (const PdfTestSupport::Word &word : pages.words) {
    if (words.contains(word.text) && !tops.contains(word.text)) {
      tops[word.text] = word.box.top() - pages.words.front().box.top();
    }
  }
  return tops;
}

void expectPrintedWhereThePageShowsThem(const PageLines &page, const UDFDocument &document) {
  const std::map<QString, double> printed = printedWordTops(document, page.wordTops);
  ASSERT_EQ(printed.size(), page.wordTops.size());
  for (const auto &[word, top] : page.wordTops) {
    EXPECT_NEAR(printed.at(word), top, 0.75) << word.toStdString();
  }
}

} // namespace

// An empty line is as high as its closing run's font makes a line: 11 points and 20 points in
// paragraphs of 12. A line of text closed by a larger run takes that run into its height, as the
// court's editor sets the line feed on the line. A line made by Enter takes the closing run of the
// line it was split from, in its font alone (not the font of the text before the caret), and the
// save keeps that run and the paragraph's own font; a word typed into it is in the line's font.
TEST(EditorPage_emptyLines, emptyLinesAreAsHighAsTheirClosingRunsFontBeforeAndAfterEnter) {
  const UDFDocument document = recordWithTallLines();
  ASSERT_TRUE(load(document));
  const struct {
    int line;
    double size;
  } opened[] = {{1, 11.0}, {3, 20.0}, {4, 12.0}};
  PageLines page = pageLines();
  ASSERT_EQ(page.heights.size(), 6u);
  for (const auto &each : opened) {
    EXPECT_NEAR(page.heights[std::size_t(each.line)], kFontHeight * each.size, 0.3) << "line " << each.line;
  }
  EXPECT_GE(page.heights[2], 20.0 - 0.1) << "the line closed by a run of 20 points";

  // Enter at the end of the heading, then in the empty line of 20 points (now the fifth).
  select(lineSelector(0), 21);
  pressKeys({{Qt::Key_Return, Qt::NoModifier}});
  select(lineSelector(4), 0);
  pressKeys({{Qt::Key_Return, Qt::NoModifier}});
  page = pageLines();
  ASSERT_EQ(page.heights.size(), 8u);
  const struct {
    int line;
    double size;
  } split[] = {{1, 11.0}, {2, 11.0}, {4, 20.0}, {5, 20.0}, {6, 12.0}};
  for (const auto &each : split) {
    EXPECT_NEAR(page.heights[std::size_t(each.line)], kFontHeight * each.size, 0.3) << "line " << each.line;
  }

  const UDFDocument saved = savedByThePage(document);
  ASSERT_EQ(saved.blocks.size(), 8u);
  const UDFParagraph &made = *saved.blocks[1].asParagraph();
  ASSERT_NE(made.closingRun(), nullptr);
  EXPECT_EQ(*made.closingRun(), *document.blocks[0].asParagraph()->closingRun());
  EXPECT_EQ(made.size, 12.0) << "the paragraph's own font";
  EXPECT_EQ(saved.blocks[4], document.blocks[3]);
  EXPECT_EQ(saved.blocks[5], document.blocks[3]);

  select(lineSelector(1), 0);
  pressKeys({{Qt::Key_E, Qt::NoModifier}, {Qt::Key_K, Qt::NoModifier}});
  const UDFDocument typedInto = savedByThePage(document);
  const UDFParagraph &typed = *typedInto.blocks[1].asParagraph();
  ASSERT_EQ(typed.plainText(), QStringLiteral("ek"));
  const UDFTextRun &word = *typed.inlines.front().asText();
  EXPECT_EQ(word.family, QStringLiteral("Century751 B"));
  EXPECT_EQ(word.size, 11.0);
  EXPECT_NEAR(pageLines().heights[1], kFontHeight * 11.0, 0.3);
}

// The text after the empty lines stands on the page where the PDF prints it, when the record opens
// and after Enter made more empty lines.
TEST(EditorPage_emptyLines, textAfterEmptyLinesStandsWhereThePrintPutsIt) {
  const UDFDocument document = recordWithTallLines();
  ASSERT_TRUE(load(document));
  const PageLines opened = pageLines();
  ASSERT_EQ(opened.wordTops.size(), 3u);
  expectPrintedWhereThePageShowsThem(opened, document);

  select(lineSelector(0), 21);
  pressKeys({{Qt::Key_Return, Qt::NoModifier}});
  select(lineSelector(4), 0);
  pressKeys({{Qt::Key_Return, Qt::NoModifier}});
  const PageLines split = pageLines();
  EXPECT_GT(split.wordTops.at(QStringLiteral("Taraflar")), opened.wordTops.at(QStringLiteral("Taraflar")) + 30.0);
  expectPrintedWhereThePageShowsThem(split, savedByThePage(document));
}

// A heading's line that holds only a field over its line feed (FieldLineForm) comes back from the
// page as the file had it: the page's document saves the pool the file held, and typing on that
// line keeps one line feed for it, the field's.
TEST(EditorPage_emptyLines, aLineOfOnlyAFieldOverItsLineFeedKeepsOneLineFeed) {
  const QByteArray stored = FieldLineForm::contentXML();
  const auto parsed = UDFXMLParser::parse(stored);
  ASSERT_TRUE(parsed.ok());
  const UDFDocument &document = *parsed;
  ASSERT_TRUE(load(document));

  const QByteArray settledSave = UDFXMLSerializer::serializeToData(settled(document));
  EXPECT_EQ(FieldLineForm::pool(settledSave).toStdString(), FieldLineForm::pool(stored).toStdString());

  select(lineSelector(1), 0);
  pressKeys({{Qt::Key_X, Qt::NoModifier}});
  const UDFDocument typed = savedByThePage(document);
  ASSERT_EQ(typed.blocks.size(), 3u);
  const UDFParagraph &unit = *typed.blocks[1].asParagraph();
  ASSERT_FALSE(unit.inlines.empty());
  ASSERT_NE(unit.inlines.back().asField(), nullptr) << "the field still ends its line";
  const QByteArray typedSave = UDFXMLSerializer::serializeToData(typed);
  EXPECT_EQ(FieldLineForm::pool(typedSave).toStdString(), "T.C.\nx\nİŞ MAHKEMESİ\n");
  EXPECT_TRUE(FieldLineForm::elements(typedSave).contains(
      QStringLiteral("<field fieldName=\"birimAdi\" fieldType=\"text\" startOffset=\"6\" length=\"1\"")))
      << FieldLineForm::elements(typedSave).toStdString();
}
