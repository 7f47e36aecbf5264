// SPDX-License-Identifier: LicenseRef-Proprietary
// Court-file layouts as our PDF prints them and, with VELKUDF_LIBREOFFICE_TESTS=1, as LibreOffice
// prints our DOCX and RTF of the same document: stops of every alignment, stops past the text
// area, a receipt's label lines whose tab set holds no stop, lines whose tabs find no stop of
// their own, hanging label columns, first lines set in or out beside the other lines
// (IndentShapes), justified lines before a line break, narrow table columns, underlines through
// tabs, line spacing and empty lines sized by the runs that close them.
#include "core/convert/UDFDocumentConverter.h"
#include "tests/core/convert/pdf/PdfTestSupport.h"
#include "tests/support/IndentShapes.h"
#include "tests/support/LibreOfficeOracle.h"
#include "tests/support/ReceiptForm.h"
#include "tests/support/SteppingTabLines.h"
#include "tests/support/TableBuilders.h"
#include "tests/support/WordProcessorFormats.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>

using namespace PdfTestSupport;

namespace {

constexpr double kShapesLeftMargin = 70.0;

// Lines whose right, centre or decimal stop stands past the text area's right edge, and the word
// that ends each; in the last, left stops every 36 points after it, hundreds of them as long
// agreements carry them, listed before and after it.
struct PastTheEdge {
  const char *last;
  double past;
  qint64 alignment;
  int leftStopsAfter;
};
constexpr PastTheEdge kPastTheEdge[] = {
    {"SAĞKENARDA", 40.0, 1, 0}, {"ORTAKENARDA", 60.0, 2, 0}, {"9876,50", 25.0, 4, 0}, {"ÇOKDURAKTA", 10.0, 1, 300}};

// Paragraphs of two lines each (a line break between them), single, 1.15 and 1.5 spaced.
struct SpacedLines {
  const char *tag;
  double lineSpacing;
};
constexpr SpacedLines kSpacedLines[] = {{"Tek", 1.0}, {"Yüzde", 1.15}, {"Buçuk", 1.5}};

// Empty lines of 11 and 20 points in paragraphs of 12, as a mediation record has them: each the
// only run of its paragraph, the run that closes it. A line of text stands before, between and
// after them.
constexpr double kEmptyLineSizes[] = {11.0, 20.0};
const char *const kAroundEmptyLines[] = {"BoşlukÖncesi", "BoşlukArası", "BoşlukSonrası"};

UDFInlineNode shapeRun(const QString &text, bool bold = false, bool underline = false) {
  UDFTextRun r;
  r.text = text;
  r.bold = bold;
  r.underline = underline;
  return UDFInlineNode::text(r);
}

UDFParagraph shapeParagraph(std::vector<UDFInlineNode> inlines, std::vector<UDFTabStop> stops = {}) {
  UDFParagraph paragraph;
  paragraph.inlines = std::move(inlines);
  paragraph.tabSet = std::move(stops);
  return paragraph;
}

UDFBlock shapeCell(const QString &text) { return UDFBlock::paragraph(shapeParagraph({shapeRun(text)})); }

// One document with every shape, each paragraph's words unique to it.
UDFDocument courtShapes() {
  UDFDocument document;
  document.pageFormat.leftMargin = kShapesLeftMargin;
  const auto add = [&](UDFParagraph p) { document.blocks.push_back(UDFBlock::paragraph(std::move(p))); };
  add(shapeParagraph({shapeRun(QStringLiteral("Solda")), UDFInlineNode::tab(), shapeRun(QStringLiteral("SAĞDABİTER"))},
                     {{400.0, 1, 0}}));
  add(shapeParagraph({UDFInlineNode::tab(), shapeRun(QStringLiteral("ORTALANAN"), true)}, {{200.0, 2, 0}}));
  add(shapeParagraph({shapeRun(QStringLiteral("Harç")), UDFInlineNode::tab(), shapeRun(QStringLiteral("12,50"))},
                     {{300.0, 4, 0}}));
  const double textWidth = document.pageFormat.contentWidthPt();
  for (const PastTheEdge &line : kPastTheEdge) {
    std::vector<UDFTabStop> stops;
    for (int i = 1; i <= line.leftStopsAfter; ++i) {
      stops.push_back({textWidth + line.past + 36.0 * i, 0, 0});
    }
    stops.insert(stops.begin() + line.leftStopsAfter / 2, {textWidth + line.past, line.alignment, 0});
    add(shapeParagraph({shapeRun(QStringLiteral("Kenar")), UDFInlineNode::tab(), shapeRun(QString::fromUtf8(line.last))},
                       std::move(stops)));
  }
  // The receipt's lines after its title.
  const std::optional<UDFDocument> receipt = ReceiptForm::opened();
  if (receipt) {
    document.blocks.insert(document.blocks.end(), receipt->blocks.begin() + 1, receipt->blocks.end());
  }
  for (const SteppingTabLines::Line &line : SteppingTabLines::lines()) {
    add(line.paragraph);
  }
  add(shapeParagraph({shapeRun(QStringLiteral("Masraf")), UDFInlineNode::tab(), shapeRun(QStringLiteral("1234,50"))},
                     {{300.0, 4, 0}}));
  UDFParagraph label = shapeParagraph(
      {shapeRun(QStringLiteral("DAVACI\t: "), true),
       shapeRun(QStringLiteral("Birinci Ayşe Yılmaz, Çankaya Mahallesi Atatürk Bulvarı No 123 Daire 4 Çankaya Ankara "
                               "Türkiye Cumhuriyeti adresinde oturan davacı kişi kuzeyde"))},
      {{183.0, 0, 0}});
  label.hanging = 188.0;
  add(label);
  UDFParagraph justified = shapeParagraph(
      {shapeRun(QStringLiteral("Kısa ilkSatır\nikinci satır uzun bir metin olarak devam eder ve birkaç satıra yayılır, "
                               "böylece iki yana yaslı paragrafın son satırı dışındaki satırları genişler ve biter."))});
  justified.alignment = UDFAlignment::justify;
  add(justified);
  add(shapeParagraph({shapeRun(QStringLiteral("DAVALI\t\t:"), true, true), shapeRun(QStringLiteral(" Değer"))}));
  // A tab element that is bold and underlined itself, as the court's editor writes it.
  UDFInlineTab linedTab;
  linedTab.preservedAttributes.entries = {{QStringLiteral("bold"), QStringLiteral("true")},
                                          {QStringLiteral("underline"), QStringLiteral("true")}};
  add(shapeParagraph({shapeRun(QStringLiteral("VEKİLİ"), true), UDFInlineNode::tab(linedTab), shapeRun(QStringLiteral(":"), true),
                      shapeRun(QStringLiteral(" Avukat"))},
                     {{150.0, 0, 0}}));
  // A line between it and the table: the table's top border right under "VEKİLİ" would pass for
  // its underline.
  add(shapeParagraph({}));
  UDFTable table = TableBuilders::tableOf({{TableBuilders::cellOf({shapeCell(QStringLiteral("harcMasrafTip"))}),
                                            TableBuilders::cellOf({shapeCell(QStringLiteral("Tutar"))}),
                                            TableBuilders::cellOf({shapeCell(QStringLiteral("Açıklama"))})}});
  table.columnCount = 3;
  table.columnSpans = {40.0, 40.0, 40.0};
  document.blocks.push_back(UDFBlock::table(table));
  for (const SpacedLines &lines : kSpacedLines) {
    const QString tag = QString::fromUtf8(lines.tag);
    UDFParagraph spaced = shapeParagraph({shapeRun(tag + QStringLiteral("Üst\n") + tag + QStringLiteral("Alt"))});
    spaced.lineSpacing = lines.lineSpacing;
    add(spaced);
  }
  for (std::size_t i = 0; i < std::size(kAroundEmptyLines); ++i) {
    add(shapeParagraph({shapeRun(QString::fromUtf8(kAroundEmptyLines[i]))}));
    if (i < std::size(kEmptyLineSizes)) {
      UDFTextRun closing;
      closing.size = kEmptyLineSizes[i];
      add(shapeParagraph({UDFInlineNode::text(closing)}));
    }
  }
  // The indent shapes on a page of their own, whose every line holds their words alone.
  document.blocks.push_back(UDFBlock::pageBreak());
  const std::vector<UDFBlock> indents = IndentShapes::blocks();
  document.blocks.insert(document.blocks.end(), indents.begin(), indents.end());
  return document;
}

struct PrintedShapes {
  QString what;
  QByteArray pdf;
  Pages pages;
};

PrintedShapes printed(QString what, QByteArray pdf) {
  Pages pages = pdfWords(pdf);
  return {std::move(what), std::move(pdf), std::move(pages)};
}

// Our PDF of the shapes.
const PrintedShapes &ourPrint() {
  static const PrintedShapes print = [] {
    const auto ours = UDFDocumentConverter::exportVectorPDF(courtShapes(), QStringLiteral("Belge"));
    EXPECT_TRUE(ours.ok());
    return printed(QStringLiteral("ours"), ours.ok() ? *ours : QByteArray());
  }();
  return print;
}

// LibreOffice's PDFs of our DOCX and RTF of the shapes, converted in one run.
const std::vector<PrintedShapes> &libreOfficePrints() {
  static const std::vector<PrintedShapes> all = [] {
    std::vector<PrintedShapes> out;
    const UDFDocument document = courtShapes();
    QTemporaryDir folder;
    QStringList paths;
    for (const WordProcessorFormats::Format &format : WordProcessorFormats::all) {
      QFile file(folder.filePath(QStringLiteral("shapes-%1.%1").arg(QLatin1String(format.extension))));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(WordProcessorFormats::exported(document, format));
      paths << file.fileName();
    }
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
                  QStringList{QStringLiteral("-env:UserInstallation=file://") + folder.path() + QStringLiteral("/profile"),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                              QStringLiteral("--outdir"), folder.path()} +
                      paths);
    EXPECT_TRUE(soffice.waitForFinished(600000));
    for (const WordProcessorFormats::Format &format : WordProcessorFormats::all) {
      QFile pdf(folder.filePath(QStringLiteral("shapes-%1.pdf").arg(QLatin1String(format.extension))));
      EXPECT_TRUE(pdf.open(QIODevice::ReadOnly)) << format.extension;
      out.push_back(printed(QStringLiteral("LibreOffice from ") + QLatin1String(format.extension), pdf.readAll()));
    }
    return out;
  }();
  return all;
}

enum class Printer { ours, libreOffice };

void PrintTo(Printer printer, std::ostream *out) { *out << (printer == Printer::ours ? "our PDF" : "LibreOffice"); }

// A layout as one printer prints it: our PDF, or LibreOffice's of our DOCX and RTF. LibreOffice is
// slow to start and opt-in; without it its half of each layout reports itself skipped, under a
// name that says LibreOffice, rather than passing on our print alone.
class CourtLayoutPrints : public testing::TestWithParam<Printer> {
protected:
  void SetUp() override {
    if (GetParam() == Printer::libreOffice && !LibreOfficeOracle::enabled()) {
      GTEST_SKIP() << "set VELKUDF_LIBREOFFICE_TESTS=1 to run LibreOffice";
    }
  }

  static std::vector<PrintedShapes> prints() {
    return GetParam() == Printer::ours ? std::vector<PrintedShapes>{ourPrint()} : libreOfficePrints();
  }
};

INSTANTIATE_TEST_SUITE_P(CourtLayout, CourtLayoutPrints, testing::Values(Printer::ours, Printer::libreOffice),
                         [](const testing::TestParamInfo<Printer> &info) {
                           return info.param == Printer::ours ? std::string("OurPDF")
                                                              : std::string("LibreOfficeFromOurDocxAndRtf");
                         });

const Word *findWord(const Pages &pages, const QString &text) {
  for (const Word &word : pages.words) {
    if (word.text == text) {
      return &word;
    }
  }
  return nullptr;
}

// The left edge of the text, found as the word "Solda" (printed at the margin).
double textLeftOf(const Pages &pages) {
  const Word *word = findWord(pages, QStringLiteral("Solda"));
  return word ? word->box.left() : kShapesLeftMargin;
}

} // namespace

// A right stop ends the text after the tab at the stop, a centre stop centres it there.
TEST_P(CourtLayoutPrints, rightAndCentreStops) {
  for (const PrintedShapes &each : prints()) {
    SCOPED_TRACE(each.what.toStdString());
    const double margin = textLeftOf(each.pages);
    const Word *right = findWord(each.pages, QStringLiteral("SAĞDABİTER"));
    const Word *centred = findWord(each.pages, QStringLiteral("ORTALANAN"));
    ASSERT_TRUE(right && centred);
    EXPECT_NEAR(right->box.right() - margin, 400.0, 2.0);
    EXPECT_NEAR(centred->box.center().x() - margin, 200.0, 2.0);
  }
}

// Text after a right, centre or decimal stop past the text area ends at the margin, on the tab's
// line, however far past the stop stands.
TEST_P(CourtLayoutPrints, stopsPastTheTextAreaEndTheTextAtTheMargin) {
  for (const PrintedShapes &each : prints()) {
    SCOPED_TRACE(each.what.toStdString());
    const double margin = textLeftOf(each.pages);
    const double textWidth = courtShapes().pageFormat.contentWidthPt();
    for (const PastTheEdge &line : kPastTheEdge) {
      SCOPED_TRACE(line.last);
      const Word *last = findWord(each.pages, QString::fromUtf8(line.last));
      ASSERT_NE(last, nullptr);
      EXPECT_NEAR(last->box.right() - margin, textWidth, 1.0);
    }
  }
}

// The receipt's values stand beside their labels, each tab five points on from where it stands;
// LibreOffice, given a stop every five points for want of such a tab, puts each within one step
// of that.
TEST_P(CourtLayoutPrints, receiptValuesStandBesideTheirLabels) {
  for (const PrintedShapes &each : prints()) {
    SCOPED_TRACE(each.what.toStdString());
    const double step = each.what == QLatin1String("ours") ? 0.5 : 5.0;
    const double margin = textLeftOf(each.pages);
    for (const ReceiptForm::Line &line : ReceiptForm::lines()) {
      SCOPED_TRACE(line.value.toStdString());
      if (line.label.isEmpty()) {
        const Word *signature = findWord(each.pages, line.value);
        ASSERT_NE(signature, nullptr);
        EXPECT_NEAR(signature->box.left() - margin, 5.0 * line.tabs, step);
        continue;
      }
      const Word *label = findWord(each.pages, line.label.split(QLatin1Char(' ')).last());
      ASSERT_NE(label, nullptr);
      const Word *colon = nullptr;
      for (const Word &word : each.pages.words) {
        if (word.text == QLatin1String(":") && word.page == label->page && std::abs(word.box.top() - label->box.top()) < 2.0 &&
            word.box.left() > label->box.right()) {
          colon = &word;
        }
      }
      ASSERT_NE(colon, nullptr) << "the value beside its label";
      EXPECT_NEAR(colon->box.left() - label->box.right(), 5.0 * line.tabs, step);
    }
  }
}

// Tabs that find no stop of their own stand where our print puts them: each moves its step on
// from the word before it, or the word after them starts at the default stop. LibreOffice, given
// a stop every step for want of such a tab, puts the word after them within a step of where we
// do, and at the default stop where we do.
TEST_P(CourtLayoutPrints, tabsWithoutAStopOfTheirOwn) {
  const Pages &ours = ourPrint().pages;
  const double ourMargin = textLeftOf(ours);
  for (const PrintedShapes &each : prints()) {
    SCOPED_TRACE(each.what.toStdString());
    const double margin = textLeftOf(each.pages);
    for (const SteppingTabLines::Line &line : SteppingTabLines::lines()) {
      SCOPED_TRACE(line.what);
      const Word *after = findWord(each.pages, line.after);
      const Word *ourAfter = findWord(ours, line.after);
      ASSERT_TRUE(after && ourAfter);
      if (each.what != QLatin1String("ours")) {
        EXPECT_NEAR(after->box.left() - margin, ourAfter->box.left() - ourMargin, line.step > 0.0 ? line.step : 1.5);
      } else if (line.step == 0.0) {
        EXPECT_NEAR(after->box.left() - margin, line.lastTabEnd, 1.0);
      } else if (!line.before.isEmpty()) {
        const Word *before = findWord(ours, line.before);
        ASSERT_NE(before, nullptr);
        EXPECT_NEAR(after->box.left() - before->box.right(), line.step * line.tabs, 1.0);
      }
    }
  }
}

// Stops hold on pages that stand among pages without tabs (which the engine lays out only for
// paper): a tab on the second page, and one in the tail of a paragraph that the third page takes
// over from the second.
TEST(CourtLayout, stopsHoldAmongPagesWithoutTabs) {
  UDFDocument document;
  document.pageFormat.leftMargin = kShapesLeftMargin;
  const auto tabbed = [](const QString &before, const QString &after) {
    return shapeParagraph({shapeRun(before), UDFInlineNode::tab(), shapeRun(after)}, {{400.0, 1, 0}});
  };
  const auto prose = [&](int lines) {
    for (int line = 0; line < lines; ++line) {
      document.blocks.push_back(UDFBlock::paragraph(shapeParagraph({shapeRun(QStringLiteral("Düz satır"))})));
    }
  };
  prose(20);
  document.blocks.push_back(UDFBlock::pageBreak());
  prose(10);
  document.blocks.push_back(UDFBlock::paragraph(tabbed(QStringLiteral("Solda"), QStringLiteral("SAĞDABİTER"))));
  prose(36);
  QString longText;
  for (int line = 0; line < 12; ++line) {
    longText += QStringLiteral("satır%1\n").arg(line);
  }
  document.blocks.push_back(UDFBlock::paragraph(tabbed(longText + QStringLiteral("Kuyruk"), QStringLiteral("KUYRUKSAĞ"))));
  prose(20);
  document.blocks.push_back(UDFBlock::pageBreak());
  prose(20);

  const auto pdf = UDFDocumentConverter::exportVectorPDF(document, QStringLiteral("Belge"));
  ASSERT_TRUE(pdf.ok());
  const Pages pages = pdfWords(*pdf);
  ASSERT_EQ(pages.sizes.size(), 4);
  const auto rightEdges = [&](const QString &text) {
    QList<std::pair<int, double>> edges;
    for (const Word &word : pages.words) {
      if (word.text == text) {
        edges.append({word.page, word.box.right() - kShapesLeftMargin});
      }
    }
    return edges;
  };
  const QList<std::pair<int, double>> body = rightEdges(QStringLiteral("SAĞDABİTER"));
  const QList<std::pair<int, double>> tail = rightEdges(QStringLiteral("KUYRUKSAĞ"));
  ASSERT_EQ(body.size(), 1);
  ASSERT_EQ(tail.size(), 1);
  EXPECT_EQ(body.front().first, 1);
  EXPECT_NEAR(body.front().second, 400.0, 2.0);
  EXPECT_EQ(tail.front().first, 2);
  EXPECT_NEAR(tail.front().second, 400.0, 2.0);
  // The paragraph did begin on the second page.
  const QList<std::pair<int, double>> head = rightEdges(QStringLiteral("satır0"));
  ASSERT_EQ(head.size(), 1);
  EXPECT_EQ(head.front().first, 1);
}

// A decimal stop puts the first decimal comma of the text after the tab at the stop: amounts
// of any length end at one line. (LibreOffice lines decimal stops up at its locale's separator,
// a point here, so only our print is held to the comma.)
TEST(CourtLayout, decimalStopsLineUpTheCommas) {
  const Pages &ours = ourPrint().pages;
  const Word *shorter = findWord(ours, QStringLiteral("12,50"));
  const Word *longer = findWord(ours, QStringLiteral("1234,50"));
  ASSERT_TRUE(shorter && longer);
  EXPECT_NEAR(shorter->box.right(), longer->box.right(), 1.0);
  EXPECT_GT(shorter->box.left(), longer->box.left() + 5.0);
  EXPECT_NEAR(shorter->box.right() - textLeftOf(ours), 300.0 + 15.0, 10.0) << "the comma at 300 points";
}

// The lines after the first of a hanging label column start under the value, 188 points in.
TEST_P(CourtLayoutPrints, hangingIndentPutsWrappedLinesUnderTheValue) {
  for (const PrintedShapes &each : prints()) {
    SCOPED_TRACE(each.what.toStdString());
    const double margin = textLeftOf(each.pages);
    const Word *label = findWord(each.pages, QStringLiteral("DAVACI"));
    const Word *last = findWord(each.pages, QStringLiteral("kuzeyde"));
    ASSERT_TRUE(label && last);
    EXPECT_NEAR(label->box.left() - margin, 0.0, 1.5);
    EXPECT_GT(last->box.top(), label->box.top() + 5.0) << "the value wraps";
    // The first word of each line below the label's.
    std::map<int, double> lineStarts;
    for (const Word &word : each.pages.words) {
      if (word.box.top() > label->box.top() + 5.0 && word.box.top() <= last->box.top() + 1.0) {
        const int line = int(std::lround(word.box.top()));
        lineStarts[line] = lineStarts.contains(line) ? std::min(lineStarts[line], word.box.left()) : word.box.left();
      }
    }
    ASSERT_FALSE(lineStarts.empty());
    for (const auto &[line, start] : lineStarts) {
      EXPECT_NEAR(start - margin, 188.0, 1.5) << "line at " << line;
    }
  }
}

// Each indent shape's first line starts at its left indent and first-line indent, its other lines
// at its left and hanging indents, and its value after the tab at its stop, counted from its left
// indent: in our print as the model says, and in LibreOffice's prints of our DOCX and RTF as in
// ours. (A cell's text starts where its table puts it: there the places count from its first line.)
TEST_P(CourtLayoutPrints, indentShapesStartTheirLinesAndValuesWhereTheirIndentsSay) {
  for (const PrintedShapes &each : prints()) {
    const double margin = textLeftOf(each.pages);
    for (const IndentShapes::Shape &shape : IndentShapes::all()) {
      SCOPED_TRACE((each.what + QStringLiteral(", ") + QLatin1String(shape.what)).toStdString());
      const Word *first = findWord(each.pages, shape.first);
      const Word *last = findWord(each.pages, shape.last);
      ASSERT_TRUE(first && last);
      ASSERT_EQ(first->page, last->page);
      ASSERT_GT(last->box.top(), first->box.top() + 5.0) << "the value wraps";
      const Word *value = nullptr;
      std::map<int, double> lineStarts;
      for (const Word &word : each.pages.words) {
        if (word.page != first->page) {
          continue;
        }
        if (!value && word.text.startsWith(u':') && std::abs(word.box.top() - first->box.top()) < 2.0 &&
            word.box.left() > first->box.right()) {
          value = &word;
        }
        if (word.box.top() > first->box.top() + 5.0 && word.box.top() <= last->box.top() + 1.0) {
          const int line = int(std::lround(word.box.top()));
          lineStarts[line] = lineStarts.contains(line) ? std::min(lineStarts[line], word.box.left()) : word.box.left();
        }
      }
      ASSERT_NE(value, nullptr);
      const IndentShapes::Places places = IndentShapes::placesOf(shape);
      if (!shape.inCell) {
        EXPECT_NEAR(first->box.left() - margin, shape.leftIndent + places.firstLine, 1.5);
      }
      EXPECT_NEAR(value->box.left() - first->box.left(), places.value - places.firstLine, 1.5);
      for (const auto &[line, start] : lineStarts) {
        EXPECT_NEAR(start - first->box.left(), places.otherLines - places.firstLine, 1.5) << "line at " << line;
      }
    }
  }
}

// A justified line that ends in a line break keeps its natural spacing. (LibreOffice 7.4 reads
// no "expshrtn" from RTF, which Word honours: only the DOCX is LibreOffice's to show.)
TEST_P(CourtLayoutPrints, justifiedLineBeforeALineBreakIsNotStretched) {
  for (const PrintedShapes &each : prints()) {
    SCOPED_TRACE(each.what.toStdString());
    if (each.what.endsWith(QLatin1String("rtf"))) {
      continue;
    }
    const Word *first = findWord(each.pages, QStringLiteral("Kısa"));
    const Word *second = findWord(each.pages, QStringLiteral("ilkSatır"));
    ASSERT_TRUE(first && second);
    EXPECT_LT(second->box.left() - first->box.right(), 8.0);
  }
}

// Column spans are weights: a narrow table spreads over the text width and keeps its words whole.
TEST_P(CourtLayoutPrints, narrowTableColumnsKeepTheirWordsWhole) {
  for (const PrintedShapes &each : prints()) {
    SCOPED_TRACE(each.what.toStdString());
    EXPECT_NE(findWord(each.pages, QStringLiteral("harcMasrafTip")), nullptr);
    const Word *last = findWord(each.pages, QStringLiteral("Açıklama"));
    ASSERT_NE(last, nullptr);
    EXPECT_GT(last->box.left() - textLeftOf(each.pages), 280.0) << "the third column starts two thirds in";
  }
}

// A single-spaced paragraph's lines stand one line apart, a 1.15 and a 1.5 spaced one's 1.15 and
// 1.5 times as far. An RTF paragraph without line spacing is single spaced: LibreOffice shows
// ours so, as we print it.
TEST_P(CourtLayoutPrints, lineSpacingSingleAndMultiples) {
  for (const PrintedShapes &each : prints()) {
    SCOPED_TRACE(each.what.toStdString());
    std::vector<double> pitches;
    for (const SpacedLines &lines : kSpacedLines) {
      const QString tag = QString::fromUtf8(lines.tag);
      const Word *upper = findWord(each.pages, tag + QStringLiteral("Üst"));
      const Word *lower = findWord(each.pages, tag + QStringLiteral("Alt"));
      ASSERT_TRUE(upper && lower) << lines.tag;
      pitches.push_back(lower->box.top() - upper->box.top());
    }
    // A 12-point line is 12 points in our print and about 13.8 in LibreOffice's; 1.15 times it is more.
    // Our print sets a line in whole pixels (1.15 of 16 is 19).
    EXPECT_LT(pitches[0], 14.5) << "single spacing";
    EXPECT_NEAR(pitches[1] / pitches[0], 1.15, 0.05);
    EXPECT_NEAR(pitches[2] / pitches[0], 1.5, 0.03);
  }
}

// An empty line is as high as the run that closes it makes it, whatever its paragraph's size: the
// text after an empty line of 20 points stands 1.15 times (20 - 11) points further down than the
// text after one of 11. An empty line is 1.15 of its font's size high in our print, as a line is in
// LibreOffice's and in the court's editor.
TEST_P(CourtLayoutPrints, emptyLinesAreAsHighAsTheirClosingRuns) {
  for (const PrintedShapes &each : prints()) {
    SCOPED_TRACE(each.what.toStdString());
    std::vector<const Word *> around;
    for (const char *text : kAroundEmptyLines) {
      around.push_back(findWord(each.pages, QString::fromUtf8(text)));
      ASSERT_NE(around.back(), nullptr) << text;
      ASSERT_EQ(around.back()->page, around.front()->page) << text;
    }
    const double afterSmall = around[1]->box.top() - around[0]->box.top();
    const double afterLarge = around[2]->box.top() - around[1]->box.top();
    EXPECT_NEAR(afterLarge - afterSmall, 1.15 * (kEmptyLineSizes[1] - kEmptyLineSizes[0]), 1.0);
  }
}

namespace {

// The share of the pixel columns between `labelText` and the colon after it on its line that
// hold a dark pixel just below the baseline; nothing when either is missing.
std::optional<double> underlinedGapShare(const PrintedShapes &each, const QString &labelText) {
  const Word *label = findWord(each.pages, labelText);
  const Word *colon = nullptr;
  for (const Word &word : each.pages.words) {
    if (label && word.text.endsWith(QLatin1Char(':')) && &word != label && std::abs(word.box.top() - label->box.top()) < 2.0 &&
        word.box.left() > label->box.right()) {
      colon = &word;
    }
  }
  QTemporaryFile file(QDir::tempPath() + QStringLiteral("/velkudf-XXXXXX.pdf"));
  if (!label || !colon || !file.open()) {
    return std::nullopt;
  }
  file.write(each.pdf);
  file.flush();
  QPdfDocument reader;
  if (reader.load(file.fileName()) != QPdfDocument::Error::None) {
    return std::nullopt;
  }
  constexpr double scale = 3.0;
  const QSizeF page = each.pages.sizes.value(0);
  // The page is rendered on a transparent ground, which reads as black once the alpha is
  // dropped: it is laid on white first, or every gap would pass for underlined.
  const QImage rendered = reader.render(0, QSize(int(page.width() * scale), int(page.height() * scale)));
  QImage image(rendered.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter(&image).drawImage(0, 0, rendered);
  const int from = int((label->box.right() + 2.0) * scale);
  const int to = int((colon->box.left() - 2.0) * scale);
  if (to - from <= 30) {
    return std::nullopt;
  }
  int underlined = 0;
  for (int x = from; x < to; ++x) {
    for (int y = int((label->box.bottom() - 3.0) * scale); y < int((label->box.bottom() + 3.0) * scale); ++y) {
      if (qGray(image.pixel(x, y)) < 128) {
        ++underlined;
        break;
      }
    }
  }
  return double(underlined) / (to - from);
}

} // namespace

// A bold underlined "DAVALI<tab><tab>:" is underlined from the label through to the colon, and so
// is the gap of a tab element that is underlined itself ("VEKİLİ<tab/>:"), in our print and in
// LibreOffice's prints of our DOCX and RTF.
TEST_P(CourtLayoutPrints, underlineRunsThroughTabs) {
  for (const PrintedShapes &each : prints()) {
    for (const QString &label : {QStringLiteral("DAVALI"), QStringLiteral("VEKİLİ")}) {
      SCOPED_TRACE((each.what + QStringLiteral(", ") + label).toStdString());
      const std::optional<double> share = underlinedGapShare(each, label);
      ASSERT_TRUE(share.has_value());
      EXPECT_GT(*share, 0.9);
    }
  }
}
