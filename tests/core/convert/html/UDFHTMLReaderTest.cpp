// SPDX-License-Identifier: LicenseRef-Proprietary
// The one reader of other programs' HTML: what it keeps of text, paragraphs, lists and tables, as
// the other program showed them, and what it says it could not carry over.
#include "HTMLReadingSupport.h"

#include "core/container/limits.h"
#include "core/convert/html/UDFHTMLReader.h"
#include "tests/support/ImportWarningKinds.h"
#include "tests/support/TableCellsText.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using namespace HTMLReadingSupport;
using Kind = UDFImportWarning::Kind;
using ImportWarningKinds::kindsOf;

// Reads the markup with the import's options and prints the runs of its first paragraph outside a
// table. "(none)" marks a reading without such a paragraph; a paragraph that is merely empty
// prints an empty string, so the two failures look different.
std::string firstRuns(const QString &html) {
  // The reading has to stay a named local: paragraphsOf gives pointers into its blocks, and they
  // would dangle if the reading were a temporary.
  const UDFHTMLReading reading = readAsImport(html);
  const std::vector<const UDFParagraph *> paragraphs = paragraphsOf(reading.blocks);
  return paragraphs.empty() ? std::string("(none)") : runsOf(*paragraphs.front()).toStdString();
}

// The counterpart of firstRuns for a paragraph's layout, with the same "(none)" and the same need
// to keep the reading alive while its paragraphs are looked at. Later paragraphs are ignored, so a
// row that needs more than one cannot be tested through it.
std::string firstLayout(const QString &html) {
  const UDFHTMLReading reading = readAsImport(html);
  const std::vector<const UDFParagraph *> paragraphs = paragraphsOf(reading.blocks);
  return paragraphs.empty() ? std::string("(none)") : layoutOf(*paragraphs.front()).toStdString();
}

// Character formatting from tags, attributes, style sheets and style attributes, in the order a
// browser lets them win.
TEST(HTMLReader_runs, formattingAsTheOtherProgramShowedIt) {
  // Sizes are expected in points at 0.75 to the pixel: "large" is 18px and so 13.5, and 16px is
  // 12. Headings are multiples of the 12 point base: h1 is 2 × 12 = 24, h3 is 1.17 × 12 = 14.04.
  const struct {
    const char *html;
    // As runsOf writes them against Times New Roman 12, so a value equal to that base prints
    // nothing: the 16px run "d" stands without braces although its markup states a size. A stated
    // black still prints as #000000, since a colour that is set differs from none. Neighbouring
    // texts with equal formatting are expected as one run, as in "bcd".
    const char *runs;
  } cases[] = {
      {"<p>düz <b>kalın</b> <i>eğik</i> <u>altı</u> <s>üstü</s> H<sub>2</sub>O x<sup>2</sup></p>",
       "düz |kalın{b}| |eğik{i}| |altı{u}| |üstü{s}| H|2{sub}|O x|2{sup}"},
      {"<p><span style=\"font-family:'Liberation Sans', sans-serif; font-size:14pt; font-weight:700; "
       "font-style:italic; text-decoration:underline line-through; color:#c00000; background-color:yellow\">hepsi</span></p>",
       "hepsi{b i u s Liberation Sans 14 #C00000 ^#FFFF00}"},
      // LibreOffice's font elements, whose style attribute overrides their size attribute.
      {"<p><font face=\"Liberation Sans\"><font size=\"2\" style=\"font-size: 11pt\">Ümit</font></font> "
       "<font color=\"c00000\" size=\"4\">kırmızı</font></p>",
       "Ümit{Liberation Sans 11}| |kırmızı{13.5 #C00000}"},
      // Word's class rules and their properties of its own; generic families name no font.
      {"<style><!-- p.MsoNormal {font-size:11.0pt; font-family:\"Calibri\",sans-serif;} "
       "span.Vurgu {font-weight:bold; color:windowtext} --></style>"
       "<p class=MsoNormal>normal <span class=Vurgu>vurgu</span> <span style='font-family:serif'>genel</span></p>",
       "normal {Calibri 11}|vurgu{b Calibri 11 #000000}| genel{Calibri 11}"},
      // A style attribute wins over a rule, an important rule over both.
      {"<style>b { font-weight: normal } .k { color: red !important }</style>"
       "<p><b style='font-weight:bold'>kalın</b> <b>ince</b> <span class=k style='color:blue'>kırmızı</span></p>",
       "kalın{b}| ince |kırmızı{#FF0000}"},
      // Sizes relative to the parent, keywords, pixels; headings as a browser draws them.
      {"<div style='font-size:10pt'><span style='font-size:150%'>a</span><span style='font-size:2em'>b</span>"
       "<span style='font-size:large'>c</span><span style='font-size:16px'>d</span></div>",
       "a{15}|b{20}|c{13.5}|d"},
      {"<h1>Başlık</h1>", "Başlık{b 24}"},
      {"<h3>Alt</h3>", "Alt{b 14.04}"},
      // "none" takes its parent's lines away; a white or transparent highlight is none.
      {"<p><u>a<span style='text-decoration:none'>b</span></u><span style='background:#ffffff'>c</span>"
       "<span style='background:transparent'>d</span></p>",
       "a{u}|bcd"},
      {"<p style='color:rgb(0, 128, 255)'>renk <span style='color:rgba(0,0,0,0)'>saydam</span></p>", "renk saydam{#0080FF}"},
  };
  // The literals hold Turkish letters as UTF-8, so they have to be decoded with fromUtf8; a
  // Latin-1 conversion would break each such letter into two characters.
  for (const auto &c : cases) {
    EXPECT_EQ(firstRuns(QString::fromUtf8(c.html)), c.runs) << c.html;
  }
}

// Alignment, indents, spacing and tab stops as the source states them; what it does not state is
// the import's.
TEST(HTMLReader_paragraphs, layoutAsTheSourceStatesIt) {
  // Left is where the first line starts when it hangs: a margin of 36 with an indent of -18 gives
  // left 36 - 18 = 18 and hanging 18, never a negative first. Margins of nested elements add up: a
  // blockquote's 40px is 30pt, and the paragraph's 10 makes 40, while the right side keeps 30. A
  // centimetre is 72 / 2.54 = 28.35pt.
  const struct {
    const char *html;
    const char *layout;
  } cases[] = {
      {"<p>düz</p>", "left left 0 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs []"},
      {"<p align=center>orta</p>", "center left 0 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs []"},
      {"<div style='text-align:justify'><p>iki yana, içerideki paragrafa geçer</p></div>",
       "justify left 0 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs []"},
      {"<style>p.Sag { text-align: right }</style><p class=Sag>sağ</p>",
       "right left 0 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs []"},
      {"<p style='margin-left:36pt; text-indent:18pt; margin-right:1cm'>girintili</p>",
       "left left 36 first 18 hanging 0 right 28.35 above 0 below 4 lines 1.15 tabs []"},
      // A first line out from the others is the court's hanging indent.
      {"<p style='margin-left:36.0pt;text-indent:-18.0pt'>asılı</p>",
       "left left 18 first 0 hanging 18 right 0 above 0 below 4 lines 1.15 tabs []"},
      {"<blockquote><p style='margin-left:10pt'>alıntı</p></blockquote>",
       "left left 40 first 0 hanging 0 right 30 above 0 below 4 lines 1.15 tabs []"},
      {"<p style='margin:6pt 0 12pt; line-height:150%'>aralıklı</p>",
       "left left 0 first 0 hanging 0 right 0 above 6 below 12 lines 1.5 tabs []"},
      {"<p style='font-size:10pt; line-height:15pt; margin-bottom:.0001pt'>satır</p>",
       "left left 0 first 0 hanging 0 right 0 above 0 below 0 lines 1.5 tabs []"},
      // Word's tab stops, from the margin, with their alignment and leader; the list tab is not one.
      {"<p style='tab-stops:list 18pt 72.0pt center 212.6pt right dotted 453.6pt'>a\tb\tc\td</p>",
       "left left 0 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs [72.0:0:0,212.6:2:0,453.6:1:1]"},
      {"<p style='margin-left:36pt;tab-stops:108pt'>a\tb</p>",
       "left left 36 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs [72.0:0:0]"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(firstLayout(QString::fromUtf8(c.html)), c.layout) << c.html;
  }
}

// White space as the other program showed it, tabs as tab elements in their text's face, line
// breaks as paragraph ends, and the empty lines of word processors.
TEST(HTMLReader_lines, whiteSpaceTabsAndBreaks) {
  // A break ends a line and opens no new one at the paragraph's end: "a<br>" is the one line "a",
  // a lone break is one empty line, and two breaks are two empty lines. White space in the source
  // collapses, but a tab that follows text or starts a paragraph is kept, unless it only indents a
  // wrapped source line.
  const struct {
    const char *html;
    // The blocks as linesOf gives them, joined with "|", so two bars side by side enclose an empty
    // paragraph and a lone "|" is two empty paragraphs. A tab is a real tab character here.
    const char *lines;
  } cases[] = {
      // LibreOffice wraps its source lines and indents them with tabs.
      {"<p>\n<b>Dava\nKonusu:</b>\tAlacak</p>\n<p>\tSekmeyle başlayan\n\tsatır</p>",
       "Dava Konusu:\tAlacak|\tSekmeyle başlayan satır"},
      {"<p>a  b <span> c</span>   </p>", "a b c"},
      {"<p>düz</p><p><br></p><p>a<br></p><p>b<br>c</p>", "düz||a|b|c"},
      {"<p><br/>\n<br/>\n\n</p>", "|"},
      {"gevşek <b>metin</b><div>blok</div>son", "gevşek metin|blok|son"},
      // Word's empty paragraph, its tabs and its runs of spaces.
      {"<p class=MsoNormal><o:p>&nbsp;</o:p></p><p>A<span style='mso-tab-count:2'>&nbsp;&nbsp;&nbsp; </span>:"
       "<span style='mso-spacerun:yes'>&nbsp; </span>B</p>",
       "|A\t\t:\u00A0 B"},
      {"<pre>\n  bir\tiki\n  üç</pre>", "  bir\tiki|  üç"},
      {"<p>a<br style='page-break-before:always'>b</p><div style='page-break-before:always'>c</div>", "a|[page]|b|[page]|c"},
      {"<p>görünür<span style='display:none'>gizli</span></p><script>var a = '<p>x</p>';</script>"
       "<style>p{}</style><template><p>t</p></template>",
       "görünür"},
      {"", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(linesOf(readAsImport(QString::fromUtf8(c.html)).blocks).join(u'|').toStdString(), c.lines) << c.html;
  }
  // A tab takes the formatting of the element it stands in and not that of the text beside it. The
  // first one is inside the underline but after the bold has closed, so it is underlined only; the
  // second opens the 10 point span and is 10 points, while the ": " before it keeps the base size
  // and its trailing space.
  const UDFHTMLReading tabs = readAsImport(
      QStringLiteral("<p><u><b>DAVALI</b>\t</u>: <span style='font-size:10pt'>\tx</span></p>"));
  // This has to be an ASSERT: it leaves the test when the count is wrong, where front() on an
  // empty vector would be undefined.
  ASSERT_EQ(tabs.blocks.size(), 1U);
  EXPECT_EQ(runsOf(*tabs.blocks.front().asParagraph()).toStdString(), "DAVALI{b u}|<tab u>|: |<tab 10>|x{10}");
}

// Lists as the model's list paragraphs: each list counts on its own, nested lists a level
// further in, in the list's style; Word's list paragraphs by their own labels, which go.
TEST(HTMLReader_lists, listItemsAreListParagraphs) {
  // Covers what ends a list and what continues it: the second item wraps its text in a paragraph
  // and holds a nested list, a plain paragraph stands between two lists, and three lists follow
  // each other directly without sharing an id.
  const UDFHTMLReading reading = readAsImport(QString::fromUtf8(
      "<ol><li>bir</li><li><p>iki</p><ul><li>alt</li></ul></li></ol><p>ara</p>"
      "<ol type=a><li>a şıkkı</li></ol><ul style='list-style-type:square'><li>kare</li></ul><ol><li>yeni</li></ol>"));
  QStringList layouts;
  for (const UDFParagraph *p : paragraphsOf(reading.blocks)) {
    // Keeps only what follows the tab stops, which is the list part with its leading space, hence
    // the two spaces after the colon in the expected lines. It relies on these paragraphs having
    // no tab stops: with one set, the separator would not be found and the list part would come
    // out empty.
    layouts << p->plainText() + QStringLiteral(": ") + layoutOf(*p).section(QStringLiteral("tabs []"), 1);
  }
  // The ending is list id and level, the level counted from 0. Ids are given in the order the
  // lists open, nested ones included: the inner bullet list takes 2 at level 1, so the list after
  // "ara" is 3.
  EXPECT_EQ(layouts.join(u'\n').toStdString(), "bir:  NUMBER_TYPE_NUMBER_DOT#1.0\n"
                                               "iki:  NUMBER_TYPE_NUMBER_DOT#1.0\n"
                                               "alt:  BULLET_TYPE_ELLIPSE#2.1\n"
                                               "ara: \n"
                                               "a şıkkı:  NUMBER_TYPE_CHAR_SMALL_DOT#3.0\n"
                                               "kare:  BULLET_TYPE_RECTANGLE#4.0\n"
                                               "yeni:  NUMBER_TYPE_NUMBER_DOT#5.0");

  // Here the list comes from the paragraph's mso-list value and its style from the text of the
  // label: "1." is a number with a dot, "a)" a small letter with a parenthesis, "·" a bullet and
  // "IV." a capital Roman numeral. The labels stand between conditional marks in both spellings,
  // bare and inside a comment, and neither the marks nor the labels may reach the text.
  const UDFHTMLReading word = readAsImport(QString::fromUtf8(
      "<style>p.MsoListParagraph {margin-left:36.0pt}</style>"
      "<p class=MsoListParagraph style='text-indent:-18.0pt;mso-list:l0 level1 lfo1'><![if !supportLists]>"
      "<span style='mso-list:Ignore'>1.<span style='font:7.0pt \"Times New Roman\"'>&nbsp;&nbsp; </span></span>"
      "<![endif]>Davanın kabulüne,</p>"
      "<p class=MsoListParagraph style='margin-left:72.0pt;text-indent:-18.0pt;mso-list:l0 level2 lfo1'><![if !supportLists]>"
      "<span style='mso-list:Ignore'>a)<span>&nbsp; </span></span><![endif]>alt madde</p>"
      "<p class=MsoListParagraph style='text-indent:-18.0pt;mso-list:l0 level1 lfo1'><!--[if !supportLists]-->"
      "<span style='mso-list:Ignore'>2.<span>&nbsp; </span></span><!--[endif]-->Masrafların</p>"
      "<p class=MsoNormal>ara</p>"
      "<p class=MsoListParagraph style='text-indent:-18.0pt;mso-list:l1 level1 lfo2'><span style='font-family:Symbol'>"
      "<span style='mso-list:Ignore'>·<span>&nbsp;&nbsp; </span></span></span>madde</p>"
      "<p class=MsoListParagraph style='text-indent:-18.0pt;mso-list:l2 level1 lfo3'>"
      "<span style='mso-list:Ignore'>IV.<span>&nbsp;</span></span>dördüncü</p>"));
  // The whole layout is compared this time, because Word states a list's indents on each paragraph
  // and part of them belongs to the list.
  QStringList wordLayouts;
  for (const UDFParagraph *p : paragraphsOf(word.blocks)) {
    wordLayouts << p->plainText() + QStringLiteral(": ") + layoutOf(*p);
  }
  // Both levels of l0 share id 1, unlike nested HTML lists, which get ids of their own; so
  // "Masrafların" continues the first item's list after the deeper one. The list's own indent is
  // taken off: a margin of 36 at the first level leaves 0, 72 at the second leaves 18, and the -18
  // of the label's column leaves no hanging indent.
  EXPECT_EQ(
      wordLayouts.join(u'\n').toStdString(),
      "Davanın kabulüne,: left left 0 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs [] NUMBER_TYPE_NUMBER_DOT#1.0\n"
      "alt madde: left left 18 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs [] "
      "NUMBER_TYPE_CHAR_SMALL_PARENTHESIS#1.1\n"
      "Masrafların: left left 0 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs [] NUMBER_TYPE_NUMBER_DOT#1.0\n"
      "ara: left left 0 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs []\n"
      "madde: left left 0 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs [] BULLET_TYPE_ELLIPSE#2.0\n"
      "dördüncü: left left 0 first 0 hanging 0 right 0 above 0 below 4 lines 1.15 tabs [] NUMBER_TYPE_ROMAN_BIG_DOT#3.0");
}

// Tables of other programs with the borders they state (the cases of the editor's paste), their
// columns' widths, spans, a heading row, and text that stands in a table but outside its cells.
TEST(HTMLReader_tables, cellsBordersWidthsAndSpans) {
  // A table that says nothing of borders is expected with solid lines on all sides, while
  // border="0" turns them off: the two must not be treated alike. Pixels become points here too,
  // so the attribute's 1 is 0.75 and a 2px rule is 1.5.
  const struct {
    const char *what;
    QString html;
    // Each cell is border type, sides, line style, width, colour, fill ("-" for none) and text.
    // The sides are a sum of bits: all four are 15, a cell without its left line is 7 and one
    // without its right line is 13, so left counts 8 and right 2.
    const char *cells;
    // Column widths in points. Without stated widths two columns halve the text's width, 233.86
    // each. A table of 50% is 233.86 wide in all, and shares of 1 and 3 make 58.47 and 175.4. Two
    // columns of 400 exceed the text and are brought down to fit it.
    std::vector<double> spans;
    // The first row's type, followed by " bold" when its first cell's text is bold, which is how a
    // th is told from a td.
    const char *firstRow;
  } cases[] = {
      {"LibreOffice's letter",
       QString::fromUtf8(TestPaths::readFile(TestPaths::sourceDir() + "/tests/fixtures/convert/libreoffice-letter.html")),
       "borderCell 15 borderStyle-double 0.75 #808080 - Dosya No|borderCell 15 borderStyle-double 0.75 #808080 - 2024/123 Esas|"
       "borderCell 14 borderStyle-double 0.75 #808080 - Taraf|borderCell 14 borderStyle-double 0.75 #808080 - Ümit Işık",
       {50.25, 72.0},
       "dataRow"},
      {"a word processor's lines in points",
       QStringLiteral(
           "<table class=MsoTableGrid border=1 cellspacing=0 cellpadding=0 style='border-collapse:collapse;border:none'>"
           "<tr><td width=100 valign=top style='width:75.0pt;border:solid windowtext 1.0pt;padding:0cm 5.4pt'>"
           "<p class=MsoNormal>Esas</p></td><td width=300 valign=top style='width:225.0pt;border:solid windowtext "
           "1.0pt;border-left:none;padding:0cm 5.4pt'><p class=MsoNormal>2025/7</p></td></tr></table>"),
       "borderCell 15 borderStyle-solid 1 #000000 - Esas|borderCell 7 borderStyle-solid 1 #000000 - 2025/7",
       {75.0, 225.0},
       "dataRow"},
      {"the table's border attribute",
       QStringLiteral("<table border=\"1\"><tr><td>Bir</td><td style=\"border-right:none\">İki</td></tr></table>"),
       "borderCell 15 borderStyle-solid 0.75 #000000 - Bir|borderCell 13 borderStyle-solid 0.75 #000000 - İki",
       {233.86, 233.86},
       "dataRow"},
      {"borders off",
       QStringLiteral("<table border=\"0\"><tr><td>Bir</td><td style=\"background:#ffff00\">İki</td></tr></table>"),
       "borderNone 0 borderStyle-solid 0.75 #000000 - Bir|borderNone 0 borderStyle-solid 0.75 #000000 #FFFF00 İki",
       {233.86, 233.86},
       "dataRow"},
      {"no borders stated, a heading row",
       QStringLiteral("<table><thead><tr><th>Ad</th><th>Soyad</th></tr></thead><tr><td>Bir</td><td>İki</td></tr></table>"),
       "borderCell 15 borderStyle-solid 0.75 #000000 - Ad|borderCell 15 borderStyle-solid 0.75 #000000 - Soyad|"
       "borderCell 15 borderStyle-solid 0.75 #000000 - Bir|borderCell 15 borderStyle-solid 0.75 #000000 - İki",
       {233.86, 233.86},
       "headerRow bold"},
      {"shares of a table half the text's width, a style sheet's borders",
       QStringLiteral("<style>td { border: 2px dashed #00f }</style><table width='50%'><col width='1*'><col width='3*'>"
                      "<tr><td>a</td><td>b</td></tr></table>"),
       "borderCell 15 borderStyle-dashed 1.5 #0000FF - a|borderCell 15 borderStyle-dashed 1.5 #0000FF - b",
       {58.47, 175.4},
       "dataRow"},
      {"columns wider together than the text",
       QStringLiteral("<table><tr><td style='width:400pt'>a</td><td style='width:400pt'>b</td></tr></table>"),
       "borderCell 15 borderStyle-solid 0.75 #000000 - a|borderCell 15 borderStyle-solid 0.75 #000000 - b",
       {233.86, 233.86},
       "dataRow"},
  };
  for (const auto &c : cases) {
    const UDFHTMLReading reading = readAsImport(c.html);
    const std::vector<const UDFTable *> tables = tablesOf(reading.blocks);
    ASSERT_EQ(tables.size(), 1U) << c.what;
    const UDFTable &table = *tables.front();
    EXPECT_EQ(TableCellsText::of(table).toStdString(), c.cells) << c.what;
    // The doubles are compared exactly, so the rounding to hundredths is part of what is expected;
    // a more precise width would fail.
    EXPECT_EQ(table.columnSpans, c.spans) << c.what;
    EXPECT_EQ(table.columnCount, qint64(c.spans.size())) << c.what;
    const UDFTableRow &first = table.rows.front();
    const UDFParagraph *heading = first.cells.front().blocks.front().asParagraph();
    // Guards the front() calls below, which need a paragraph with at least one inline.
    ASSERT_TRUE(heading && !heading->inlines.empty()) << c.what;
    // The first inline may be something other than text, a tab or a picture for instance; asText()
    // is then null and the row counts as not bold.
    const bool bold = heading->inlines.front().asText() && heading->inlines.front().asText()->bold;
    EXPECT_EQ((first.rowType + (bold ? QStringLiteral(" bold") : QString())).toStdString(), c.firstRow) << c.what;
    EXPECT_TRUE(reading.warnings.empty()) << c.what;
  }

  // Text that stands between rows is moved out before the table, as a browser's parser does it,
  // and the caption becomes a paragraph there as well. The cells "a" and "b" have no closing tags,
  // so each must be ended by the next cell or by the row.
  const UDFHTMLReading spanned = readAsImport(QString::fromUtf8(
      "<p>önce</p><table border=1><caption>Başlık</caption><tr><td colspan=2 rowspan=0>geniş</td><td rowspan=2>uzun"
      "<table><tr><td>iç</td></tr></table></td></tr>yersiz<tr><td>a<td>b</tr></table><p>sonra</p>"));
  EXPECT_EQ(linesOf(spanned.blocks).join(u'|').toStdString(), "önce|Başlık|yersiz|[table]|sonra");
  const UDFTable &table = *tablesOf(spanned.blocks).front();
  // Two columns of the wide cell and one of the tall cell make three, although no row has three
  // cells.
  EXPECT_EQ(table.columnCount, 3);
  ASSERT_EQ(table.rows.size(), 2U);
  EXPECT_EQ(table.rows[0].cells[0].colSpan, 2);
  // A rowspan of 0 is read as a single row.
  EXPECT_EQ(table.rows[0].cells[0].rowSpan, 1);
  EXPECT_EQ(table.rows[0].cells[1].rowSpan, 2);
  EXPECT_EQ(linesOf(table.rows[0].cells[1].blocks).join(u'|').toStdString(), "uzun|[table]");
  // The tall cell reaches into this row from above and covers its third column; the row itself
  // lists only its own two cells.
  EXPECT_EQ(table.rows[1].cells.size(), 2U);
}

// Pictures: what the markup holds is kept, a picture by address is never fetched and is named,
// and only a picture the document can show comes in.
TEST(HTMLReader_pictures, dataKeptAddressesNamed) {
  // Deliberately not square, and unlike any size stated below: a size taken from the picture's
  // pixels instead of the markup would show in the expected runs.
  const QByteArray picture = png(4, 2);
  const QString data = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(picture.toBase64());
  const struct {
    const char *what;
    QString html;
    // A size that the markup does not state is "-" and is not worked out from the other side or
    // from the pixels: 72pt wide alone gives 72×-. Stated pixels are converted, so 40 by 20
    // becomes 30×15.
    const char *runs;
    // One warning per kind however many pictures it concerns: two unusable pictures give a single
    // imageDropped, three addresses a single linkedImageDropped.
    std::vector<Kind> warnings;
    // Counts the pictures themselves, so it can be higher than the number of warnings.
    qint64 leftOut;
  } cases[] = {
      {"a data URL, sized in pixels and in points",
       QStringLiteral("<p>a<img src=\"%1\" width=40 height=20>"
                      "<img src=\"%1\" style='width:72pt'></p>")
           .arg(data),
       "a|<img image/png 30×15>|<img image/png 72×->",
       {},
       0},
      {"Base64 broken over lines",
       QStringLiteral("<p><img src=\"data:image/png;base64,%1\n%2\"></p>")
           .arg(QString::fromLatin1(picture.toBase64().left(20)), QString::fromLatin1(picture.toBase64().mid(20))),
       "<img image/png -×->",
       {},
       0},
      {"no picture, a cut picture",
       QStringLiteral("<p>a<img src=\"data:image/svg+xml;base64,PHN2Zz4=\">"
                      "<img src=\"data:image/png;base64,iVBORw0KGgo=\"></p>"),
       "a",
       {Kind::imageDropped},
       2},
      {"addresses",
       QStringLiteral("<p>a<img src=\"http://127.0.0.1:9/x.png\"><img src=\"file:///etc/passwd\">"
                      "<img src=\"resim.png\"></p>"),
       "a",
       {Kind::linkedImageDropped},
       3},
  };
  for (const auto &c : cases) {
    const UDFHTMLReading reading = readAsImport(c.html);
    // A picture that is left out must not cost or split the paragraph around it: each row still
    // gives exactly one block.
    ASSERT_EQ(reading.blocks.size(), 1U) << c.what;
    EXPECT_EQ(runsOf(*reading.blocks.front().asParagraph()).toStdString(), c.runs) << c.what;
    EXPECT_EQ(kindsOf(reading.warnings), c.warnings) << c.what;
    EXPECT_EQ(reading.picturesLeftOut, c.leftOut) << c.what;
  }
}

// Hostile markup: nesting far past the limit, huge attributes, broken references and style
// sheets keep their text, and what loses its markup is named.
TEST(HTMLReader_hostile, boundedAndTheTextKept) {
  // Each opener is repeated 10,000 times and never closed, so the text sits at the innermost point
  // and is lost if whatever lies beyond the limit is dropped instead of flattened.
  for (const char *open : {"<table><tr><td>", "<ul><li>", "<div>", "<blockquote>", "<span>", "<b><i>", "<ol><li><p>"}) {
    const QString html = QStringLiteral("<html><body>") + QString::fromLatin1(open).repeated(10'000) +
                         QStringLiteral("derin metin</body></html>");
    const UDFHTMLReading reading = readAsImport(html);
    QString text;
    // Walks the nested tables with a list of its own instead of recursion, so the test's call
    // stack does not grow with the depth it checks. Blocks are visited last cell first, so the
    // collected text is not in document order; that is enough to look for one phrase that stands
    // in a single paragraph.
    std::vector<const std::vector<UDFBlock> *> pending{&reading.blocks};
    while (!pending.empty()) {
      const std::vector<UDFBlock> *blocks = pending.back();
      pending.pop_back();
      for (const UDFBlock &block : *blocks) {
        text += block.plainText();
        if (const UDFTable *table = block.asTable()) {
          for (const UDFTableRow &row : table->rows) {
            for (const UDFTableCell &cell : row.cells) {
              pending.push_back(&cell.blocks);
            }
          }
        }
      }
    }
    EXPECT_TRUE(text.contains(QStringLiteral("derin metin"))) << open;
    // Exactly one warning is expected however many levels are flattened.
    EXPECT_EQ(kindsOf(reading.warnings), std::vector<Kind>{Kind::deepNestingFlattened}) << open;
  }
  // One level under the limit must still pass without a warning, so the limit cannot be tightened
  // unnoticed.
  const QString shallow = QStringLiteral("<div>").repeated(UDFLimits::kHtmlMaxNestingDepth - 1) + QStringLiteral("x");
  EXPECT_TRUE(readAsImport(shallow).warnings.empty());
  // What never shows may nest as deep as it likes, and says nothing.
  const UDFHTMLReading hidden = readAsImport(QStringLiteral("<svg>") + QStringLiteral("<g>").repeated(10'000) +
                                             QStringLiteral("gizli") + QStringLiteral("</g>").repeated(10'000) +
                                             QStringLiteral("</svg><p>görünür</p>"));
  EXPECT_EQ(linesOf(hidden.blocks).join(u'|').toStdString(), "görünür");
  EXPECT_TRUE(hidden.warnings.empty());

  // The style attribute and the title are about five million characters each. The repeated colour
  // still has to take effect, so a long attribute may not simply be thrown away. The references
  // after it are a number too large for any character, an unknown name, a number without digits
  // and a bare ampersand.
  const QString huge = QStringLiteral("<p style=\"") + QStringLiteral("color:red;").repeated(500'000) +
                       QStringLiteral("\" title=\"") + QStringLiteral("x").repeated(5'000'000) +
                       QStringLiteral("\">büyük</p><p>&#99999999999;&bogus;&#x;&</p>");
  const UDFHTMLReading hugeReading = readAsImport(huge);
  // Only the number that is out of range becomes the replacement character; it does not fit in 32
  // bits either and must not wrap round to some valid character. The other three are no references
  // and stay as they were typed.
  EXPECT_EQ(linesOf(hugeReading.blocks).join(u'|').toStdString(), "büyük|\uFFFD&bogus;&#x;&");
  EXPECT_EQ(runsOf(*hugeReading.blocks.front().asParagraph()).toStdString(), "büyük{#FF0000}");

  QString rules = QStringLiteral("<style>");
  // Writes 100 rules more than the limit, each with two selectors. Only the first selector can
  // match the paragraphs below, as the second asks for a span; arg() fills in the same number at
  // both places.
  for (int i = 0; i < UDFLimits::kHtmlMaxStyleRules + 100; ++i) {
    rules += QStringLiteral("p.c%1, div p .c%1 > span { color: red } ").arg(i);
  }
  // Class c1 is among the first rules and so within the limit; the other class lies 50 past it,
  // with its rule present in the sheet but not applied.
  rules += QStringLiteral("</style><p class=c1>ilk</p><p class=c%1>son</p>").arg(UDFLimits::kHtmlMaxStyleRules + 50);
  const UDFHTMLReading ruled = readAsImport(rules);
  ASSERT_EQ(ruled.blocks.size(), 2U);
  EXPECT_EQ(runsOf(*ruled.blocks[0].asParagraph()).toStdString(), "ilk{#FF0000}");
  EXPECT_EQ(runsOf(*ruled.blocks[1].asParagraph()).toStdString(), "son") << "past the limit a rule is passed over";
}

}
