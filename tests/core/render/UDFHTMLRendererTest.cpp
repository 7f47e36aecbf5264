// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFHTMLRenderer.h"
#include "core/model/UDFBlock.h"
#include "core/model/UDFDocument.h"
#include "core/model/UDFTabStop.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace RenderFixtures;

// Small hand-built blocks are rendered to HTML and the markup is compared as text. A few tests
// compare the full output; the others look for a fragment or count it, so the order of attributes
// and declarations inside a fragment is fixed as well. The editable flag picks the form: true, the
// default here, gives the editor page, and false gives the standalone export. The tab test also
// covers the printed page, which has its own entry point.
std::string render(const std::vector<UDFBlock> &blocks, bool editable = true) {
  return UDFHTMLRenderer::renderBlocksHTML(blocks, timesStyle(), editable).toStdString();
}

bool contains(const std::string &haystack, const std::string &needle) { return haystack.find(needle) != std::string::npos; }

// The search moves on by one character, so overlapping matches count: "aa" is found twice in
// "aaa".
size_t count(const std::string &haystack, const std::string &needle) {
  size_t n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
    ++n;
  }
  return n;
}

TEST(HTMLRenderer_blocks, emptyListGivesNothing) { EXPECT_EQ(render({}), ""); }

// This fixes the whole element: the order of the attributes, two decimals for every measure, and
// the line break after the closing tag. The fallback fonts follow the style's family even when
// they repeat it, so 'Times New Roman' stands there twice.
TEST(HTMLRenderer_blocks, plainParagraphIsWrittenExactly) {
  EXPECT_EQ(render({paragraphBlock(textParagraph(u"Merhaba"))}),
            "<p class=\"udf-p\" data-udf-align=\"0\" data-udf-left-indent=\"0.00\" data-udf-right-indent=\"0.00\" "
            "data-udf-first-indent=\"0.00\" data-udf-line-spacing=\"1.00\" data-udf-space-above=\"0.00\" "
            "data-udf-space-below=\"0.00\" style=\"text-align:left;line-height:1.00;font-family:'Times New Roman', "
            "'Times New Roman', serif\">Merhaba</p>\n");
}

// Two kinds of empty paragraph are covered: one with no inlines and one whose only run has no
// text. A browser gives an empty paragraph no line of its own, hence the <br>. The list marker
// doesn't count as content, so the numbered paragraph gets its <br> after the marker.
TEST(HTMLRenderer_blocks, emptyParagraphsGetALineBreak) {
  UDFParagraph numbered = textParagraph(u"");
  numbered.numbered = true;
  const std::string html = render({paragraphBlock(UDFParagraph{}), paragraphBlock(numbered)});
  EXPECT_TRUE(contains(html, "serif\"><br></p>\n"));
  EXPECT_TRUE(contains(html, "<span class=\"udf-list-marker\" data-udf-marker=\"true\" contenteditable=\"false\">1. "
                             "</span><br></p>"));
}

// The first item is 1, the cell starts its own count at 1 again, and the two items after the
// bullet are 2 and 3. So neither the table nor the bullet resets the outer list, and the item in
// the cell doesn't move it on.
TEST(HTMLRenderer_lists, countersRunAcrossInterruptionsAndRestartInCells) {
  const UDFParagraph item = numberedParagraph(u"madde", 3, 0);
  UDFParagraph bullet = textParagraph(u"nokta");
  bullet.bulleted = true;
  const UDFBlock table = singleCellTable({paragraphBlock(item)});
  const std::string html = render(
      {paragraphBlock(item), table, paragraphBlock(bullet), paragraphBlock(item), paragraphBlock(item)});
  // The leading ">" ties the match to the start of the marker; without it "11. " would count as
  // "1. " too.
  EXPECT_EQ(count(html, ">1. </span>"), 2u) << "the first item and the one inside the cell";
  EXPECT_EQ(count(html, ">2. </span>"), 1u);
  EXPECT_EQ(count(html, ">3. </span>"), 1u);
  EXPECT_TRUE(contains(html, ">\u2022 </span>"));
}

// No list id is set on these paragraphs. Numbered ones fall into list 1 and share its counter, so
// the second shows 2, while the bulleted one falls into list 2. The id, level and bullet type are
// written out although the paragraph didn't state them.
TEST(HTMLRenderer_lists, defaultListIds) {
  UDFParagraph numbered = textParagraph(u"a");
  numbered.numbered = true;
  UDFParagraph bulleted = textParagraph(u"b");
  bulleted.bulleted = true;
  const std::string html = render({paragraphBlock(numbered), paragraphBlock(numbered), paragraphBlock(bulleted)});
  EXPECT_EQ(count(html, "data-udf-list-id=\"1\""), 2u);
  EXPECT_TRUE(contains(html, ">2. </span>"));
  EXPECT_TRUE(contains(html, "data-udf-bulleted=\"true\" data-udf-bullet-type=\"BULLET_TYPE_ELLIPSE\" "
                             "data-udf-list-id=\"2\" data-udf-list-level=\"0\""));
}

// Each case names a fragment that has to be in the output and, where it matters, one that must not
// be.
TEST(HTMLRenderer_paragraphs, declarationTable) {
  const struct {
    const char *what;
    UDFParagraph paragraph;
    std::string present;
    std::string absent;
  } cases[] = {
      {"line spacing below one",
       [] {
         auto p = textParagraph(u"x");
         // The data attribute keeps the 0.80 of the document, while the CSS line height is raised
         // to 1.00. The next case checks the CSS side of the same paragraph.
         p.lineSpacing = 0.8;
         return p;
       }(),
       "data-udf-line-spacing=\"0.80\"", "line-height:0.80"},
      {"line spacing raised in CSS",
       [] {
         auto p = textParagraph(u"x");
         p.lineSpacing = 0.8;
         return p;
       }(),
       "line-height:1.00", ""},
      {"list indent", numberedParagraph(u"x", 1, 1), "margin-left:36.00pt", ""},
      {"tiny indent",
       [] {
         auto p = textParagraph(u"x");
         // An indent this small is still recorded in its data attribute but gives no CSS margin.
         p.leftIndent = 0.005;
         return p;
       }(),
       "data-udf-left-indent", "margin-left"},
      {"negative first line",
       [] {
         auto p = textParagraph(u"x");
         // A negative value is a hanging first line, so the declaration can't depend on the indent
         // being above zero.
         p.firstLineIndent = -18;
         return p;
       }(),
       "text-indent:-18.00pt", ""},
      {"justify and spacing",
       [] {
         auto p = textParagraph(u"x");
         // The expected text is one unbroken stretch, so it also shows that no left margin or
         // first line indent is written between these declarations when they are not set.
         p.alignment = UDFAlignment::justify;
         p.spaceAbove = 6;
         p.spaceBelow = 4;
         p.rightIndent = 3;
         p.size = 11;
         return p;
       }(),
       "text-align:justify;line-height:1.00;margin-right:3.00pt;margin-top:6.00pt;margin-bottom:4.00pt;"
       "font-family:'Times New Roman', 'Times New Roman', serif;font-size:11.00pt",
       ""},
  };
  for (const auto &c : cases) {
    const std::string html = render({paragraphBlock(c.paragraph)});
    EXPECT_TRUE(contains(html, c.present)) << c.what << "\n" << html;
    // An empty string is found in any text, so a case without an absent fragment has to skip this
    // check or it would fail every time.
    if (!c.absent.empty()) {
      EXPECT_FALSE(contains(html, c.absent)) << c.what << "\n" << html;
    }
  }
}

TEST(HTMLRenderer_runs, declarationsAndWrapping) {
  UDFTextRun run;
  run.text = QStringLiteral("a<&\"'");
  // The apostrophe and the semicolon are dropped from the family, giving 'OBrien'. The apostrophe
  // would otherwise end the quoted CSS name early. In the run's text the apostrophe stays as it
  // is.
  run.family = QStringLiteral("O'Brien;");
  run.size = 10.5;
  // Underline and strikethrough have to share one text-decoration, as a second declaration would
  // replace the first.
  run.bold = run.italic = run.underline = run.strikethrough = true;
  run.isSubscript = run.isSuperscript = true;
  // The last number is the alpha: 128 / 255 = 0.50196, written as 0.502. An opaque color is
  // written as #RRGGBB instead, as the field in the editor form test shows.
  run.foreground = UDFARGBColor{255, 0, 0, 128};
  // A white background on a run gives no declaration: the expected style ends with the color.
  run.background = UDFARGBColor::white();
  UDFParagraph p;
  p.inlines.push_back(UDFInlineNode::text(run));
  EXPECT_TRUE(contains(render({paragraphBlock(p)}),
                       "<span style=\"font-family:'OBrien', 'Times New Roman', serif;font-size:10.50pt;"
                       "font-weight:700;font-style:italic;text-decoration:underline line-through;"
                       "color:rgba(255, 0, 0, 0.502)\"><sub><sup>a&lt;&amp;&quot;'</sup></sub></span>"));
}

TEST(HTMLRenderer_inlines, tabSpaceFieldImage) {
  UDFParagraph p;
  p.inlines.push_back(UDFInlineNode::tab());
  // A space element without text of its own is still drawn as one space, and without a family or
  // size it gets no style.
  p.inlines.push_back(UDFInlineNode::space(UDFInlineSpace{QString(), std::nullopt, std::nullopt}));
  // The field has an empty value, so its name is shown in braces. With a value, as in the editor
  // form test, the value is shown instead.
  p.inlines.push_back(
      UDFInlineNode::field(UDFField{QStringLiteral("Ad"), QStringLiteral("text"), QString(), {}, {}, false, false, false, {}}));
  UDFInlineImage image;
  image.base64Data = QStringLiteral("iVBORw0KGgo=");
  image.mimeType = QStringLiteral("image/png");
  // Only the width is set. The style then leaves the height out, while data-udf-height is still
  // written, with an empty value.
  image.width = 20;
  p.inlines.push_back(UDFInlineNode::image(image));
  EXPECT_TRUE(contains(render({paragraphBlock(p)}),
                       "><span class=\"udf-tab\" data-udf-tab=\"true\" contenteditable=\"false\">\u2002</span>"
                       "<span data-udf-space=\"true\"> </span>"
                       "<span class=\"udf-field\" data-udf-field-name=\"Ad\" data-udf-field-type=\"text\">{Ad}</span>"
                       "<img class=\"udf-img\" src=\"data:image/png;base64,iVBORw0KGgo=\" alt=\"Görsel\" "
                       "style=\"width:20.00pt;\" data-udf-width=\"20.00\" data-udf-height=\"\" /></p>\n"));
}

// A tab box takes the lines of the element it stands in: a tab character of an underlined run is
// a box inside the run's element, and a tab element that is itself bold and underlined (as the
// court's editor writes it, `<tab bold="true" underline="true">`) states them, and its own size,
// on its own box. The editor page and the printed page draw them so; the standalone export keeps
// its plain tab. The editor page also carries the tab's unread attributes, to give them back.
TEST(HTMLRenderer_tabs, boxesTakeTheLinesOfTheirRunOrOfTheTabElement) {
  UDFTextRun label;
  label.text = QStringLiteral("DAVALI\t\t:");
  label.bold = label.underline = true;
  UDFInlineTab lined;
  // Names and values are matched without regard to case or outer spaces, so "Underline" with "
  // TRUE " underlines the box, and "false" for italic adds nothing. The preserved copy keeps the
  // spelling and the spaces exactly as given.
  lined.preservedAttributes.entries = {{QStringLiteral("bold"), QStringLiteral("true")},
                                       {QStringLiteral("Underline"), QStringLiteral(" TRUE ")},
                                       {QStringLiteral("italic"), QStringLiteral("false")}};
  UDFInlineTab plain;
  // An underline stated as false draws no line, so the size is the only declaration on this box.
  plain.preservedAttributes.entries = {{QStringLiteral("underline"), QStringLiteral("false")}};
  plain.size = 11.0;
  UDFParagraph p;
  p.inlines = {UDFInlineNode::text(label), UDFInlineNode::tab(lined), UDFInlineNode::tab(plain)};
  const std::vector<UDFBlock> blocks = {paragraphBlock(p)};
  // The box for a tab character inside a run has no data-udf-tab; the box for a tab element does.
  // That attribute is what tells the two apart in the page.
  const std::string editorBox = "<span class=\"udf-tab\" contenteditable=\"false\">\u2002</span>";
  // The printed page has neither the data attributes nor contenteditable, but keeps the style of
  // each box.
  const std::string printBox = "<span class=\"udf-tab\">\u2002</span>";
  const struct {
    const char *form;
    std::string html;
    std::string expected;
  } cases[] = {
      {"editor", render(blocks),
       "font-weight:700;text-decoration:underline\">DAVALI" + editorBox + editorBox +
           ":</span><span class=\"udf-tab\" data-udf-tab=\"true\" data-udf-preserved=\""
           "[[&quot;bold&quot;,&quot;true&quot;],[&quot;Underline&quot;,&quot; TRUE "
           "&quot;],[&quot;italic&quot;,&quot;false&quot;]]\" "
           "contenteditable=\"false\" style=\"font-weight:700;text-decoration:underline\">\u2002</span>"
           "<span class=\"udf-tab\" data-udf-tab=\"true\" data-udf-preserved=\"[[&quot;underline&quot;,&quot;false&quot;]]\" "
           "contenteditable=\"false\" style=\"font-size:11.00pt\">\u2002</span></p>"},
      {"print", UDFHTMLRenderer::renderPrintBlocks(blocks, timesStyle()).join(QString()).toStdString(),
       "font-weight:700;text-decoration:underline\">DAVALI" + printBox + printBox +
           ":</span><span class=\"udf-tab\" style=\"font-weight:700;text-decoration:underline\">\u2002</span>"
           "<span class=\"udf-tab\" style=\"font-size:11.00pt\">\u2002</span></p>"},
      {"standalone", render(blocks, false),
       "font-weight:700;text-decoration:underline\">DAVALI\t\t:</span>"
       "<span class=\"udf-tab\" data-udf-tab=\"true\">\t</span><span class=\"udf-tab\" data-udf-tab=\"true\">\t</span></p>"},
  };
  for (const auto &c : cases) {
    EXPECT_TRUE(contains(c.html, c.expected)) << c.form << "\n" << c.html;
  }
}

// What the editor page gives back on saving although it does not show it: a field's and a space's
// own formatting, tab stops, row names and row borders, a picture's unread attributes. Only the
// first shows, and so is written in every form; the rest only for the editor page.
TEST(HTMLRenderer_editorForm, writesWhatThePageGivesBack) {
  UDFParagraph p = textParagraph(u"x");
  // Each stop is written as its three values joined by colons, and the stops are joined by commas.
  // The position isn't padded to two decimals as the indents are: 144 stays "144".
  p.tabSet = {UDFTabStop{72.25, 2, 1}, UDFTabStop{144, 0, 0}};
  p.inlines.push_back(UDFInlineNode::space(UDFInlineSpace{QStringLiteral(" "), QStringLiteral("Arial"), 9.0}));
  p.inlines.push_back(UDFInlineNode::field(UDFField{QStringLiteral("Ad"), QStringLiteral("text"), QStringLiteral("v"),
                                                    std::nullopt, 14.0, true, false, true, UDFARGBColor{0xC0, 0, 0, 0xFF}}));
  UDFInlineImage picture;
  picture.base64Data = QStringLiteral("iVBORw0KGgo=");
  picture.preservedAttributes.entries = {{QStringLiteral("description"), QStringLiteral("mühür")}};
  p.inlines.push_back(UDFInlineNode::image(picture));
  UDFTableRow named{QStringLiteral("başlık"),
                    QStringLiteral("dataRow"),
                    std::nullopt,
                    QStringLiteral("borderNone"),
                    {plainCell({paragraphBlock(p)})}};
  // This row has a name that is empty, so data-udf-row-name="" is written. A row with no name at
  // all, as in the table test below, gets no such attribute. The border is not set here, so its
  // attribute is left out.
  UDFTableRow emptyName{QString(), QStringLiteral("dataRow"), std::nullopt, std::nullopt, {plainCell({})}};
  const std::vector<UDFBlock> blocks = {
      UDFBlock::table(UDFTable::make(QStringLiteral("Sabit"), 1, {}, QStringLiteral("borderCell"), {named, emptyName}))};
  const std::string shown[] = {
      "<span data-udf-space=\"true\" style=\"font-family:'Arial', 'Times New Roman', serif;font-size:9.00pt\"> </span>",
      "<span class=\"udf-field\" data-udf-field-name=\"Ad\" data-udf-field-type=\"text\" "
      "style=\"font-size:14.00pt;font-weight:700;text-decoration:underline;color:#C00000\">v</span>"};
  const std::string kept[] = {" data-udf-tab-set=\"72.25:2:1,144:0:0\"",
                              "<tr data-udf-row-type=\"dataRow\" data-udf-row-name=\"başlık\" "
                              "data-udf-row-border=\"borderNone\">",
                              "<tr data-udf-row-type=\"dataRow\" data-udf-row-name=\"\">",
                              " data-udf-preserved=\"[[&quot;description&quot;,&quot;mühür&quot;]]\" />"};
  // The same blocks are rendered in both forms, so a difference between the two strings comes from
  // the flag alone.
  const std::string editor = render(blocks, true);
  const std::string standalone = render(blocks, false);
  for (const std::string &html : shown) {
    EXPECT_TRUE(contains(editor, html)) << html;
    EXPECT_TRUE(contains(standalone, html)) << html;
  }
  for (const std::string &html : kept) {
    EXPECT_TRUE(contains(editor, html)) << html;
    EXPECT_FALSE(contains(standalone, html)) << html;
  }
}

TEST(HTMLRenderer_safety, hostileImageAndFamilyCannotLeaveTheirContext) {
  UDFParagraph p;
  UDFInlineImage quoted;
  // Quotes, spaces and brackets are not Base64, so this image is left out altogether and not
  // written in part.
  quoted.base64Data = QStringLiteral("AAAA\" onerror=\"alert(1)");
  p.inlines.push_back(UDFInlineNode::image(quoted));
  UDFInlineImage badType;
  // A line break inside the data is only removed, so this image stays and its source reads
  // iVBORw0K. Its type is not a plain MIME type and is written as image/png.
  badType.base64Data = QStringLiteral("iVBO\nRw0K");
  badType.mimeType = QStringLiteral("image/png\" onload=\"x");
  p.inlines.push_back(UDFInlineNode::image(badType));
  UDFTextRun run;
  run.text = QStringLiteral("t");
  // The family goes into a style attribute, where its angle brackets must not come through as a
  // tag.
  run.family = QStringLiteral("</style><script>alert(1)</script>");
  p.inlines.push_back(UDFInlineNode::text(run));
  const std::string html = render({paragraphBlock(p)});
  EXPECT_FALSE(contains(html, "onerror")) << html;
  EXPECT_FALSE(contains(html, "onload")) << html;
  EXPECT_FALSE(contains(html, "<script")) << html;
  EXPECT_EQ(count(html, "<img"), 1u) << "only the image with Base64 data is written";
  EXPECT_TRUE(contains(html, "src=\"data:image/png;base64,iVBORw0K\"")) << html;
}

TEST(HTMLRenderer_tables, bordersFillsAndColumns) {
  UDFTableCell white = plainCell({paragraphBlock(textParagraph(u"a"))});
  // White is recorded as the fill color in the data attribute, but no background declaration
  // follows in the style.
  white.fillColor = UDFARGBColor::white();
  // With 5 the top and bottom lines are drawn and the left and right ones are "none".
  white.borderSpec = 5;
  UDFTableCell none = plainCell({});
  // The border name is matched whatever its case: all the lines go, while the attribute keeps the
  // spelling given.
  none.border = QStringLiteral("BorderNone");
  none.colSpan = 2;
  // Column widths are shares of the sum of the spans: 100 / 400 = 25% and 300 / 400 = 75%. The
  // column count of 3 is written as given although there are only two spans, and just two <col>
  // elements come out.
  UDFTable table = UDFTable::make(QStringLiteral("Sabit"), 3, {100, 300}, QStringLiteral("borderCell"),
                                  {UDFTableRow{std::nullopt, QStringLiteral("dataRow"), 12.5, std::nullopt, {white, none}}});
  const std::string html = render({UDFBlock::table(table)});
  EXPECT_TRUE(contains(html, "<table class=\"udf-table\" data-udf-table-name=\"Sabit\" data-udf-col-count=\"3\" "
                             "data-udf-col-spans=\"100.00,300.00\" data-udf-border=\"borderCell\"><colgroup>"
                             "<col style=\"width:25.00%\" data-udf-col-pt=\"100.00\"><col style=\"width:75.00%\" "
                             "data-udf-col-pt=\"300.00\"></colgroup><tbody>\n<tr data-udf-row-type=\"dataRow\" "
                             "style=\"height:12.50pt\">\n"))
      << html;
  EXPECT_TRUE(contains(
      html,
      "<td data-udf-border=\"borderCell\" data-udf-border-spec=\"5\" "
      "data-udf-border-style=\"borderStyle-solid\" data-udf-border-width=\"0.75\" "
      "data-udf-border-color=\"#000000\" data-udf-fill-color=\"#FFFFFF\" style=\"vertical-align:top;border-top:0.75pt solid "
      "#000000;border-right:none;border-bottom:0.75pt solid #000000;border-left:none\">"))
      << html;
  EXPECT_TRUE(contains(html, "<td colspan=\"2\" data-udf-border=\"BorderNone\"")) << html;
  EXPECT_TRUE(contains(html, "style=\"vertical-align:top;border:none\"></td>\n")) << html;
  EXPECT_TRUE(contains(html, "</tr>\n</tbody></table>\n")) << html;

  // The spans need not be points: 0.5 of a total of 1.0 is 50% for each column.
  UDFTable halves = table;
  halves.columnSpans = {0.5, 0.5};
  EXPECT_EQ(count(render({UDFBlock::table(halves)}), "width:50.00%"), 2u);
}

TEST(HTMLRenderer_blocks, pageBreakAndEditableFlag) {
  // The numbered paragraph is here for its marker, which carries contenteditable in the editor
  // form just as the page break does. The search below through the whole read-only output
  // therefore covers both.
  const std::vector<UDFBlock> blocks = {UDFBlock::pageBreak(), paragraphBlock(numberedParagraph(u"x", 1, 0))};
  EXPECT_TRUE(contains(render(blocks, true),
                       "<div class=\"udf-page-break\" data-udf-page-break=\"true\" contenteditable=\"false\"></div>\n"));
  const std::string readOnly = render(blocks, false);
  EXPECT_TRUE(contains(readOnly, "<div class=\"udf-page-break\" data-udf-page-break=\"true\"></div>\n"));
  EXPECT_FALSE(contains(readOnly, "contenteditable"));
}

// Text and attribute values escape the four markup characters, an entity's "&" too; the apostrophe
// stays, as every attribute is written in double quotes.
TEST(HTMLRenderer_escape, replacesFourCharactersInTextAndAttributes) {
  // The "&amp;" in the input has to come out as "&amp;amp;", so that a reader sees the same
  // characters again. If the characters are replaced one after another, "&" has to go first, or
  // the "&" of a fresh "&lt;" would be escaped a second time.
  const QString markup = QStringLiteral("<a href=\"x\">&amp;'</a>");
  const std::string escaped = "&lt;a href=&quot;x&quot;&gt;&amp;amp;'&lt;/a&gt;";
  UDFParagraph p = textParagraph(u"");
  p.inlines.front().asText()->text = markup;
  p.resolver = markup;
  const std::string html = render({paragraphBlock(p)});
  // The ">" and "<" around the text show that it stands directly in its element: a run with no
  // formatting of its own gets no <span>.
  EXPECT_TRUE(contains(html, ">" + escaped + "<")) << html;
  EXPECT_TRUE(contains(html, "data-udf-resolver=\"" + escaped + "\"")) << html;
}

}
