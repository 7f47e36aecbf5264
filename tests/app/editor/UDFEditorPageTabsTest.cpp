// SPDX-License-Identifier: LicenseRef-Proprietary
// Tabs on the editor page stand at their paragraph's stops, as on paper, in Chromium.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorWebView.h"

#include <QTest>

#include <gtest/gtest.h>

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

// Where the text after the n-th paragraph's tab begins, ends and has its first comma, in points
// from the paragraph's left edge (the page's own points, whatever the zoom).
QList<double> edgesAfterTab(int index) {
  const QVariantList edges =
      run(QStringLiteral("(function () {"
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
                         "  return [pt(all.left), pt(all.right), pt(at.left)];"
                         "})()")
              .arg(index))
          .toList();
  QList<double> out;
  for (const QVariant &edge : edges) {
    out << edge.toDouble();
  }
  return out;
}

enum class TabEdge { start, end, centre, comma };

struct TabCase {
  const char *what;
  UDFParagraph paragraph;
  TabEdge edge;
  double at;
};

std::vector<TabCase> tabCases() {
  return {
      {"left stop", tabbedParagraph(QStringLiteral("ESAS NO"), QStringLiteral(": 2024/17"), {{183.0, 0, 0}}), TabEdge::start, 183.0},
      {"right stop", tabbedParagraph(QStringLiteral("Sol"), QStringLiteral("SAĞA YASLI"), {{400.0, 1, 0}}), TabEdge::end, 400.0},
      {"centre stop", tabbedParagraph(QString(), QStringLiteral("2. İŞ MAHKEMESİ"), {{200.0, 2, 0}}), TabEdge::centre, 200.0},
      {"decimal stop", tabbedParagraph(QStringLiteral("Tutar"), QStringLiteral("1234,56 TL"), {{300.0, 4, 0}}), TabEdge::comma, 300.0},
      {"no stops", tabbedParagraph(QStringLiteral("A"), QStringLiteral("Bir"), {}), TabEdge::start, 36.0},
      {"past the last stop", tabbedParagraph(QStringLiteral("Uzunca bir etiket metni"), QStringLiteral("Sonra"), {{20.0, 0, 0}}),
       TabEdge::start, 144.0},
  };
}

void expectAtTheirStops(const std::vector<TabCase> &all) {
  for (int i = 0; i < int(all.size()); ++i) {
    SCOPED_TRACE(all[std::size_t(i)].what);
    const QList<double> edges = edgesAfterTab(i);
    ASSERT_EQ(edges.size(), 3);
    const TabEdge edge = all[std::size_t(i)].edge;
    const double measured = edge == TabEdge::start ? edges[0]
                            : edge == TabEdge::end ? edges[1]
                            : edge == TabEdge::centre ? (edges[0] + edges[1]) / 2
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

} // namespace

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
  UDFDocument document;
  for (int i = 0; i < 400; ++i) {
    document.blocks.push_back(UDFBlock::paragraph(tabbedParagraph(QStringLiteral("ESAS NO"), QStringLiteral(": 2024/17"),
                                                         {{183.0, 0, 0}})));
  }
  ASSERT_TRUE(load(document));
  run(QStringLiteral("document.querySelectorAll('#udf-body-zone p.udf-p')[390].scrollIntoView()"));
  wait(300);
  const QList<double> edges = edgesAfterTab(390);
  ASSERT_EQ(edges.size(), 3);
  EXPECT_NEAR(edges[0], 183.0, 1.0);
}
