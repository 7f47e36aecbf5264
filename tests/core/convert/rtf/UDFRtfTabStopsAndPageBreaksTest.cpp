// SPDX-License-Identifier: LicenseRef-Proprietary
// Tab stops and page breaks through RTF: a file's stops become the paragraph's tab set and its
// page breaks the document's, and our own RTF of a form gives back every tab set and page break.
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"

#include "tests/core/convert/rtf/UDFRtfTestSupport.h"
#include "tests/support/ImportWarningKinds.h"
#include "tests/support/LibreOfficeOracle.h"
#include "tests/support/LibreOfficeTabsForm.h"
#include "tests/support/SteppingTabLines.h"
#include "tests/support/TabSetText.h"
#include "tests/support/TableBuilders.h"
#include "tests/support/TestPaths.h"

#include <QPdfDocument>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cmath>

using namespace UDFRtfTestSupport;
using ImportWarningKinds::kindsOf;

namespace {

// "P" for each paragraph and "B" for each page break of the body, a table as the paragraphs of
// its cells, which the import reads as paragraphs of their own.
QString blockKinds(const std::vector<UDFBlock> &blocks) {
  QString kinds;
  for (const UDFBlock &block : blocks) {
    if (block.isPageBreak()) {
      kinds += u'B';
    } else if (block.asTable() != nullptr) {
      kinds += QString(qsizetype(linesOf({block}).size()), u'P');
    } else {
      kinds += u'P';
    }
  }
  return kinds;
}

UDFDocument importedOrFail(const QByteArray &rtf) {
  const auto imported = UDFDocumentConverter::importData(rtf, u"rtf"_qs);
  EXPECT_TRUE(imported.ok());
  return imported.ok() ? imported->document : UDFDocument{};
}

// Stops count from the margin in RTF and from the paragraph's left indent in the model, so a
// label column's stop before a hanging indent is where the first line starts; the alignment and
// leader become the editor's codes. A line that starts out past the margin keeps its indents.
TEST(RtfImport_tabStops, becomeTheTabSetCountedFromTheIndent) {
  const struct {
    const char *what;
    QByteArray paragraph;
    std::string tabSet;
    double leftIndent;
    double hanging;
  } cases[] = {
      {"two left stops", R"(\pard\tx2880\tx5760 Ad\tab : Deneme\par)", "144.0:0:0,288.0:0:0", 0.0, 0.0},
      {"alignments and leaders",
       R"(\pard\tqr\tldot\tx1000\tqc\tlhyph\tx2000\tqdec\tlul\tx3000\tlth\tx4000\tleq\tb5000 a\tab b\par)",
       "50.0:1:1,100.0:2:2,150.0:4:3,200.0:0:4,250.0:5:5", 0.0, 0.0},
      {"from the left indent", R"(\pard\li567\tqdec\tx5102 Har\'e7\tab 1.234,50\par)", "226.75:4:0", 28.35, 0.0},
      {"a label column before a hanging indent", R"(\pard\li3760\fi-3760\tx3660 DAVACI\tab : Ay\'fee\par)", "183.0:0:0", 0.0,
       188.0},
      {"a first line out past the margin", R"(\pard\li200\fi-400\tx1000 a\tab b\par)", "40.0:0:0", 10.0, 0.0},
      {"stops without a tab in the text", R"(\pard\tx1440\tx2000 Ba\'fel\'fdk\par)", "72.0:0:0,100.0:0:0", 0.0, 0.0},
      {"none", R"(\pard a\tab b\par)", "", 0.0, 0.0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const UDFDocument document = importedOrFail("{\\rtf1\\ansi\\ansicpg1254 " + c.paragraph + '}');
    ASSERT_EQ(document.blocks.size(), 1u);
    const UDFParagraph &p = *document.blocks[0].asParagraph();
    EXPECT_EQ(TabSetText::of(p), c.tabSet);
    EXPECT_DOUBLE_EQ(p.leftIndent, c.leftIndent);
    EXPECT_DOUBLE_EQ(p.hanging, c.hanging);
    EXPECT_FALSE(p.hasEmptyTabSet());
  }
}

// The text's page breaks stand between the paragraphs of its lines, after the last, or, in a file
// without text, before its one empty paragraph. A section starts a page unless it says it goes on
// in the same page or column; its end is no empty line, and a last section starts nothing.
TEST(RtfImport_pageBreaks, becomeTheDocumentsPageBreaks) {
  const struct {
    const char *what;
    QByteArray rtf;
    QString kinds;
  } cases[] = {
      {"between paragraphs", R"({\rtf1 a\par{\page }b\par})", u"PBP"_qs},
      {"an empty page", R"({\rtf1 a\par\page\page b\par})", u"PBBP"_qs},
      {"at the end", R"({\rtf1 a\par\page})", u"PB"_qs},
      {"and no text", R"({\rtf1\page})", u"BP"_qs},
      {"a section on a new page", R"({\rtf1\sectd\sbknone a\par\sect\sectd\sbkpage b\par})", u"PBP"_qs},
      {"a section that goes on in the page", R"({\rtf1 a\par\sect\sectd\sbknone b\par\sect\sectd\sbkcol c\par})", u"PPP"_qs},
      {"a section ended inside its paragraph", R"({\rtf1 a\sect b\par})", u"PBP"_qs},
      // LibreOffice shows an empty page between them too.
      {"a page break that opens a section", R"({\rtf1 a\par\sect\sectd{\page}b\par})", u"PBBP"_qs},
      {"a section before a paragraph that starts a page", R"({\rtf1 a\par\sect\sectd\pard\pagebb b\par})", u"PBP"_qs},
      {"a last section", R"({\rtf1 a\par\sect})", u"P"_qs},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(blockKinds(importedOrFail(c.rtf).blocks), c.kinds);
  }
}

// LibreOffice's RTF of a form with tab stops (left, centre, right and decimal, with each leader
// LibreOffice writes, one from an indent and one before a hanging indent) and two paragraphs that
// start a page; the import says that the leaders are kept but not drawn. Made from
// libreoffice-tabs-and-breaks.fodt beside it with
// `soffice --headless --convert-to rtf libreoffice-tabs-and-breaks.fodt` (LibreOffice 7.4).
TEST(RtfImport_libreOffice, tabStopsAndPageBreaks) {
  const auto imported = UDFDocumentConverter::importData(
      repositoryFile(u"tests/fixtures/convert/libreoffice-tabs-and-breaks.rtf"_qs), u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  EXPECT_EQ(kindsOf(imported->warnings), std::vector<UDFImportWarning::Kind>{UDFImportWarning::Kind::tabLeadersNotDrawn});
  EXPECT_EQ(blockKinds(imported->document.blocks), u"PPPBPBP"_qs);
  // LibreOffice's RTF gives the centre stop's leader of hyphens as a thick line.
  LibreOfficeTabsForm::expectBlocks(imported->document.blocks, 4);
}

// LibreOffice's RTF of a minute with a part in a section of its own and a paragraph in another
// page style, both in the same page, and a paragraph that starts the next page. Made from
// libreoffice-sections.fodt beside it with `soffice --headless --convert-to rtf
// libreoffice-sections.fodt` (LibreOffice 7.4), whose PDF of that RTF has the same two pages.
TEST(RtfImport_libreOffice, sectionsStartPagesAsTheyDoThere) {
  const auto imported = UDFDocumentConverter::importData(repositoryFile(u"tests/fixtures/convert/libreoffice-sections.rtf"_qs),
                                                         u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  EXPECT_EQ(blockKinds(imported->document.blocks), u"PPPBP"_qs);
  QStringList texts;
  for (const UDFBlock &block : imported->document.blocks) {
    if (!block.isPageBreak()) {
      texts << block.plainText().trimmed();
    }
  }
  EXPECT_EQ(texts.join(u'|').toStdString(), "Tutanak|Ek bölüm aynı sayfada|Başka sayfa biçimi, aynı sayfada|İkinci sayfa");
}

UDFParagraph tabbedParagraph(const QString &text, std::vector<UDFTabStop> tabSet = {}) {
  UDFTextRun run;
  run.text = text;
  UDFParagraph p;
  p.inlines.push_back(UDFInlineNode::text(run));
  p.tabSet = std::move(tabSet);
  return p;
}

// A form in the shapes court files give their tab stops, with a page break between its pages, an
// empty page and a break at its end.
UDFDocument formWithTabStopsAndPageBreaks() {
  UDFParagraph label = tabbedParagraph(u"DAVACI\t: Ayşe Yılmaz, Çankaya"_qs, {{183.0, 0, 0}});
  label.hanging = 188.0;
  UDFParagraph amount = tabbedParagraph(u"Harç\t1.234,50 TL"_qs, {{226.75, 4, 0}});
  amount.leftIndent = 28.35;
  UDFParagraph emptyTabSet = tabbedParagraph(u"Adres\tKızılay"_qs);
  emptyTabSet.preservedAttributes.entries.push_back({u"TabSet"_qs, QString()});
  UDFParagraph cell = tabbedParagraph(u"Tutar\t100,00"_qs, {{120.0, 1, 1}});
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(QString());
  document.blocks = {
      UDFBlock::paragraph(label),
      UDFBlock::paragraph(tabbedParagraph(u"Esas No\t: 2026/12"_qs, {{71.0, 2, 0}})),
      UDFBlock::paragraph(tabbedParagraph(u"Tarih\tİmza"_qs, {{300.0, 1, 1}})),
      UDFBlock::paragraph(amount),
      UDFBlock::paragraph(tabbedParagraph(u"a\tb\tc"_qs, {{200.0, 0, 0}, {100.0, 2, 3}})),
      UDFBlock::paragraph(tabbedParagraph(u"Başlık"_qs, {{150.0, 0, 5}})),
      UDFBlock::paragraph(emptyTabSet),
      UDFBlock::pageBreak(),
      UDFBlock::paragraph(tabbedParagraph(u"İkinci sayfa\tx\ty"_qs, {{100.0, 0, 2}, {250.0, 5, 0}})),
      UDFBlock::table(TableBuilders::tableOf({{TableBuilders::cellOf({UDFBlock::paragraph(cell)})}})),
      UDFBlock::pageBreak(),
      UDFBlock::pageBreak(),
      UDFBlock::paragraph(tabbedParagraph(u"Dördüncü sayfa"_qs)),
      UDFBlock::pageBreak(),
  };
  for (const SteppingTabLines::Line &line : SteppingTabLines::lines()) {
    document.blocks.insert(document.blocks.begin() + 7, UDFBlock::paragraph(line.paragraph));
  }
  return document;
}

QByteArray ourRtf(const UDFDocument &document) {
  const auto rtf = UDFDocumentConverter::exportRTF(document);
  EXPECT_TRUE(rtf.ok());
  return rtf.ok() ? *rtf : QByteArray();
}

// Each line's tab set after our RTF and back is the one it had: the stops our RTF adds so that a
// word processor moves tabs as our print does are left to the print again. A centred or
// right-aligned line's stops, which our print passes over, are not carried.
void expectTabSetsComeBack(const std::vector<UDFBlock> &before, const std::vector<UDFBlock> &after) {
  const std::vector<Line> sent = linesOf(before);
  const std::vector<Line> back = linesOf(after);
  ASSERT_EQ(back.size(), sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(sent[i].text.toStdString());
    ASSERT_EQ(back[i].text.toStdString(), sent[i].text.toStdString());
    const UDFParagraph &p = *sent[i].paragraph;
    const bool passedOver = (p.alignment == UDFAlignment::center || p.alignment == UDFAlignment::right) &&
                            p.plainText().contains(u'\t');
    EXPECT_EQ(TabSetText::of(*back[i].paragraph), passedOver ? std::string() : TabSetText::of(p));
    EXPECT_EQ(back[i].paragraph->hasEmptyTabSet(), p.hasEmptyTabSet());
  }
}

TEST(RtfExport_roundTrip, everyTabSetAndPageBreakOfAFormComesBack) {
  const UDFDocument form = formWithTabStopsAndPageBreaks();
  const auto imported = UDFDocumentConverter::importData(ourRtf(form), u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  EXPECT_EQ(kindsOf(imported->warnings), (std::vector<UDFImportWarning::Kind>{UDFImportWarning::Kind::tabLeadersNotDrawn,
                                                                              UDFImportWarning::Kind::tableFlattened}));
  EXPECT_EQ(blockKinds(imported->document.blocks), blockKinds(form.blocks));
  expectTabSetsComeBack(form.blocks, imported->document.blocks);
}

// The real court files keep every tab set through our RTF, in the body and the header: court
// minutes' 16 label and column stops.
TEST(RtfExport_roundTrip, everyTabSetOfTheRealSamplesComesBack) {
  VELK_NEEDS_SAMPLES();
  int tabSets = 0;
  for (const QString &name : {u"court-minutes.udf"_qs, u"authority-table-image.udf"_qs, u"broken-uncovered-text.udf"_qs,
                              u"cover-letter.udf"_qs, u"fee-letter.udf"_qs}) {
    SCOPED_TRACE(name.toStdString());
    const auto opened = UDFDocumentService::openData(TestPaths::readSample(name));
    ASSERT_TRUE(opened.ok());
    const auto imported = UDFDocumentConverter::importData(ourRtf(*opened), u"rtf"_qs);
    ASSERT_TRUE(imported.ok());
    const UDFDocument &back = imported->document;
    expectTabSetsComeBack(opened->blocks, back.blocks);
    std::vector<UDFBlock> zones = opened->blocks;
    if (opened->header && !opened->header->blocks.empty()) {
      ASSERT_TRUE(back.header);
      expectTabSetsComeBack(opened->header->blocks, back.header->blocks);
      zones.insert(zones.end(), opened->header->blocks.begin(), opened->header->blocks.end());
    }
    const UDFParagraph *counted = nullptr;
    for (const Line &line : linesOf(zones)) {
      tabSets += line.paragraph->tabSet.empty() || line.paragraph == counted ? 0 : 1;
      counted = line.paragraph;
    }
  }
  EXPECT_EQ(tabSets, 16);
}

// The stop words of each paragraph of our RTF, in order: each stop's leader, alignment and position.
std::vector<std::string> stopWordsOfParagraphs(const QByteArray &rtf) {
  static const QRegularExpression properties(uR"(\\pard\\plain[^ ]*)"_qs);
  static const QRegularExpression stopWord(uR"(\\t(?:l[a-z]+|q[a-z]+|x-?\d+|b-?\d+))"_qs);
  std::vector<std::string> paragraphs;
  for (const QRegularExpressionMatch &paragraph : properties.globalMatch(QString::fromLatin1(rtf))) {
    QString words;
    for (const QRegularExpressionMatch &word : stopWord.globalMatch(paragraph.captured())) {
      words += word.captured();
    }
    paragraphs.push_back(words.toStdString());
  }
  return paragraphs;
}

// A word processor keeps one stop at a place, and 64 in a paragraph. Our RTF gives it each place
// once, stops past the line's end at its end, and of the stops at one place the one that our print
// takes: the nearest, the first listed of equals. A code that names nothing is a left stop without
// a leader, as our print lays it out.
TEST(RtfExport_tabStops, eachPlaceOnceAndNoMoreThanAWordProcessorKeeps) {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(QString());
  const double lineWidth = document.pageFormat.contentWidthPt();
  const QString end = QString::number(std::lround(lineWidth * 20.0));
  std::vector<UDFTabStop> many;
  QString firstSixtyFour;
  for (int i = 1; i <= 100; ++i) {
    many.push_back({2.0 * i, 0, 0});
    firstSixtyFour += i <= 64 ? u"\\tx"_qs + QString::number(40 * i) : QString();
  }
  const struct {
    const char *what;
    std::vector<UDFTabStop> tabSet;
    QString words;
  } cases[] = {
      {"past the line's end, the nearest",
       {{lineWidth + 40, 0, 0}, {lineWidth + 10, 1, 0}, {lineWidth + 20, 2, 1}},
       u"\\tqr\\tx"_qs + end},
      {"a centre or decimal stop past the end, as a right one",
       {{lineWidth + 5, 4, 3}, {lineWidth + 90, 2, 0}},
       u"\\tlul\\tqr\\tx"_qs + end},
      {"one place listed twice", {{100.0, 1, 0}, {50.0, 0, 0}, {100.0, 0, 2}}, u"\\tqr\\tx2000\\tx1000"_qs},
      {"two stops within a twip", {{100.02, 1, 0}, {100.0, 2, 0}}, u"\\tqc\\tx2000"_qs},
      {"codes that name nothing", {{100.0, 3, 9}}, u"\\tx2000"_qs},
      {"a bar with a leader", {{100.0, 5, 1}}, u"\\tldot\\tb2000"_qs},
      {"more than a word processor keeps", many, firstSixtyFour},
  };
  document.blocks.clear();
  for (const auto &c : cases) {
    document.blocks.push_back(UDFBlock::paragraph(tabbedParagraph(QString::fromUtf8(c.what), c.tabSet)));
  }
  const std::vector<std::string> written = stopWordsOfParagraphs(ourRtf(document));
  ASSERT_EQ(written.size(), std::size(cases));
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(written[i], cases[i].words.toStdString()) << cases[i].what;
  }
}

// A long agreement whose paragraphs carry the court's editor's tab set of hundreds of stops, one
// every 36 points far past the line's end. Our RTF gives each paragraph the stops its line holds
// and one at its end: the same RTF as that tab set cut at the line's end. Read back, each line has
// those stops, as before.
TEST(RtfExport_tabStops, hundredsOfStopsPastTheLineGiveTheFewItHolds) {
  const double lineWidth = UDFPageFormat{}.contentWidthPt();
  std::vector<UDFTabStop> hundreds;
  std::vector<UDFTabStop> cut;
  for (int i = 1; i <= 400; ++i) {
    hundreds.push_back({36.0 * i, 0, 0});
    if (36.0 * i < lineWidth) {
      cut.push_back(hundreds.back());
    }
  }
  cut.push_back({lineWidth, 0, 0});
  const auto agreement = [](const std::vector<UDFTabStop> &tabSet) {
    UDFDocument document = UDFDocumentConverter::documentFromPlainText(QString());
    document.blocks.clear();
    for (int i = 1; i <= 40; ++i) {
      const QString text = i % 2 ? u"Madde %1\tKiracı\tKiraya veren"_qs.arg(i)
                                 : u"Madde %1: kira bedeli her ayın beşinde peşin ödenir."_qs.arg(i);
      document.blocks.push_back(UDFBlock::paragraph(tabbedParagraph(text, tabSet)));
    }
    return document;
  };
  const QByteArray rtf = ourRtf(agreement(hundreds));
  EXPECT_EQ(rtf, ourRtf(agreement(cut)));
  EXPECT_EQ(rtf.count("\\tx"), qsizetype(40 * cut.size()));
  const auto imported = UDFDocumentConverter::importData(rtf, u"rtf"_qs);
  ASSERT_TRUE(imported.ok());
  ASSERT_EQ(imported->document.blocks.size(), 40u);
  UDFParagraph expected;
  expected.tabSet = cut;
  expected.tabSet.back().position = std::round(lineWidth * 20.0) / 20.0;
  for (const UDFBlock &block : imported->document.blocks) {
    EXPECT_EQ(TabSetText::of(*block.asParagraph()), TabSetText::of(expected)) << block.plainText().toStdString();
  }
}

// LibreOffice, the outside reader, starts a page at each page break of our RTF and leaves a page
// empty between two.
TEST(RtfExport_libreOffice, pageBreaksStartPages) {
  if (!LibreOfficeOracle::enabled()) {
    GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run";
  }
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(u"Bir\nİki\nDört"_qs);
  document.blocks.insert(document.blocks.begin() + 2, {UDFBlock::pageBreak(), UDFBlock::pageBreak()});
  document.blocks.insert(document.blocks.begin() + 1, UDFBlock::pageBreak());
  QTemporaryFile pdf;
  ASSERT_TRUE(pdf.open());
  pdf.write(LibreOfficeOracle::converted(ourRtf(document), u"rtf"_qs, u"pdf"_qs));
  pdf.close();
  QPdfDocument pages;
  ASSERT_EQ(pages.load(pdf.fileName()), QPdfDocument::Error::None);
  const QStringList expected = {u"Bir"_qs, u"İki"_qs, QString(), u"Dört"_qs};
  ASSERT_EQ(pages.pageCount(), expected.size());
  for (int page = 0; page < pages.pageCount(); ++page) {
    EXPECT_EQ(pages.getAllText(page).text().trimmed().toStdString(), expected[page].toStdString()) << page;
  }
}

}
