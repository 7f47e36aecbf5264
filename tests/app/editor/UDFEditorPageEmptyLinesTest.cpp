// SPDX-License-Identifier: LicenseRef-Proprietary
// Empty lines of a mediation record on the editor page, in Chromium: each as high as the court's
// editor makes it, by the font of the run that closes it (the empty line's only element), when the
// document opens and after Enter makes new ones; and the text after them where the print puts it.
// The empty line that a line feed ending a run makes, before the paragraph's own, on the page, in
// print, in the standalone HTML page and in our DOCX and RTF as LibreOffice shows them.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFBlock.h"
#include "tests/core/convert/pdf/PdfTestSupport.h"
#include "tests/support/EmptyLinesForm.h"
#include "tests/support/FieldLineForm.h"
#include "tests/support/LibreOfficeOracle.h"
#include "tests/support/ParagraphMarksForm.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WordProcessorFormats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>

#include <cmath>
#include <map>
#include <span>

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

// The record of ParagraphMarksForm, whose first line ends in a bold run over two line feeds
// ("…olmuştur.\n\n": the run's own and the paragraph's), with that run and the mark folded into it
// in `size` points on the paragraph's 12, and `afterLineFeed` typed on the empty line the run's line
// feed makes.
UDFDocument marksWithRunOf(double size, const QString &afterLineFeed = {}) {
  auto parsed = UDFXMLParser::parse(ParagraphMarksForm::contentXML());
  EXPECT_TRUE(parsed.ok());
  UDFDocument document = parsed.ok() ? *parsed : UDFDocument{};
  UDFParagraph *first = document.blocks.empty() ? nullptr : document.blocks.front().asParagraph();
  if (first == nullptr || first->inlines.size() != 3 || !first->inlines[1].asText()->text.endsWith(u'\n')) {
    ADD_FAILURE() << "the record's first line is a run, a bold run that ends in a line feed and its mark";
    return document;
  }
  for (UDFInlineNode &node : std::span(first->inlines).subspan(1)) {
    node.asText()->size = size;
  }
  first->inlines[1].asText()->text += afterLineFeed;
  return document;
}

// Where the first word of each line of the record below the first stands, in points below the
// first line's, as `tops` gives the record's words.
std::map<QString, double> belowTheFirstLine(const std::map<QString, double> &tops) {
  std::map<QString, double> below;
  for (const char *word : {"İŞLEMİ", "Katip", "Hâkim"}) {
    const QString text = QString::fromUtf8(word);
    if (!tops.contains(text) || !tops.contains(QStringLiteral("Dosya"))) {
      ADD_FAILURE() << "no " << word << " or first line";
      return {};
    }
    below[text] = tops.at(text) - tops.at(QStringLiteral("Dosya"));
  }
  return below;
}

std::map<QString, double> wordTopsOfPDF(const QByteArray &pdf) {
  std::map<QString, double> tops;
  for (const PdfTestSupport::Word &word : PdfTestSupport::pdfWords(pdf).words) {
    tops.emplace(word.text, word.box.top());
  }
  return tops;
}

// The record's words as the standalone HTML page of `document` shows them in Chromium, in points.
std::map<QString, double> standaloneWordTops(const UDFDocument &document) {
  QWebEnginePage page;
  QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
  page.setHtml(UDFDocumentConverter::exportHTML(document, QStringLiteral("Belge")));
  EXPECT_TRUE(loaded.wait(30000));
  QString json;
  bool done = false;
  page.runJavaScript(QStringLiteral("(function () {"
                                    "  var out = {}, walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);"
                                    "  for (var n = walker.nextNode(); n; n = walker.nextNode()) {"
                                    "    var word = n.data.split(/\\s/)[0];"
                                    "    if (!word || word in out) continue;"
                                    "    var range = document.createRange();"
                                    "    range.setStart(n, 0); range.setEnd(n, word.length);"
                                    "    out[word] = range.getBoundingClientRect().top * 0.75;"
                                    "  }"
                                    "  return JSON.stringify(out);"
                                    "})()"),
                     [&](const QVariant &result) {
                       json = result.toString();
                       done = true;
                     });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 30000));
  std::map<QString, double> tops;
  const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    tops[it.key()] = it.value().toDouble();
  }
  return tops;
}

void expectLinesAlike(const std::map<QString, double> &shown, const std::map<QString, double> &asText, double tolerance) {
  ASSERT_EQ(shown.size(), asText.size());
  for (const auto &[word, below] : asText) {
    EXPECT_NEAR(shown.at(word), below, tolerance) << word.toStdString();
  }
}

// LibreOffice's PDF of our export of `document`; empty when the export failed.
QByteArray libreOfficePDFOf(const UDFDocument &document, const WordProcessorFormats::Format &format) {
  const QByteArray exported = WordProcessorFormats::exported(document, format);
  return exported.isEmpty()
             ? QByteArray()
             : LibreOfficeOracle::converted(exported, QString::fromLatin1(format.extension), QStringLiteral("pdf"));
}

} // namespace

// A run that ends in a line feed of its own before the paragraph's ("…olmuştur.\n\n", as twelve
// paragraphs of real court files hold it) shows the empty line that line feed makes, as the court's
// editor and word processors show it: the lines after it stand where they stand when a word is typed
// on that line, which is as high as the run's font makes a line (12 and 16 points on a paragraph of
// 12) on the page, in the PDF and in the standalone HTML page.
TEST(EditorPage_emptyLines, aLineFeedThatEndsARunShowsTheEmptyLineItMakes) {
  for (const double size : {12.0, 16.0}) {
    SCOPED_TRACE(size);
    const UDFDocument document = marksWithRunOf(size);
    const UDFDocument typedOn = marksWithRunOf(size, QStringLiteral("x"));
    ASSERT_TRUE(load(typedOn));
    const std::map<QString, double> asText = belowTheFirstLine(pageLines().wordTops);
    ASSERT_TRUE(load(document));
    expectLinesAlike(belowTheFirstLine(pageLines().wordTops), asText, 0.3);

    const auto pdf = UDFDocumentConverter::exportVectorPDF(document, QStringLiteral("Belge"));
    const auto typedOnPDF = UDFDocumentConverter::exportVectorPDF(typedOn, QStringLiteral("Belge"));
    ASSERT_TRUE(pdf.ok() && typedOnPDF.ok());
    expectLinesAlike(belowTheFirstLine(wordTopsOfPDF(*pdf)), belowTheFirstLine(wordTopsOfPDF(*typedOnPDF)), 0.75);
    expectLinesAlike(belowTheFirstLine(wordTopsOfPDF(*pdf)), asText, 0.75);

    expectLinesAlike(belowTheFirstLine(standaloneWordTops(document)), belowTheFirstLine(standaloneWordTops(typedOn)), 0.3);
  }
  // The picture shows the empty line after "…olmuştur." on the page.
  ASSERT_TRUE(load(marksWithRunOf(12.0)));
  wait(200);
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  view().grab().toImage().save(folder + QStringLiteral("/editor-run-empty-line.png"));
}

// Our DOCX and RTF of the record give LibreOffice the run's empty line as well (a line break at the
// run's end, in the run's face as the paragraph's mark is), so that the lines after it stand where
// they stand when a word is typed on it: LibreOffice agrees with the page. (LibreOffice 7.4 sets an
// empty last line in the paragraph's own font whatever the mark's, so the run is in that font here.)
TEST(EditorPage_emptyLines, aRunsEmptyLineInOurDocxAndRtfStandsInLibreOfficeAsOnThePage) {
  if (!LibreOfficeOracle::enabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run";
  }
  for (const WordProcessorFormats::Format &format : WordProcessorFormats::all) {
    SCOPED_TRACE(format.extension);
    const auto lines = [&](const UDFDocument &document) {
      return belowTheFirstLine(wordTopsOfPDF(libreOfficePDFOf(document, format)));
    };
    expectLinesAlike(lines(marksWithRunOf(12.0)), lines(marksWithRunOf(12.0, QStringLiteral("x"))), 0.75);
  }
}

// A heading's line that holds only a field over its line feed (FieldLineForm's unit name, to be
// filled in later) is one line in LibreOffice's PDF of our DOCX and RTF, as in our print: the line
// after it, "İŞ MAHKEMESİ", stands as far below "T.C." as our PDF has it, not a line lower.
TEST(EditorPage_emptyLines, aLineOfOnlyAFieldOverItsLineFeedStandsInLibreOfficeAsInOurPrint) {
  if (!LibreOfficeOracle::enabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run";
  }
  const auto heading = UDFXMLParser::parse(FieldLineForm::contentXML());
  ASSERT_TRUE(heading.ok());
  const auto below = [](const std::map<QString, double> &tops) {
    EXPECT_TRUE(tops.contains(QStringLiteral("T.C.")) && tops.contains(QStringLiteral("İŞ")));
    return tops.contains(QStringLiteral("T.C.")) && tops.contains(QStringLiteral("İŞ"))
               ? tops.at(QStringLiteral("İŞ")) - tops.at(QStringLiteral("T.C."))
               : 0.0;
  };
  const auto printed = UDFDocumentConverter::exportVectorPDF(*heading, QStringLiteral("Belge"));
  ASSERT_TRUE(printed.ok());
  const double inPrint = below(wordTopsOfPDF(*printed));
  for (const WordProcessorFormats::Format &format : WordProcessorFormats::all) {
    SCOPED_TRACE(format.extension);
    EXPECT_NEAR(below(wordTopsOfPDF(libreOfficePDFOf(*heading, format))), inPrint, 1.5);
  }
}

// Typing into that paragraph keeps the run's line feed wherever the caret stands: at the line's
// start, before the line feed, on the empty line it makes. Backspace on the empty line takes the line
// feed out, as the court's editor does. The save is the command line's save of the same edit: the
// paragraph typed into keeps its mark folded into the bold run, and the lines after it are as the
// file had them.
TEST(EditorPage_emptyLines, typingIntoTheParagraphOfARunsEmptyLineKeepsItsLineFeed) {
  const UDFDocument document = marksWithRunOf(12.0);
  const QString line = QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(1)");
  const QString bold = QStringLiteral("tebligat usulüne uygun yapılmış olmuştur.");
  const int lineFeedAt = int(QStringLiteral("Dosya incelendi, ").size() + bold.size());
  const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> typeX = {{Qt::Key_X, Qt::NoModifier}};
  const struct {
    const char *name;
    int caret;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    QString firstRun;
    QString boldRun;
    int lines;
  } cases[] = {
      {"at the line's start", 0, typeX, QStringLiteral("xDosya incelendi, "), bold + u'\n', 2},
      {"before the run's line feed", lineFeedAt, typeX, QStringLiteral("Dosya incelendi, "), bold + QStringLiteral("x\n"), 2},
      {"on the empty line", lineFeedAt + 1, typeX, QStringLiteral("Dosya incelendi, "), bold + QStringLiteral("\nx"), 2},
      {"Backspace on the empty line",
       lineFeedAt + 1,
       {{Qt::Key_Backspace, Qt::NoModifier}},
       QStringLiteral("Dosya incelendi, "),
       bold,
       1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    UDFDocument expected = document;
    UDFParagraph &first = *expected.blocks.front().asParagraph();
    first.inlines[0].asText()->text = c.firstRun;
    first.inlines[1].asText()->text = c.boldRun;

    ASSERT_TRUE(load(document));
    select(line, c.caret);
    pressKeys(c.keys);
    EXPECT_EQ(std::lround(pageLines().heights.front() / 12.0), c.lines) << "lines of single spacing in 12 points";
    EXPECT_EQ(UDFXMLSerializer::serialize(savedByThePage(document)).toStdString(),
              UDFXMLSerializer::serialize(expected).toStdString());
  }
}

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
