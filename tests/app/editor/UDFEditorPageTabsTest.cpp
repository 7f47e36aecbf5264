// SPDX-License-Identifier: LicenseRef-Proprietary
// Tabs on the editor page stand at their paragraph's stops, as on paper, in Chromium.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "core/convert/pdf/UDFPDFPageLayout.h"
#include "core/convert/pdf/UDFPDFPrintJob.h"
#include "core/format/UDFDebugText.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "core/render/UDFPrintPage.h"
#include "tests/support/MarginStopForm.h"
#include "tests/support/ReceiptForm.h"
#include "tests/support/SteppingTabLines.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using namespace EditorPageSupport;

UDFInlineNode tabTestRun(const QString &value) {
  UDFTextRun run;
  run.text = value;
  return UDFInlineNode::text(run);
}

UDFParagraph tabbedParagraph(const QString &before, const QString &after, std::vector<UDFTabStop> stops) {
  UDFParagraph paragraph;
  paragraph.inlines = {tabTestRun(before), UDFInlineNode::tab(), tabTestRun(after)};
  paragraph.tabSet = std::move(stops);
  return paragraph;
}

// The numbers of the list a page script gave.
QList<double> numbersOf(const QVariant &list) {
  QList<double> out;
  for (const QVariant &value : list.toList()) {
    out << value.toDouble();
  }
  return out;
}

// Where the text after the n-th paragraph's tab begins, ends and has its first comma, and where
// the tab begins, in points from the paragraph's left edge (the page's own points, whatever the
// zoom).
QList<double> edgesAfterTab(int index) {
  return numbersOf(run(QStringLiteral("(function () {"
                                      "  var p = document.querySelectorAll('#udf-body-zone p.udf-p')[%1];"
                                      "  var box = p.getBoundingClientRect(), scale = box.width / p.offsetWidth;"
                                      "  var tab = p.querySelector('span.udf-tab');"
                                      "  var node = tab.nextSibling;"
                                      "  var r = document.createRange(); r.selectNodeContents(node);"
                                      "  var all = r.getBoundingClientRect();"
                                      "  var comma = node.data.indexOf(',');"
                                      "  r.setStart(node, Math.max(comma, 0)); r.setEnd(node, Math.max(comma, 0));"
                                      "  var at = r.getBoundingClientRect();"
                                      "  function pt(x) { return (x - box.left) / scale * 0.75; }"
                                      "  return [pt(all.left), pt(all.right), pt(at.left), pt(tab.getBoundingClientRect().left)];"
                                      "})()")
                           .arg(index)));
}

// `stepped`: the text starts that far after where the tab starts.
enum class TabEdge { start, end, centre, comma, stepped };

struct TabCase {
  const char *what;
  UDFParagraph paragraph;
  TabEdge edge;
  double at;
};

std::vector<TabCase> tabCases() {
  return {
      {"left stop", tabbedParagraph(QStringLiteral("ESAS NO"), QStringLiteral(": 2024/17"), {{183.0, 0, 0}}), TabEdge::start,
       183.0},
      {"right stop", tabbedParagraph(QStringLiteral("Sol"), QStringLiteral("SAĞA YASLI"), {{400.0, 1, 0}}), TabEdge::end, 400.0},
      {"centre stop", tabbedParagraph(QString(), QStringLiteral("2. İŞ MAHKEMESİ"), {{200.0, 2, 0}}), TabEdge::centre, 200.0},
      {"decimal stop", tabbedParagraph(QStringLiteral("Tutar"), QStringLiteral("1234,56 TL"), {{300.0, 4, 0}}), TabEdge::comma,
       300.0},
      {"no stops", tabbedParagraph(QStringLiteral("A"), QStringLiteral("Bir"), {}), TabEdge::start, 72.0},
      {"past the last stop", tabbedParagraph(QStringLiteral("Uzunca bir etiket metni"), QStringLiteral("Sonra"), {{20.0, 0, 0}}),
       TabEdge::stepped, 5.0},
  };
}

void expectAtTheirStops(const std::vector<TabCase> &all) {
  for (int i = 0; i < int(all.size()); ++i) {
    SCOPED_TRACE(all[std::size_t(i)].what);
    const QList<double> edges = edgesAfterTab(i);
    ASSERT_EQ(edges.size(), 4);
    const TabEdge edge = all[std::size_t(i)].edge;
    const double measured = edge == TabEdge::start     ? edges[0]
                            : edge == TabEdge::end     ? edges[1]
                            : edge == TabEdge::centre  ? (edges[0] + edges[1]) / 2
                            : edge == TabEdge::stepped ? edges[0] - edges[3]
                                                       : edges[2];
    EXPECT_NEAR(measured, all[std::size_t(i)].at, 1.0);
  }
}

UDFDocument tabDocumentOf(const std::vector<TabCase> &all) {
  UDFDocument document;
  for (const TabCase &c : all) {
    document.blocks.push_back(UDFBlock::paragraph(c.paragraph));
  }
  return document;
}

UDFTextRun boldRun(const QString &text, bool underline) {
  UDFTextRun run;
  run.text = text;
  run.bold = true;
  run.underline = underline;
  return run;
}

// A tab element as the court's editor writes it, bold and with or without its own underline.
UDFInlineNode tabElement(std::optional<bool> underline) {
  UDFInlineTab tab;
  tab.preservedAttributes.entries = {{QStringLiteral("bold"), QStringLiteral("true")}};
  if (underline) {
    tab.preservedAttributes.entries.push_back(
        {QStringLiteral("underline"), *underline ? QStringLiteral("true") : QStringLiteral("false")});
  }
  return UDFInlineNode::tab(tab);
}

struct LinedGapCase {
  const char *what;
  std::vector<UDFInlineNode> inlines;
  double colonAt; // points from the paragraph's left edge
  bool underlined;
};

// "DAVALI", one or two tabs, ":" on stops at 72 and 144 points.
std::vector<LinedGapCase> linedGapCases() {
  return {
      {"tab characters of a bold underlined run",
       {UDFInlineNode::text(boldRun(QStringLiteral("DAVALI\t\t:"), true))},
       144.0,
       true},
      {"an underlined tab element between plain runs",
       {UDFInlineNode::text(boldRun(QStringLiteral("DAVALI"), false)), tabElement(true),
        UDFInlineNode::text(boldRun(QStringLiteral(":"), false))},
       72.0,
       true},
      {"a tab element without an underline of its own between underlined runs",
       {UDFInlineNode::text(boldRun(QStringLiteral("DAVALI"), true)), tabElement(std::nullopt),
        UDFInlineNode::text(boldRun(QStringLiteral(":"), true))},
       72.0,
       false},
      {"a tab element whose underline is off",
       {UDFInlineNode::text(boldRun(QStringLiteral("DAVALI"), false)), tabElement(false),
        UDFInlineNode::text(boldRun(QStringLiteral(":"), false))},
       72.0,
       false},
  };
}

// In the view's pixels: the right edge of the paragraph's first text, the left edge of its last
// text, that first text's top and bottom; then the last text's left edge in points from the
// paragraph's left edge and the number of tab boxes. Text inside tab boxes does not count.
QList<double> gapOf(int index) {
  return numbersOf(
      run(QStringLiteral(
              "(function () {"
              "  var p = document.querySelectorAll('#udf-body-zone p.udf-p')[%1];"
              "  var walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT), texts = [];"
              "  for (var n = walker.nextNode(); n; n = walker.nextNode())"
              "    if (!n.parentNode.classList.contains('udf-tab')) texts.push(n);"
              "  var r = document.createRange();"
              "  r.setStart(texts[0], 0); r.setEnd(texts[0], texts[0].data.indexOf('I') + 1);"
              "  var first = r.getBoundingClientRect();"
              "  var last = texts[texts.length - 1]; r.setStart(last, last.data.length - 1); r.setEnd(last, last.data.length);"
              "  var colon = r.getBoundingClientRect();"
              "  var box = p.getBoundingClientRect(), scale = box.width / p.offsetWidth;"
              "  return [first.right, colon.left, first.top, first.bottom,"
              "          (colon.left - box.left) / scale * 0.75, p.querySelectorAll('span.udf-tab').length];"
              "})()")
              .arg(index)));
}

// The share of the gap's pixel columns that hold a dark pixel in the lower half of the line
// (where an underline runs; the gap holds no letters).
double underlinedShare(const QImage &shot, const QList<double> &gap) {
  const int left = int(std::ceil(gap[0])) + 2;
  const int right = int(gap[1]) - 2;
  int lined = 0;
  for (int x = left; x <= right; ++x) {
    for (int y = int((gap[2] + gap[3]) / 2); y <= int(gap[3]) + 2; ++y) {
      if (qGray(shot.pixel(x, y)) < 128) {
        ++lined;
        break;
      }
    }
  }
  return right >= left ? double(lined) / (right - left + 1) : 0.0;
}

// A court minute's label line as the court's editor writes it: a bold underlined tab element
// of its own font size, with attributes the model does not read.
const QByteArray kLabelLineXML =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<template format_id=\"1.8\">\n"
    "<content><![CDATA[DAVALI\t: Ali]]></content>\n"
    "<properties><pageFormat mediaSizeName=\"1\" leftMargin=\"42.5\" rightMargin=\"42.5\" topMargin=\"42.5\" "
    "bottomMargin=\"42.5\" paperOrientation=\"1\" headerFOffset=\"20.0\" footerFOffset=\"20.0\" /></properties>\n"
    "<elements resolver=\"hvl-default\">\n"
    "<paragraph TabSet=\"72.0:0:0\"><content family=\"Times New Roman\" size=\"12\" startOffset=\"0\" length=\"6\" />"
    "<tab resolver=\"edf_1\" size=\"14\" bold=\"true\" underline=\"true\" header=\"false\" startOffset=\"6\" "
    "length=\"1\" /><content family=\"Times New Roman\" size=\"12\" startOffset=\"7\" length=\"5\" /></paragraph>\n"
    "</elements>\n</template>\n";

// The attributes of the first tab element of a content.xml text, as written.
QString firstTabElement(const QString &xml) {
  const qsizetype start = xml.indexOf(QLatin1String("<tab "));
  return start < 0 ? QString() : xml.mid(start, xml.indexOf(QLatin1Char('>'), start) - start + 1);
}

// A body paragraph's text with "|" for each tab box that is one piece for the caret ("!" for
// one that is not), and "^" where the caret stands when it stands in the paragraph.
QString paragraphWithCaret(int index = 0) {
  return run(QStringLiteral(
                 "(function () {"
                 "  var p = document.querySelectorAll('#udf-body-zone p.udf-p')[%1], out = '';"
                 "  var s = getSelection(), caret = s.rangeCount ? s.getRangeAt(0) : null;"
                 "  function at(node, offset) {"
                 "    return caret && caret.collapsed && caret.startContainer === node && caret.startOffset === offset;"
                 "  }"
                 "  (function walk(node) {"
                 "    for (var i = 0, child = node.firstChild; child; child = child.nextSibling, ++i) {"
                 "      if (at(node, i)) out += '^';"
                 "      if (child.nodeType === 3) {"
                 "        for (var c = 0; c < child.data.length; ++c) { if (at(child, c)) out += '^'; out += child.data[c]; }"
                 "        if (at(child, child.data.length)) out += '^';"
                 "      } else if (child.classList && child.classList.contains('udf-tab')) {"
                 "        out += child.getAttribute('contenteditable') === 'false' ? '|' : '!';"
                 "      } else if (child.tagName !== 'BR') walk(child);"
                 "    }"
                 "    if (at(node, node.childNodes.length)) out += '^';"
                 "  })(p);"
                 "  return out;"
                 "})()")
                 .arg(index))
      .toString();
}

struct UndoneTabCase {
  const char *what;
  QString text;
  bool bold;
  int start, end; // the selection before typing, in characters of the paragraph's text
  std::vector<Qt::Key> typed;
  // The paragraph after the typing, then after each undo down to the paragraph as loaded.
  std::vector<const char *> states;
};

const std::pair<Qt::Key, Qt::KeyboardModifiers> kUndo{Qt::Key_Z, Qt::ControlModifier};
const std::pair<Qt::Key, Qt::KeyboardModifiers> kRedo{Qt::Key_Y, Qt::ControlModifier};
const std::pair<Qt::Key, Qt::KeyboardModifiers> kRedoShifted{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier};

// What a copy or cut from the page put on the clipboard, once it is there.
std::pair<QString, QString> copiedTextAndHTML(const QString &before) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::clipboard()->text() != before; }, 5000));
  const QMimeData *copied = QApplication::clipboard()->mimeData();
  return {copied->text(), copied->html()};
}

// Where the n-th paragraph's text ends: the right edge of its last letter and the paragraph's
// right edge, in points from its left edge (the page's own points), and how far the last
// letter's line stands below its first letter's line, in points.
QList<double> paragraphEnd(int index) {
  return numbersOf(
      run(QStringLiteral("(function () {"
                         "  var p = document.querySelectorAll('#udf-body-zone p.udf-p')[%1];"
                         "  var box = p.getBoundingClientRect(), scale = box.width / parseFloat(getComputedStyle(p).width);"
                         "  var walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT), texts = [];"
                         "  for (var n = walker.nextNode(); n; n = walker.nextNode())"
                         "    if (!n.parentNode.closest('.udf-tab') && n.data.trim().length) texts.push(n);"
                         "  var first = texts[0], last = texts[texts.length - 1], r = document.createRange();"
                         "  r.setStart(first, 0); r.setEnd(first, 1);"
                         "  var start = r.getBoundingClientRect();"
                         "  var end = last.data.replace(/\\s+$/, '').length;"
                         "  r.setStart(last, end - 1); r.setEnd(last, end);"
                         "  var letter = r.getBoundingClientRect();"
                         "  function pt(x) { return x / scale * 0.75; }"
                         "  return [pt(letter.right - box.left), pt(box.width), pt(letter.top - start.top)];"
                         "})()")
              .arg(index)));
}

// Where the tabs of a page's tabbed paragraphs (those `selector` finds) stand: for each
// paragraph, each tab box as [left, right, top] and then the end of its last letter as
// [right, top], in points from the paragraph's top left (the page's own points, whatever the
// zoom). The same script reads the editor page and the print page.
QString tabLayoutScript(const char *selector) {
  return QStringLiteral("(function () {"
                        "  var out = [];"
                        "  document.querySelectorAll('%1').forEach(function (p) {"
                        "    var tabs = p.querySelectorAll('span.udf-tab');"
                        "    if (!tabs.length) return;"
                        "    var box = p.getBoundingClientRect(), scale = box.width / parseFloat(getComputedStyle(p).width);"
                        "    function x(v) { return (v - box.left) / scale * 0.75; }"
                        "    function y(v) { return (v - box.top) / scale * 0.75; }"
                        "    var marks = [];"
                        "    tabs.forEach(function (tab) {"
                        "      var r = tab.getBoundingClientRect();"
                        "      marks.push([x(r.left), x(r.right), y(r.top)]);"
                        "    });"
                        "    var walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT), last = null;"
                        "    for (var n = walker.nextNode(); n; n = walker.nextNode())"
                        "      if (!n.parentNode.closest('.udf-tab') && n.data.trim().length) last = n;"
                        "    var end = last.data.replace(/\\s+$/, '').length, range = document.createRange();"
                        "    range.setStart(last, end - 1); range.setEnd(last, end);"
                        "    var letter = range.getBoundingClientRect();"
                        "    marks.push([x(letter.right), y(letter.top)]);"
                        "    out.push(marks);"
                        "  });"
                        "  return JSON.stringify(out);"
                        "})()")
      .arg(QLatin1String(selector));
}

using TabLayout = std::vector<std::vector<std::vector<double>>>;

TabLayout tabLayoutOf(const QString &json) {
  TabLayout layout;
  for (const QJsonValue &paragraph : QJsonDocument::fromJson(json.toUtf8()).array()) {
    auto &marks = layout.emplace_back();
    for (const QJsonValue &mark : paragraph.toArray()) {
      auto &numbers = marks.emplace_back();
      for (const QJsonValue &number : mark.toArray()) {
        numbers.push_back(number.toDouble());
      }
    }
  }
  return layout;
}

// The tab layout of the editor page's body.
TabLayout pageTabLayout() { return tabLayoutOf(run(tabLayoutScript("#udf-body-zone p.udf-p")).toString()); }

// The tab layout of `document`'s body as the print page lays it out.
TabLayout printedTabLayout(const UDFDocument &document) {
  QWebEnginePage page;
  QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
  const UDFPrintPage::Content content = UDFPrintPage::contentOf(document);
  page.setHtml(UDFPrintPage::measuringPage(document, content, 0, int(content.bodyBlocks.size()),
                                           UDFPDFPageLayout::frame(document.pageFormat), 1));
  EXPECT_TRUE(loaded.wait(30000) && loaded.first().first().toBool());
  QString json;
  page.runJavaScript(tabLayoutScript("#udf-body p.udf-p"), [&](const QVariant &result) { json = result.toString(); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return !json.isEmpty(); }, 30000));
  return tabLayoutOf(json);
}

void expectSameTabLayout(const TabLayout &page, const TabLayout &print) {
  ASSERT_EQ(page.size(), print.size());
  for (std::size_t p = 0; p < page.size(); ++p) {
    SCOPED_TRACE(testing::Message() << "paragraph " << p);
    ASSERT_EQ(page[p].size(), print[p].size());
    for (std::size_t m = 0; m < page[p].size(); ++m) {
      ASSERT_EQ(page[p][m].size(), print[p][m].size());
      const std::size_t top = page[p][m].size() - 1;
      for (std::size_t i = 0; i < top; ++i) {
        EXPECT_NEAR(page[p][m][i], print[p][m][i], 0.5) << "mark " << m;
      }
      EXPECT_NEAR(page[p][m][top], print[p][m][top], 1.0) << "line of mark " << m;
    }
  }
}

// The receipt with party lines after it whose right, centre or decimal stop stands near or past
// the text area's right edge: a point inside, 1.57 points past, far past.
struct MarginStopLine {
  const char *label;
  const char *after;
  double pastTheEdge;
  qint64 alignment;
};

constexpr MarginStopLine kMarginStopLines[] = {{"Davacı Vekili", "Av. Ali Kaya", -1.0, 1},
                                               {"Davalı Vekili", "Av. Veli Can", 1.57, 1},
                                               {"Katılan Vekili", "Av. Can Er", 40.0, 1},
                                               {"Konu", "TAHSİLAT", 60.0, 2},
                                               {"Harç", "1.250,00 TL", 25.0, 4}};

// Then the lines whose tabs find no stop of their own.
UDFDocument receiptMarginStopAndSteppingLines() {
  UDFDocument document = ReceiptForm::opened().value_or(UDFDocument{});
  for (const MarginStopLine &line : kMarginStopLines) {
    document.blocks.push_back(
        UDFBlock::paragraph(tabbedParagraph(QString::fromUtf8(line.label), QString::fromUtf8(line.after),
                                            {{document.pageFormat.contentWidthPt() + line.pastTheEdge, line.alignment, 0}})));
  }
  for (const SteppingTabLines::Line &line : SteppingTabLines::lines()) {
    document.blocks.push_back(UDFBlock::paragraph(line.paragraph));
  }
  return document;
}

// The receipt's values stand beside their labels, each tab five points on from the one before,
// on the label's line; the signature line starts 75 points in. The text after each margin stop
// ends at the text area's edge (or at the stop a point inside it), on the tab's line. The tabs
// of the lines without a stop of their own each move their step on, or end at a default stop,
// on their line.
void expectReceiptMarginStopAndSteppingLines(const TabLayout &layout, double textWidth) {
  const std::vector<ReceiptForm::Line> &receipt = ReceiptForm::lines();
  const std::vector<SteppingTabLines::Line> &stepping = SteppingTabLines::lines();
  ASSERT_EQ(layout.size(), receipt.size() + std::size(kMarginStopLines) + stepping.size());
  for (std::size_t p = 0; p < receipt.size(); ++p) {
    SCOPED_TRACE(receipt[p].value.toStdString());
    const auto &marks = layout[p];
    ASSERT_EQ(marks.size(), std::size_t(receipt[p].tabs) + 1);
    const double start = marks.front()[0];
    const double top = marks.front()[2];
    EXPECT_NEAR(marks[std::size_t(receipt[p].tabs) - 1][1], start + 5.0 * receipt[p].tabs, 0.1);
    EXPECT_NEAR(marks.back()[1], top, 1.0) << "beside the label";
    if (receipt[p].label.isEmpty()) {
      EXPECT_NEAR(start, 0.0, 0.1);
    }
  }
  for (std::size_t i = 0; i < std::size(kMarginStopLines); ++i) {
    SCOPED_TRACE(kMarginStopLines[i].label);
    const auto &marks = layout[receipt.size() + i];
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks.back()[0], textWidth + std::min(kMarginStopLines[i].pastTheEdge, 0.0), 0.1);
    EXPECT_NEAR(marks.back()[1], marks.front()[2], 1.0) << "on the tab's line";
  }
  for (std::size_t i = 0; i < stepping.size(); ++i) {
    const SteppingTabLines::Line &line = stepping[i];
    SCOPED_TRACE(line.what);
    const auto &marks = layout[receipt.size() + std::size(kMarginStopLines) + i];
    ASSERT_EQ(marks.size(), std::size_t(line.tabs) + 1);
    for (std::size_t t = 0; line.step > 0.0 && t < std::size_t(line.tabs); ++t) {
      EXPECT_NEAR(marks[t][1] - marks[t][0], line.step, 0.1) << "tab " << t;
    }
    if (line.step == 0.0) {
      EXPECT_NEAR(marks[std::size_t(line.tabs) - 1][1], line.lastTabEnd, 0.1);
    }
    EXPECT_NEAR(marks.back()[1], marks.front()[2], 1.0) << "on the tabs' line";
  }
}

} // namespace

// A typed tab is an edit of its own between the typing around it: undo takes back the typing
// after it, then the tab, then the typing before it; redo puts each back in turn, the tab again
// as a box the caret passes. A tab typed over a selection takes it back with the selection.
TEST(EditorPage_tabs, undoAndRedoTakeATypedTabInTurnWithTheTyping) {
  const std::vector<Qt::Key> qTabW = {Qt::Key_Q, Qt::Key_Tab, Qt::Key_W};
  const UndoneTabCase cases[] = {
      {"inside plain text", QStringLiteral("abcd"), false, 2, -1, qTabW, {"abq|w^cd", "abq|^cd", "abq^cd", "ab^cd"}},
      {"inside a bold run", QStringLiteral("abcd"), true, 2, -1, qTabW, {"abq|w^cd", "abq|^cd", "abq^cd", "ab^cd"}},
      {"at the paragraph's end", QStringLiteral("ab"), false, 2, -1, qTabW, {"abq|w^", "abq|^", "abq^", "ab^"}},
      {"over a selection", QStringLiteral("abcd"), false, 1, 3, {Qt::Key_Tab, Qt::Key_W}, {"a|w^d", "a|^d", "abcd"}},
  };
  for (const UndoneTabCase &c : cases) {
    SCOPED_TRACE(c.what);
    UDFDocument document;
    UDFParagraph paragraph;
    UDFTextRun run;
    run.text = c.text;
    run.bold = c.bold;
    paragraph.inlines = {UDFInlineNode::text(run)};
    document.blocks = {UDFBlock::paragraph(paragraph)};
    ASSERT_TRUE(load(document));
    select(QStringLiteral("#udf-body-zone p.udf-p"), c.start, c.end);
    for (const Qt::Key key : c.typed) {
      pressKeys({{key, Qt::NoModifier}});
    }
    EXPECT_EQ(paragraphWithCaret().toStdString(), c.states.front());
    for (std::size_t i = 1; i < c.states.size(); ++i) {
      pressKeys({kUndo});
      EXPECT_EQ(paragraphWithCaret().toStdString(), c.states[i]) << "undo " << i;
    }
    // Both redo keys, in turn.
    for (std::size_t i = c.states.size() - 1; i > 0; --i) {
      pressKeys({i % 2 ? kRedo : kRedoShifted});
      EXPECT_EQ(paragraphWithCaret().toStdString(), c.states[i - 1]) << "redo to " << i - 1;
    }
    const auto applied = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), document);
    ASSERT_TRUE(applied.ok());
    QStringList kinds;
    for (const UDFInlineNode &node : applied->blocks.at(0).asParagraph()->inlines) {
      kinds << (node.asTab() ? QStringLiteral("tab") : node.plainText());
    }
    EXPECT_EQ(kinds.join(QLatin1Char('|')),
              QString::fromLatin1(c.states.front()).remove(u'^').replace(u'|', QStringLiteral("|tab|")));
  }
}

// Copying or cutting text with tabs gives tab characters, not the boxes' en spaces, in the
// plain text and the HTML; pasting that HTML, or plain text with tabs from elsewhere, into the
// page gives boxes again, as one edit that undo takes back whole.
TEST(EditorPage_tabs, copiedTabsAreTabCharactersAndPasteBackAsBoxes) {
  UDFDocument document;
  UDFParagraph labelLine;
  UDFTextRun label = boldRun(QStringLiteral("DAVALI\t: Ali"), true);
  labelLine.inlines = {UDFInlineNode::text(label), tabElement(true), tabTestRun(QStringLiteral("Veli"))};
  labelLine.tabSet = {{72.0, 0, 0}};
  document.blocks = {UDFBlock::paragraph(labelLine)};
  for (const char *text : {"hedef", "y"}) {
    UDFParagraph target;
    target.inlines = {tabTestRun(QString::fromLatin1(text))};
    document.blocks.push_back(UDFBlock::paragraph(target));
  }
  ASSERT_TRUE(load(document));
  const QString copiedText = QStringLiteral("DAVALI\t: Ali\tVeli");
  QApplication::clipboard()->clear();
  select(QStringLiteral("#udf-body-zone p.udf-p"), 0, copiedText.size());
  pressKeys({{Qt::Key_C, Qt::ControlModifier}});
  const auto [text, html] = copiedTextAndHTML(QString());
  EXPECT_EQ(text.toStdString(), copiedText.toStdString());
  EXPECT_EQ(html.count(QLatin1Char('\t')), 2) << html.toStdString();
  EXPECT_FALSE(text.contains(QChar(0x2002)) || html.contains(QChar(0x2002))) << html.toStdString();

  // Back into the page, at the end of the second paragraph.
  select(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(2)"), 5);
  pressKeys({{Qt::Key_V, Qt::ControlModifier}});
  EXPECT_EQ(paragraphWithCaret(1).toStdString(), "hedefDAVALI|: Ali|Veli^");
  const auto pasted = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), document);
  ASSERT_TRUE(pasted.ok());
  EXPECT_EQ(pasted->blocks.at(1).plainText().toStdString(), ("hedef" + copiedText).toStdString());
  pressKeys({kUndo});
  EXPECT_EQ(paragraphWithCaret(1).remove(u'^').toStdString(), "hedef");

  // Plain text with tabs from another program.
  QApplication::clipboard()->setText(QStringLiteral("a\tb\t"));
  select(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(3)"), 1);
  pressKeys({{Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Z, Qt::NoModifier}});
  EXPECT_EQ(paragraphWithCaret(2).toStdString(), "ya|b|z^");
  const auto typed = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), document);
  ASSERT_TRUE(typed.ok());
  EXPECT_EQ(typed->blocks.at(2).plainText().toStdString(), "ya\tb\tz");

  // A cut gives the same text and takes the line out as one edit.
  select(QStringLiteral("#udf-body-zone p.udf-p"), 0, copiedText.size());
  pressKeys({{Qt::Key_X, Qt::ControlModifier}});
  EXPECT_EQ(copiedTextAndHTML(QStringLiteral("a\tb\t")).first.toStdString(), copiedText.toStdString());
  EXPECT_EQ(paragraphWithCaret(0).remove(u'^').toStdString(), "");
  pressKeys({kUndo});
  EXPECT_EQ(paragraphWithCaret(0).remove(u'^').toStdString(), "DAVALI|: Ali|Veli");
}

// Typing into a paragraph rebuilds it from the page: its tab element still saves its own size,
// bold and underline and the attributes the model does not read, and is still drawn so.
TEST(EditorPage_tabs, aTabElementKeepsItsAttributesWhenItsParagraphIsEdited) {
  const auto opened = UDFXMLParser::parse(kLabelLineXML);
  ASSERT_TRUE(opened.ok()) << opened.error().describe().toStdString();
  const UDFDocument document = *opened;
  ASSERT_TRUE(load(document));
  select(QStringLiteral("#udf-body-zone p.udf-p"), 0);
  pressKeys({{Qt::Key_End, Qt::NoModifier}, {Qt::Key_X, Qt::NoModifier}});
  const std::optional<QString> pulled = changedBlocksSnapshot();
  ASSERT_TRUE(pulled.has_value());
  ASSERT_FALSE(pulled->contains(QLatin1String("\"loaded\""))) << "the paragraph was edited";
  const std::optional<UDFEditorLoadedPage> loaded = view().controller()->loadedPage();
  ASSERT_TRUE(loaded.has_value());
  const auto applied = UDFEditorBridgeCodec::apply(*pulled, document, &*loaded);
  ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(*applied);
  ASSERT_TRUE(archive.ok());
  const auto saved = UDFDocumentService::openData(*archive);
  ASSERT_TRUE(saved.ok());
  ASSERT_EQ(saved->plainText(), QStringLiteral("DAVALI\t: Alix"));
  const UDFParagraph &paragraph = *saved->blocks.at(0).asParagraph();
  const auto tab = std::find_if(paragraph.inlines.begin(), paragraph.inlines.end(),
                                [](const UDFInlineNode &node) { return node.asTab() != nullptr; });
  ASSERT_NE(tab, paragraph.inlines.end()) << toDebugText(*saved).toStdString();
  EXPECT_EQ(tab->asTab()->size, std::optional<double>(14.0));
  EXPECT_EQ(tab->asTab()->preservedAttributes, document.blocks.at(0).asParagraph()->inlines.at(1).asTab()->preservedAttributes);
  const QString written = firstTabElement(UDFXMLSerializer::serialize(*saved));
  for (const char *attribute : {"resolver=\"edf_1\"", "size=\"14", "bold=\"true\"", "underline=\"true\"", "header=\"false\""}) {
    EXPECT_TRUE(written.contains(QLatin1String(attribute))) << attribute << " in " << written.toStdString();
  }
  // Loaded again, the box is drawn bold and underlined in its own size.
  ASSERT_TRUE(load(*saved));
  const QString look = run(QStringLiteral("(function () {"
                                          "  var s = getComputedStyle(document.querySelector('span.udf-tab'));"
                                          "  return [s.fontWeight, s.textDecorationLine, s.fontSize].join(' ');"
                                          "})()"))
                           .toString();
  EXPECT_EQ(look.toStdString(), "700 underline 18.6667px");
}

// An underline runs through the tab's gap to the next text when the tab stands in an underlined
// run or is an underlined tab element itself, as the print form and the court's editor draw it;
// a tab element that is not underlined leaves its gap bare. The tabs still reach their stops.
TEST(EditorPage_tabs, underlineRunsThroughTheGapOfAnUnderlinedTab) {
  const std::vector<LinedGapCase> cases = linedGapCases();
  UDFDocument document;
  for (const LinedGapCase &c : cases) {
    UDFParagraph paragraph;
    paragraph.inlines = c.inlines;
    paragraph.tabSet = {{72.0, 0, 0}, {144.0, 0, 0}};
    paragraph.size = 14.0;
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
  }
  ASSERT_TRUE(load(document));
  wait(300);
  const QImage shot = view().grab().toImage();
  for (int i = 0; i < int(cases.size()); ++i) {
    const LinedGapCase &c = cases[std::size_t(i)];
    SCOPED_TRACE(c.what);
    const QList<double> gap = gapOf(i);
    ASSERT_EQ(gap.size(), 6);
    ASSERT_GT(gap[5], 0) << "the tabs are boxes the layout widens";
    EXPECT_NEAR(gap[4], c.colonAt, 1.0);
    ASSERT_GT(gap[1] - gap[0], 20) << "a gap wide enough to look at";
    if (c.underlined) {
      EXPECT_GT(underlinedShare(shot, gap), 0.95);
    } else {
      EXPECT_EQ(underlinedShare(shot, gap), 0.0);
    }
  }
}

// The page gives the tab characters back inside their run, and a typed tab is a box that the
// caret passes: what is typed after it stands after it, and one backspace takes it away.
TEST(EditorPage_tabs, runTabsComeBackInTheirRunAndTypingPassesATypedTab) {
  UDFDocument document;
  UDFParagraph paragraph;
  paragraph.inlines = {UDFInlineNode::text(boldRun(QStringLiteral("DAVALI\t\t: Ali"), true))};
  paragraph.tabSet = {{72.0, 0, 0}};
  document.blocks.push_back(UDFBlock::paragraph(paragraph));
  UDFParagraph typedInto;
  typedInto.inlines = {tabTestRun(QStringLiteral("a"))};
  document.blocks.push_back(UDFBlock::paragraph(typedInto));
  ASSERT_TRUE(load(document));
  select(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(2)"), 1);
  pressKeys({{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_X, Qt::NoModifier}});
  const auto applied = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), document);
  ASSERT_TRUE(applied.ok());
  ASSERT_EQ(applied->blocks.size(), 2u) << toDebugText(*applied).toStdString();
  const std::vector<UDFInlineNode> &labelInlines = applied->blocks[0].asParagraph()->inlines;
  ASSERT_EQ(labelInlines.size(), 1u) << toDebugText(*applied).toStdString();
  EXPECT_EQ(labelInlines[0].asText()->text, QStringLiteral("DAVALI\t\t: Ali"));
  EXPECT_TRUE(labelInlines[0].asText()->underline);
  QStringList kinds;
  for (const UDFInlineNode &node : applied->blocks[1].asParagraph()->inlines) {
    kinds << (node.asTab() ? QStringLiteral("tab") : node.plainText());
  }
  EXPECT_EQ(kinds.join(QLatin1Char('|')), QStringLiteral("a|tab|x")) << toDebugText(*applied).toStdString();
  // The box goes with one key, like the character it stands for.
  pressKeys({{Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Backspace, Qt::NoModifier}});
  EXPECT_EQ(run(QStringLiteral("document.querySelectorAll('#udf-body-zone p.udf-p')[1].textContent")).toString(),
            QStringLiteral("a"));
}

// Left, right, centre and decimal stops place the text after the tab as the print form does,
// at any zoom.
TEST(EditorPage_tabs, textAfterATabStandsAtItsStop) {
  for (const int zoom : {100, 150}) {
    SCOPED_TRACE(zoom);
    ASSERT_TRUE(load(tabDocumentOf(tabCases()), zoom));
    expectAtTheirStops(tabCases());
  }
}

// Typing before a tab lays its paragraph out again: the text after it stays at the stop.
TEST(EditorPage_tabs, typingBeforeATabKeepsTheTextAtTheStop) {
  ASSERT_TRUE(load(tabDocumentOf(tabCases())));
  for (const int index : {0, 1}) {
    select(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(%1)").arg(index + 1), 1);
    QTest::keyClicks(view().focusProxy(), QStringLiteral("xyz"));
    wait(50);
  }
  std::vector<TabCase> expected = tabCases();
  expected.resize(2);
  expectAtTheirStops(expected);
}

// A long body lays a paragraph's tabs out once it comes near the screen.
TEST(EditorPage_tabs, farParagraphsAreLaidOutWhenShown) {
  VELK_NEEDS_SAMPLES();
  UDFDocument document;
  for (int i = 0; i < 400; ++i) {
    document.blocks.push_back(
        UDFBlock::paragraph(tabbedParagraph(QStringLiteral("ESAS NO"), QStringLiteral(": 2024/17"), {{183.0, 0, 0}})));
  }
  ASSERT_TRUE(load(document));
  run(QStringLiteral("document.querySelectorAll('#udf-body-zone p.udf-p')[390].scrollIntoView()"));
  wait(300);
  const QList<double> edges = edgesAfterTab(390);
  ASSERT_EQ(edges.size(), 4);
  EXPECT_NEAR(edges[0], 183.0, 1.0);
}

// A right stop at most a point past the text area ends the text after the tab at the line's
// end, on the tab's line, as the print form does: stops 0.02 and 1 point past the text width
// of A4, and an A5 landscape form's stop on its text width after a save and a re-open, also
// zoomed.
TEST(EditorPage_tabs, aRightStopJustPastTheTextAreaEndsTheTextAtTheMargin) {
  UDFDocument a4;
  a4.pageFormat.leftMargin = 70.0;
  a4.pageFormat.rightMargin = a4.pageFormat.pageWidthPt() - 70.0 - 453.5;
  for (const double past : {0.02, 1.0}) {
    a4.blocks.push_back(UDFBlock::paragraph(
        tabbedParagraph(QStringLiteral("Davacı Vekili"), QStringLiteral("Av. Ali Kaya"), {{453.5 + past, 1, 0}})));
  }
  const std::optional<UDFDocument> a5 = MarginStopForm::savedAndOpenedAgain();
  ASSERT_TRUE(a5.has_value());
  const struct {
    const char *what;
    UDFDocument document;
    int paragraphs;
    int zoom;
  } cases[] = {{"A4", a4, 2, 100},
               {"A4 zoomed", a4, 2, 150},
               {"A5 landscape, saved and opened again", *a5, 1, 100},
               {"A5 landscape zoomed", *a5, 1, 150}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(load(c.document, c.zoom));
    for (int i = 0; i < c.paragraphs; ++i) {
      SCOPED_TRACE(i);
      const QList<double> end = paragraphEnd(i);
      ASSERT_EQ(end.size(), 3);
      const UDFPageFormat &format = c.document.pageFormat;
      const double textWidth = format.pageWidthPt() - format.leftMargin - format.rightMargin;
      EXPECT_NEAR(end[1], textWidth, 0.1) << "the paragraph spans the text area";
      EXPECT_NEAR(end[2], 0.0, 1.0) << "on the tab's line";
      EXPECT_NEAR(end[0], end[1], 0.1) << "at the margin";
    }
  }
  // Typed into, the form's paragraph comes back from the page with its stop as the file had it.
  ASSERT_TRUE(load(*a5));
  select(QStringLiteral("#udf-body-zone p.udf-p"), 0);
  pressKeys({{Qt::Key_X, Qt::NoModifier}});
  const auto edited = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), *a5);
  ASSERT_TRUE(edited.ok());
  ASSERT_EQ(edited->blocks.at(0).plainText().toStdString(), "xDavacı Vekili\tAv. Ali Kaya");
  const QString written = UDFXMLSerializer::serialize(*edited);
  EXPECT_TRUE(written.contains(QLatin1String("TabSet=\"538.58709:1:0\""))) << written.toStdString();
}

// A label line centred, right-aligned, justified and made left-aligned again stays one paragraph
// and moves each tab ten points on while centred or right-aligned, and to the default stops (the
// value at 144 points) otherwise, as the print lays the line out in each alignment; undone back
// to right-aligned, its tabs step again. (The engine aligned only the label, in a paragraph of
// its own inside the line, and left the tabs and the value where they were.)
TEST(EditorPage_tabs, aLineAlignedAnewLaysItsTabsOutForItsAlignment) {
  const SteppingTabLines::Line &line = SteppingTabLines::lines().front();
  UDFDocument document;
  document.blocks.push_back(UDFBlock::paragraph(line.paragraph));
  ASSERT_TRUE(load(document));
  const auto expectLaidOutFor = [&](int code) {
    SCOPED_TRACE(code);
    ASSERT_EQ(run(QStringLiteral("document.querySelectorAll('#udf-body-zone p').length")).toInt(), 1);
    const TabLayout layout = pageTabLayout();
    ASSERT_EQ(layout.size(), 1u);
    ASSERT_EQ(layout[0].size(), std::size_t(line.tabs) + 1);
    const bool steps = code == UDFAlignment::center || code == UDFAlignment::right;
    for (std::size_t t = 0; steps && t < std::size_t(line.tabs); ++t) {
      EXPECT_NEAR(layout[0][t][1] - layout[0][t][0], 10.0, 0.1) << "tab " << t;
    }
    if (!steps) {
      EXPECT_NEAR(layout[0][std::size_t(line.tabs) - 1][1], line.lastTabEnd, 0.1);
    }
    UDFDocument aligned = document;
    aligned.blocks[0].asParagraph()->alignment = UDFAlignment(UDFAlignment::Case(code));
    expectSameTabLayout(layout, printedTabLayout(aligned));
  };
  for (const int code : {1, 2, 3, 0}) {
    select(QStringLiteral("#udf-body-zone p.udf-p"), 1);
    run(QStringLiteral("VelkUDF.setAlignment(%1)").arg(code));
    wait(50);
    expectLaidOutFor(code);
  }
  pressKeys({kUndo, kUndo});
  wait(50);
  expectLaidOutFor(UDFAlignment::right);
}

// The editor page lays the receipt's label lines, lines with stops near or past the text area's
// edge and lines whose tabs find no stop of their own out as the print page does, when it opens
// and after typing in them: the values beside their labels, the text after a margin stop ending
// at the margin on the tab's line, tabs past a set's last stop or in a centred or right-aligned
// line moving a few points on, and a label column without a tab set on the default stops.
TEST(EditorPage_tabs, tabsStandWhereThePrintPutsThemBeforeAndAfterTyping) {
  const UDFDocument document = receiptMarginStopAndSteppingLines();
  ASSERT_TRUE(load(document));
  const TabLayout opened = pageTabLayout();
  expectReceiptMarginStopAndSteppingLines(opened, document.pageFormat.contentWidthPt());
  expectSameTabLayout(opened, printedTabLayout(document));

  // A label line, three margin stop lines, the label past its stop and the centred title typed
  // into after their first letter, the signature line at its end (15 tabs and "Tahsildar").
  const std::pair<int, int> typedAt[] = {{2, 1}, {5, 24}, {6, 1}, {7, 1}, {10, 1}, {12, 1}, {15, 1}};
  for (const auto &[paragraph, at] : typedAt) {
    select(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(%1)").arg(paragraph), at);
    pressKeys({{Qt::Key_W, Qt::NoModifier}});
  }
  const auto typed = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), document);
  ASSERT_TRUE(typed.ok());
  ASSERT_EQ(typed->blocks.at(1).plainText().left(3).toStdString(), "Dwo");
  ASSERT_TRUE(typed->blocks.at(4).plainText().endsWith(QLatin1String("Tahsildarw")));
  EXPECT_TRUE(typed->blocks.at(1).asParagraph()->hasEmptyTabSet()) << "the typed line keeps its tab set";
  ASSERT_EQ(typed->blocks.at(11).plainText().left(3).toStdString(), "Vwe");
  ASSERT_EQ(typed->blocks.at(14).plainText().left(3).toStdString(), "Ewk");
  const TabLayout edited = pageTabLayout();
  expectReceiptMarginStopAndSteppingLines(edited, document.pageFormat.contentWidthPt());
  expectSameTabLayout(edited, printedTabLayout(*typed));
}

// A line with a right stop 3 points past the text area, typed into at its start word by word
// until it no longer fits on one line: at that first overflow the word before the tab still fits
// on line 1, as on paper, where the tab makes up the rest of the line and the tabbed text starts
// line 2 at the left. The page shows the line so while typing and after the save opens again.
// (The page took the word along to line 2 with the wide box it had before the overflow, and kept
// the tabbed text at the margin there.)
TEST(EditorPage_tabs, anOverfullLineWithAStopPastTheMarginWrapsAsPrinted) {
  UDFDocument document;
  ASSERT_NEAR(document.pageFormat.contentWidthPt(), 467.7, 0.05);
  // Eight words in, a few more fill the line.
  document.blocks.push_back(UDFBlock::paragraph(
      tabbedParagraph(QStringLiteral("kelime ").repeated(8) + QStringLiteral("Ad"), QStringLiteral("SAĞDAKİ"), {{470.7, 1, 0}})));
  ASSERT_TRUE(load(document));
  const auto oneLine = [] {
    const QList<double> end = paragraphEnd(0);
    return end.size() == 3 && end[2] < 1.0;
  };
  ASSERT_TRUE(oneLine());
  select(QStringLiteral("#udf-body-zone p.udf-p"), 0);
  int words = 0;
  for (; words < 20 && oneLine(); ++words) {
    pressKeys({{Qt::Key_K, Qt::NoModifier},
               {Qt::Key_E, Qt::NoModifier},
               {Qt::Key_L, Qt::NoModifier},
               {Qt::Key_I, Qt::NoModifier},
               {Qt::Key_M, Qt::NoModifier},
               {Qt::Key_E, Qt::NoModifier},
               {Qt::Key_Space, Qt::NoModifier}});
  }
  ASSERT_FALSE(oneLine()) << "the line overflows after " << words << " words";
  const auto saved = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), document);
  ASSERT_TRUE(saved.ok());
  ASSERT_TRUE(saved->blocks.at(0).plainText().endsWith(QStringLiteral("kelime Ad\tSAĞDAKİ")))
      << saved->blocks.at(0).plainText().toStdString();

  const TabLayout printed = printedTabLayout(*saved);
  ASSERT_EQ(printed.size(), 1u);
  ASSERT_EQ(printed[0].size(), 2u);
  EXPECT_NEAR(printed[0][0][2], 0.0, 1.0) << "the tab on line 1";
  EXPECT_NEAR(printed[0][0][1], document.pageFormat.contentWidthPt(), 0.1) << "up to the margin";
  EXPECT_GT(printed[0][1][1], 10.0) << "the tabbed text on line 2";
  EXPECT_LT(printed[0][1][0], 60.0) << "at its left";
  SCOPED_TRACE("typed");
  expectSameTabLayout(pageTabLayout(), printed);
  ASSERT_TRUE(load(*saved));
  SCOPED_TRACE("opened again");
  expectSameTabLayout(pageTabLayout(), printed);

  // The PDF, as pdftotext reads its lines.
  const auto pdf = UDFPDFPrintJob::runAndWait(*saved, std::chrono::seconds(120));
  ASSERT_TRUE(pdf.ok());
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("satir.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(pdf.value()) == pdf.value().size());
  file.close();
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished(60000));
  const QStringList lines = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines[0].trimmed().endsWith(QLatin1String("kelime Ad"))) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(lines[1].trimmed().toStdString(), "SAĞDAKİ");
}

namespace {

// The face of a bold, italic, underlined, red 14 point Arial line.
UDFTextRun faceOfTheLine(const QString &text) {
  UDFTextRun run;
  run.text = text;
  run.family = QStringLiteral("Arial");
  run.size = 14.0;
  run.bold = true;
  run.italic = true;
  run.underline = true;
  run.foreground = UDFARGBColor{0xC0, 0x00, 0x00, 0xFF};
  return run;
}

// Each inline of the paragraph as "text" or "<tab>", and whether it is set in `face`.
std::vector<std::pair<QString, bool>> inlinesInFace(const UDFParagraph &paragraph, const UDFTextRun &face) {
  std::vector<std::pair<QString, bool>> out;
  for (const UDFInlineNode &node : paragraph.inlines) {
    if (const UDFInlineTab *tab = node.asTab()) {
      const UDFTextRun lines = tab->formatting();
      out.emplace_back(QStringLiteral("<tab>"), tab->family == face.family && tab->size == face.size && lines.bold == face.bold &&
                                                    lines.italic == face.italic && lines.underline == face.underline);
    } else if (const UDFTextRun *run = node.asText(); run && !run->text.isEmpty()) {
      UDFTextRun same = face;
      same.text = run->text;
      out.emplace_back(run->text, *run == same);
    }
  }
  return out;
}

// How the page shows each text node of the n-th body paragraph (the tab boxes' en spaces among
// them): its text and the computed family, size, weight, slant, lines and colour of its element.
QStringList shownFaces(int index) {
  return run(QStringLiteral("(function () {"
                            "  var p = document.querySelectorAll('#udf-body-zone p.udf-p')[%1], out = [];"
                            "  var walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT);"
                            "  for (var n = walker.nextNode(); n; n = walker.nextNode()) {"
                            "    var s = getComputedStyle(n.parentNode);"
                            "    out.push([n.parentNode.classList.contains('udf-tab') ? '<tab>' : n.data,"
                            "              s.fontFamily.split(',')[0].replace(/[\"']/g, ''), s.fontSize, s.fontWeight,"
                            "              s.fontStyle, s.textDecorationLine, s.color].join(' '));"
                            "  }"
                            "  return out;"
                            "})()")
                 .arg(index))
      .toStringList();
}

} // namespace

// On a bold, italic, underlined, red 14 point Arial line, typed at its end: a letter, Tab and
// letters again; and plain text with tabs and lines pasted there. Each tab and the text after it
// take the face of the text before the caret, as a typed letter does, on the page and in the
// saved file. (They were shown and saved in the paragraph's 12 point Times New Roman.)
TEST(EditorPage_tabs, aTabAndWhatFollowsItTakeTheFaceBeforeTheCaret) {
  const UDFTextRun face = faceOfTheLine(QStringLiteral("DAVACI"));
  UDFDocument document;
  UDFParagraph line;
  line.inlines = {UDFInlineNode::text(face)};
  document.blocks = {UDFBlock::paragraph(line), UDFBlock::paragraph(line), UDFBlock::paragraph(line)};
  ASSERT_TRUE(load(document));
  select(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(1)"), 6);
  pressKeys({{Qt::Key_A, Qt::NoModifier},
             {Qt::Key_Tab, Qt::NoModifier},
             {Qt::Key_B, Qt::NoModifier},
             {Qt::Key_C, Qt::NoModifier},
             {Qt::Key_Tab, Qt::NoModifier},
             {Qt::Key_D, Qt::NoModifier}});
  select(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(2)"), 6);
  QApplication::clipboard()->setText(QStringLiteral("\tAd\tSoyad\nAli\tKaya"));
  pressKeys({{Qt::Key_V, Qt::ControlModifier}});
  select(QStringLiteral("#udf-body-zone p.udf-p:nth-of-type(4)"), 6);
  QApplication::clipboard()->setText(QStringLiteral("\tTC\t123"));
  pressKeys({{Qt::Key_V, Qt::ControlModifier}});
  const auto saved = UDFEditorBridgeCodec::apply(snapshot().value_or(QString()), document);
  ASSERT_TRUE(saved.ok());

  const std::vector<std::vector<std::pair<QString, bool>>> expected = {
      {{"DAVACIa", true}, {"<tab>", true}, {"bc", true}, {"<tab>", true}, {"d", true}},
      {{"DAVACI", true}, {"<tab>", true}, {"Ad", true}, {"<tab>", true}, {"Soyad", true}},
      {{"Ali", true}, {"<tab>", true}, {"Kaya", true}},
      {{"DAVACI", true}, {"<tab>", true}, {"TC", true}, {"<tab>", true}, {"123", true}}};
  ASSERT_EQ(saved->blocks.size(), expected.size());
  for (std::size_t p = 0; p < expected.size(); ++p) {
    SCOPED_TRACE(testing::Message() << "paragraph " << p);
    EXPECT_EQ(inlinesInFace(*saved->blocks[p].asParagraph(), face), expected[p]);
    const QStringList shown = shownFaces(int(p));
    ASSERT_FALSE(shown.isEmpty());
    const QString before = shown.front().section(QLatin1Char(' '), 1);
    for (const QString &piece : shown) {
      EXPECT_EQ(piece.section(QLatin1Char(' '), 1).toStdString(), before.toStdString())
          << shown.join(QLatin1Char('\n')).toStdString();
    }
  }
  const QString tab = firstTabElement(UDFXMLSerializer::serialize(*saved));
  for (const char *attribute : {"family=\"Arial\"", "size=\"14\"", "bold=\"true\"", "italic=\"true\"", "underline=\"true\""}) {
    EXPECT_TRUE(tab.contains(QLatin1String(attribute))) << tab.toStdString();
  }
}

namespace {

// The body's block of `document` whose text starts with `text`.
int blockOpeningWith(const UDFDocument &document, const QString &text) {
  for (std::size_t i = 0; i < document.blocks.size(); ++i) {
    if (document.blocks[i].plainText().startsWith(text)) {
      return int(i);
    }
  }
  ADD_FAILURE() << "no block starts with " << text.toStdString();
  return 0;
}

// A run of `text` in the face of the tab element `tab`, with the style name of its run: what
// text typed beside the tab is.
UDFTextRun runOfTab(const UDFInlineTab &tab, const QString &text) {
  UDFTextRun run = tab.formatting();
  run.text = text;
  run.family = tab.family;
  run.size = tab.size;
  if (const QString *resolver = tab.preservedAttributes.value(u"resolver")) {
    run.resolver = *resolver;
  }
  return run;
}

} // namespace

// The court minute's lines that open with a tab: "\tÖ.Ü.", whose tab is a character of its bold run,
// and its last line, whose bold tab is an element of its own before a bold run. Letters typed at
// such a line's start (Home, then the keys) take the face of the tab after them, as letters typed
// at the start of any other line take the face of the text after them: the save is the command
// line's save of the minute with a run of those letters before the tab, a run of the tab's run
// (its element's attributes) or in the tab element's face and style, its line feed where the file
// put it. (They were typed in the paragraph's plain 12 points.)
TEST(EditorPage_tabs, lettersTypedBeforeALinesOpeningTabTakeTheTabsFace) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument minutes = sample(QStringLiteral("court-minutes.udf"));
  const struct {
    const char *what;
    QString opening;
    std::function<UDFTextRun(const UDFParagraph &)> typed;
  } cases[] = {
      {"a tab of the line's bold run", QStringLiteral("\tÖ"),
       [](const UDFParagraph &line) {
         UDFTextRun run = *line.inlines.front().asText();
         EXPECT_TRUE(run.bold && run.text.startsWith(u'\t'));
         run.text = QStringLiteral("xy");
         return run;
       }},
      {"a bold tab element of its own", QStringLiteral("\t*Şr"),
       [](const UDFParagraph &line) {
         const UDFInlineTab *tab = line.inlines.front().asTab();
         EXPECT_TRUE(tab && tab->formatting().bold);
         return tab ? runOfTab(*tab, QStringLiteral("xy")) : UDFTextRun{};
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(load(minutes));
    const int index = blockOpeningWith(minutes, c.opening);
    select(QStringLiteral("#udf-body-zone [data-udf-load-index=\"%1\"]").arg(index), 3);
    pressKeys({{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_X, Qt::NoModifier}, {Qt::Key_Y, Qt::NoModifier}});
    UDFDocument expected = minutes;
    UDFParagraph &line = *expected.blocks.at(std::size_t(index)).asParagraph();
    line.inlines.insert(line.inlines.begin(), UDFInlineNode::text(c.typed(line)));
    EXPECT_EQ(UDFXMLSerializer::serialize(savedByThePage(minutes)).toStdString(),
              UDFXMLSerializer::serialize(expected).toStdString());
  }
}
