// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/rtf/UDFRtfReader.h"
#include "core/container/limits.h"

#include "tests/core/convert/rtf/UDFRtfTestSupport.h"
#include "tests/support/ImportWarningKinds.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace UDFRtfTestSupport;
using ImportWarningKinds::kindsOf;
using Alignment = UDFStyledParagraphStyle::Alignment;

namespace {

// Uses a non-fatal check because gtest's ASSERT macros only work in functions that return void. A
// refused input is therefore recorded as a failure and the caller goes on with an empty text, so
// its own comparisons may fail as well. The message shows at most the first 200 bytes, which keeps
// it short for the inputs of a hundred thousand bytes further down.
UDFStyledText readOrFail(const QByteArray &rtf) {
  const auto result = UDFRtfReader::read(rtf);
  EXPECT_TRUE(result.ok()) << rtf.left(200).toStdString();
  return result.ok() ? result.value() : UDFStyledText{};
}

// Shared by the body text test and the huge counts test. The text is compared with the whole
// string read, so a closing line feed belongs in a row only when its input ends in a paragraph or
// cell mark.
struct TextCase {
  const char *name;
  // Bytes rather than text, because some rows hold bytes that are not valid UTF-8. A literal
  // converts up to its first NUL, so a row that needs one has to give the length as well.
  QByteArray rtf;
  QString text;
};

// The same byte is expected to come out differently by code page: `\'fd` is ı under 1254 and ý
// under the default 1252. A font's charset decides too: `\fcharset162` gives the Turkish letters
// although no `\ansicpg` is stated.
TEST(RtfReader_text, decodesCodePagesUnicodeAndSkipsWhatIsNotBodyText) {
  const TextCase cases[] = {
      {"cp1254 bytes", R"({\rtf1\ansi\ansicpg1254 \'f0\'fd\'fe\'dd\'d0\'de})", u"ğışİĞŞ"_qs},
      {"cp1252 bytes", R"({\rtf1\ansi \'e9\'80\'fd})", u"é€ý"_qs},
      {"undefined cp1254 byte", R"({\rtf1\ansi\ansicpg1254 \'8e})", u"\uFFFD"_qs},
      {"Turkish font charset", R"({\rtf1\ansi{\fonttbl{\f0\fcharset162 Arial;}}\f0 \'fd\'fe})", u"ış"_qs},
      {"other code page as Latin-1", R"({\rtf1\ansi\ansicpg1251 \'e0})", u"à"_qs},
      {"raw high byte", "{\\rtf1\\ansi\\ansicpg1254 \xfd}", u"ı"_qs},
      {"uc1 skips one", R"({\rtf1\uc1 \u287?x})", u"ğx"_qs},
      {"uc0 skips none", R"({\rtf1\uc0 \u287 x})", u"ğx"_qs},
      {"uc2 skips hex bytes", R"({\rtf1\uc2\u305\'fd\'fdy})", u"ıy"_qs},
      {"skip counts a control word", R"({\rtf1\uc1\u305\tab y})", u"ıy"_qs},
      {"negative u", R"({\rtf1\u-3913?})", u"\uF0B7"_qs},
      {"brace ends the skip", R"({\rtf1\uc3{\u305}xy})", u"ıxy"_qs},
      {"uc is scoped to its group", R"({\rtf1{\uc0 \u305}\u305?x})", u"ııx"_qs},
      {"nested groups", R"({\rtf1 a{b{c{d}}e}f})", u"abcdef"_qs},
      {"starred destination", R"({\rtf1 a{\*\unknownthing hidden {deeper}}b})", u"ab"_qs},
      {"picture", R"({\rtf1 a{\pict\pngblip\picw10 89504e470d0a}b})", u"ab"_qs},
      {"binary data with braces", "{\\rtf1 a{\\pict\\bin3 }yy}b}", u"ab"_qs},
      {"binary outside a picture", "{\\rtf1 a\\bin2 zzb}", u"ab"_qs},
      {"field keeps its result", R"({\rtf1 {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}}.})", u"link."_qs},
      {"unstarred field instruction", R"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 3}}})", u"3"_qs},
      {"info, style sheet, header",
       R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\header H}{\footer F}{\footnote N}body})", u"body"_qs},
      {"font and colour tables", R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}x})", u"x"_qs},
      {"paragraph, line, tab, page", R"({\rtf1 a\par b\line c\tab d\page e})", u"a\nb\nc\td\ne"_qs},
      {"table cells become lines", R"({\rtf1\trowd\cellx100\cellx200\intbl A\cell B\cell\row after\par})", u"A\nB\nafter\n"_qs},
      {"escaped symbols", R"({\rtf1 \{\}\\\~x\_y\-z})", u"{}\\\u00A0x\u2011yz"_qs},
      {"backslash newline is a paragraph", "{\\rtf1 a\\\nb}", u"a\nb"_qs},
      {"line breaks in the source are not text", "{\\rtf1 a\r\nb\nc}", u"abc"_qs},
      {"named characters", R"({\rtf1 \lquote a\rquote\emdash\bullet})", u"\u2018a\u2019\u2014\u2022"_qs},
      {"text after the document is ignored", R"({\rtf1 a}}b)", u"a"_qs},
      {"leading white space and BOM", "\xEF\xBB\xBF\r\n {\\rtf1 a}", u"a"_qs},
      {"empty document", R"({\rtf1})", QString()},
  };
  for (const TextCase &c : cases) {
    // Names the row in failures raised inside readOrFail too, whose own message only shows the
    // input.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readOrFail(c.rtf).string, c.text);
  }
}

// The defaults are what the reader gives text when the file states nothing: no family and 12
// points. The font is always set here, so the callbacks given to `with` can write through `r.font`
// without a check.
UDFStyledRun plainRun(const QString &family = QString(), double size = 12.0) {
  UDFStyledRun run;
  run.font = UDFStyledFont{family, size, false, false};
  return run;
}

struct FormatCase {
  const char *name;
  QByteArray rtf;
  // Text to look up in the result, not an offset. Rows that need formatted text ahead of the
  // needle use another letter for it, so that the search lands on the run under test.
  QString needle;
  UDFStyledRun expected;
};

// Takes the run by value, so the change is made to a copy and a table row can state its expected
// run as the plain one plus the differences, in a single expression.
UDFStyledRun with(UDFStyledRun run, auto change) {
  change(run);
  return run;
}

// Sizes are in half points: `\fs28` is 14 and `\fs21` is 10.5, so halves must survive. The row
// with `\fs2147483647` expects the size to be held at 1638 points. A font number missing from the
// table gives an empty family, not the default font.
TEST(RtfReader_characterFormat, mapsFontsSizesFlagsColoursAndShifts) {
  // The alternative name stands in a group between the font's name and its semicolon. The row for
  // `\f1` expects plain `Arial`, so the nested group must add nothing to the name.
  const QByteArray fonts = R"({\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss\fcharset162 Arial{\*\falt Helvetica};}})";
  // The first semicolon closes an empty entry, which is number 0, the automatic colour; red is
  // therefore 1 and blue 2. Entry 3 has components out of range: 300 is held at 255 and -5 at 0,
  // so `\cf3` must give the same red as `\cf1`.
  const QByteArray colours = R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;\red300\green-5\blue0;})";
  // Leaves the document's group open: a row appended to it has to bring the last closing brace.
  // `\deff0` is why these rows expect Times New Roman when they choose no font.
  const QByteArray head = "{\\rtf1\\ansi\\deff0" + fonts + colours;
  const QString times = u"Times New Roman"_qs;
  const FormatCase cases[] = {
      {"default font and size", head + "x}", u"x"_qs, plainRun(times)},
      {"font and half points", head + R"(\f1\fs28 x})", u"x"_qs, plainRun(u"Arial"_qs, 14)},
      {"odd half points", head + R"(\fs21 x})", u"x"_qs, plainRun(times, 10.5)},
      {"unknown font number", head + R"(\f7 x})", u"x"_qs, plainRun()},
      {"flags", head + R"({\b\i\ul\strike x}})", u"x"_qs,
       with(plainRun(times),
            [](auto &r) {
              // Bold and italic belong to the font, which exists here because plainRun sets it;
              // underline and strikethrough are numbers on the run itself, with 1 for a single
              // line. Word underline is expected as the same 1.
              r.font->bold = r.font->italic = true;
              r.underline = r.strikethrough = 1;
            })},
      {"flags off by zero", head + R"(\b\i\ul\strike a\b0\i0\ul0\strike0 x})", u"x"_qs, plainRun(times)},
      {"ulnone", head + R"(\uldb a\ulnone x})", u"x"_qs, plainRun(times)},
      {"word underline", head + R"(\ulw x})", u"x"_qs, with(plainRun(times), [](auto &r) { r.underline = 1; })},
      {"plain resets", head + R"(\f1\b\fs40\cf1 a\plain x})", u"x"_qs, plainRun(times)},
      {"group restores", head + R"({\b\cf1 a}x})", u"x"_qs, plainRun(times)},
      {"colours", head + R"(\cf1\highlight2 x})", u"x"_qs,
       with(plainRun(times),
            [](auto &r) {
              r.foreground = rgb(255, 0, 0);
              r.background = rgb(0, 0, 255);
            })},
      {"cb background", head + R"(\cb1 x})", u"x"_qs, with(plainRun(times), [](auto &r) { r.background = rgb(255, 0, 0); })},
      {"components clamp", head + R"(\cf3 x})", u"x"_qs, with(plainRun(times), [](auto &r) { r.foreground = rgb(255, 0, 0); })},
      {"auto colour and out of range", head + R"(\cf0\cb99 x})", u"x"_qs, plainRun(times)},
      {"superscript", head + R"(\super x})", u"x"_qs, with(plainRun(times), [](auto &r) { r.verticalShift = 1; })},
      {"subscript", head + R"(\sub x})", u"x"_qs, with(plainRun(times), [](auto &r) { r.verticalShift = -1; })},
      {"nosupersub", head + R"(\super a\nosupersub x})", u"x"_qs, plainRun(times)},
      {"hostile size", head + R"(\fs2147483647 x})", u"x"_qs, plainRun(times, 1638)},
      {"default font by deff", R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1 Courier New;}} x})", u"x"_qs,
       plainRun(u"Courier New"_qs)},
      {"font name in code page", R"({\rtf1\ansi\ansicpg1254{\fonttbl{\f0 Yaz\'fd \u351?;}} x})", u"x"_qs, plainRun(u"Yazı ş"_qs)},
  };
  for (const FormatCase &c : cases) {
    SCOPED_TRACE(c.name);
    const UDFStyledText styled = readOrFail(c.rtf);
    // Compares the run's character attributes instead of the run as found, since the expected runs
    // are built without a position or a paragraph style.
    EXPECT_EQ(characterAttributes(runAt(styled, c.needle)), c.expected);
  }
}

// The needle is fixed here: the paragraph under test is the one that holds `x`, and rows with an
// earlier paragraph fill it with `a`.
struct ParagraphCase {
  const char *name;
  QByteArray rtf;
  UDFStyledParagraphStyle expected;
};

// A paragraph that states no line spacing is single spaced.
UDFStyledParagraphStyle aligned(Alignment alignment) {
  UDFStyledParagraphStyle style;
  style.alignment = alignment;
  // Set explicitly because the test compares the line height for each row, including those that
  // are only about alignment.
  style.lineHeightMultiple = 1.0;
  return style;
}

// Leaves the alignment at its default. The rows that use it state none in their input either, so
// that default has to be the natural alignment which the first row expects for an unstated one.
UDFStyledParagraphStyle spaced(double multiple) {
  UDFStyledParagraphStyle style;
  style.lineHeightMultiple = multiple;
  return style;
}

TEST(RtfReader_paragraphFormat, mapsAlignmentIndentsAndSpacingInPoints) {
  // Expected values for the row "twips to points", at 20 twips to the point: `\li720` is 36,
  // `\fi-360` is -18, `\sb240` is 12 and `\sa283` is 14.15. With `\slmult1` the spacing counts in
  // 240ths of a line, so `\sl360` is 1.5.
  UDFStyledParagraphStyle measured;
  measured.leftIndent = 36;
  measured.rightIndent = 18;
  measured.firstLineIndent = -18;
  measured.spacingBefore = 12;
  measured.spacingAfter = 14.15;
  measured.lineHeightMultiple = 1.5;
  // Spacing in points becomes a multiple of a 12 point line: `\sl-360` is exactly 18 points and 18
  // / 12 = 1.5, and the at-least form gives the same. A paragraph takes the formatting in force at
  // its mark, so `\ql x\qr\par` is right aligned although its text came under `\ql`. The last
  // paragraph may have no mark and then takes what is in force at its end.
  const ParagraphCase cases[] = {
      {"none is natural", R"({\rtf1 x\par})", aligned(Alignment::natural)},
      {"left", R"({\rtf1\ql x\par})", aligned(Alignment::left)},
      {"centre", R"({\rtf1\qc x\par})", aligned(Alignment::center)},
      {"right", R"({\rtf1\qr x\par})", aligned(Alignment::right)},
      {"justified", R"({\rtf1\qj x\par})", aligned(Alignment::justified)},
      {"twips to points", R"({\rtf1\li720\ri360\fi-360\sb240\sa283\sl360\slmult1 x\par})", measured},
      {"exact line spacing as its multiple of 12 points", R"({\rtf1\sl-360\slmult0 x\par})", spaced(1.5)},
      {"at-least line spacing as its multiple of 12 points", R"({\rtf1\sl360 x\par})", spaced(1.5)},
      {"no line spacing is single", R"({\rtf1\sb0 x\par})", spaced(1.0)},
      {"line spacing 0 is single", R"({\rtf1\sl0\slmult1 x\par})", spaced(1.0)},
      {"pard resets the line spacing to single", R"({\rtf1\sl360\slmult1 a\par\pard x\par})", spaced(1.0)},
      {"pard resets", R"({\rtf1\qc\li720 a\par\pard x\par})", aligned(Alignment::natural)},
      {"style at the paragraph mark wins", R"({\rtf1\ql x\qr\par})", aligned(Alignment::right)},
      {"style of a group around the mark", R"({\rtf1 x{\qc\par}})", aligned(Alignment::center)},
      {"last paragraph without a mark", R"({\rtf1 a\par\qj x})", aligned(Alignment::justified)},
      {"cell paragraph", R"({\rtf1\intbl\qr x\cell\row})", aligned(Alignment::right)},
  };
  for (const ParagraphCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Kept by value, because the text it is looked up in is a temporary that is gone after this
    // statement.
    const UDFStyledRun run = runAt(readOrFail(c.rtf), u"x"_qs);
    // Guards the dereferences below. Being fatal, it leaves the whole test and not just this row,
    // so later rows stay unchecked until it passes.
    ASSERT_TRUE(run.paragraphStyle.has_value());
    // Fields are compared one by one so that a failure names the field and the doubles may differ
    // in their last bits. Tab stops and the list are not looked at here; they have tests of their
    // own.
    EXPECT_EQ(run.paragraphStyle->alignment, c.expected.alignment);
    EXPECT_DOUBLE_EQ(run.paragraphStyle->leftIndent, c.expected.leftIndent);
    EXPECT_DOUBLE_EQ(run.paragraphStyle->rightIndent, c.expected.rightIndent);
    EXPECT_DOUBLE_EQ(run.paragraphStyle->firstLineIndent, c.expected.firstLineIndent);
    EXPECT_DOUBLE_EQ(run.paragraphStyle->spacingBefore, c.expected.spacingBefore);
    EXPECT_DOUBLE_EQ(run.paragraphStyle->spacingAfter, c.expected.spacingAfter);
    EXPECT_DOUBLE_EQ(run.paragraphStyle->lineHeightMultiple, c.expected.lineHeightMultiple);
  }
}

// The defaults are what a bare `\tx` means: left aligned and without a leader. The position is in
// points, while the inputs count in twips.
UDFStyledTabStop stop(double position, UDFTabAlignment alignment = UDFTabAlignment::left,
                      UDFTabLeader leader = UDFTabLeader::none) {
  return UDFStyledTabStop{position, alignment, leader};
}

// Stops are paragraph formatting: counted in points from the margin, with the alignment and
// leader stated before each, kept until `\pard`, one per position, as many as Word keeps.
TEST(RtfReader_paragraphFormat, tabStopsWithTheirAlignmentAndLeader) {
  using TabAlignment = UDFTabAlignment;
  using Leader = UDFTabLeader;
  // Offers a thousand stops at steps of 20 twips, which is one point each, so stop number i is
  // expected at position i.
  QByteArray manyStops;
  QList<UDFStyledTabStop> firstSixtyFour;
  for (int i = 1; i <= 1000; ++i) {
    manyStops += "\\tx" + QByteArray::number(i * 20);
    // Follows the limit itself, not a written number, so the expected list changes with it. The
    // row only tests the cut while the limit stays below the thousand stops offered.
    if (i <= UDFLimits::kWordProcessorMaxTabStops) {
      firstSixtyFour.append(stop(i));
    }
  }
  // `\tqr`, `\tqc`, `\tqdec` and the leader words wait for the next stop and are used up by it: in
  // `\tqdec\tx3000\tx4000` the stop at 150 points is decimal and the one at 200 is left again. A
  // `\tx` that is dropped for want of a number uses them up too, so in `\tqr\tx\tx100` the stop at
  // 5 points is left aligned. `\tb1440` is position and kind in one, a bar at 72 points.
  const struct {
    const char *what;
    QByteArray rtf;
    QList<UDFStyledTabStop> expected;
  } cases[] = {
      {"left stops in points", R"({\rtf1\pard\tx2880\tx5760 Ad\tab : x\par})", {stop(144), stop(288)}},
      {"an alignment holds for the next stop only",
       R"({\rtf1\tqr\tx1000\tqc\tx2000\tqdec\tx3000\tx4000 x\par})",
       {stop(50, TabAlignment::right), stop(100, TabAlignment::center), stop(150, TabAlignment::decimal), stop(200)}},
      {"leaders, a middle dot as dots",
       R"({\rtf1\tldot\tx100\tlmdot\tx200\tlhyph\tx300\tlul\tx400\tlth\tx500\tleq\tx600\tx700 x\par})",
       {stop(5, TabAlignment::left, Leader::dots), stop(10, TabAlignment::left, Leader::dots),
        stop(15, TabAlignment::left, Leader::hyphens), stop(20, TabAlignment::left, Leader::underline),
        stop(25, TabAlignment::left, Leader::thickLine), stop(30, TabAlignment::left, Leader::equals), stop(35)}},
      {"a bar",
       R"({\rtf1\tb1440\tqr\tldot\tx2000 x\par})",
       {stop(72, TabAlignment::bar), stop(100, TabAlignment::right, Leader::dots)}},
      {"a stop at a position set before replaces it",
       R"({\rtf1\tx1000\tx2000\tqr\tx1000 x\par})",
       {stop(50, TabAlignment::right), stop(100)}},
      {"kept by the next paragraph", R"({\rtf1\tx1000 a\par x\par})", {stop(50)}},
      {"pard clears them, and an alignment not yet used", R"({\rtf1\tx1000\tqr a\par\pard\tx2000 x\par})", {stop(100)}},
      {"a group's stops end with it", R"({\rtf1{\tx1000 a}x\par})", {}},
      {"a cell's paragraph keeps its own",
       R"({\rtf1\trowd\cellx3000\cellx6000\pard\intbl\tx500 a\cell\pard\intbl\tqr\tx2000 x\cell\row})",
       {stop(100, TabAlignment::right)}},
      {"in a header as in the body", R"({\rtf1{\header\pard\tqc\tx4000 H\par}x\par})", {}},
      {"positions no page could have, and none", R"({\rtf1\tx99999\tx-2147483647\tqr\tx\tx100 x\par})", {stop(5)}},
      {"more stops than a paragraph keeps", "{\\rtf1" + manyStops + " x\\par}", firstSixtyFour},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const UDFStyledRun run = runAt(readOrFail(c.rtf), u"x"_qs);
    // A paragraph without stops still needs a style: the rows that expect an empty list fail here
    // if there is none.
    ASSERT_TRUE(run.paragraphStyle.has_value());
    EXPECT_EQ(run.paragraphStyle->tabStops, c.expected);
  }
  // The same input as the header row above, which only showed that the header's stop does not
  // reach the body. Here the header's own text must have it: 4000 twips are 200 points.
  const UDFStyledText header = readOrFail(R"({\rtf1{\header\pard\tqc\tx4000 H\par}x\par})");
  // Fatal, because the next line reaches into the header.
  ASSERT_TRUE(header.header);
  EXPECT_EQ(header.header->runs.front().paragraphStyle->tabStops, (QList<UDFStyledTabStop>{stop(200, TabAlignment::center)}));
}

// Stops stated once are kept by every paragraph after, so what all of them carry together is
// bounded by the input's length, as everything else read is.
TEST(RtfReader_hostile, tabStopsKeptParagraphAfterParagraphAreBoundedByTheInput) {
  // States the stops once and then adds 20000 paragraphs of six bytes each. If each paragraph
  // carried the full set, the result would hold 20000 times the limit from an input of little more
  // than 120000 bytes.
  QByteArray rtf = "{\\rtf1";
  for (int i = 1; i <= UDFLimits::kWordProcessorMaxTabStops; ++i) {
    rtf += "\\tx" + QByteArray::number(i * 20);
  }
  for (int i = 0; i < 20000; ++i) {
    rtf += "x\\par ";
  }
  rtf += '}';
  const UDFStyledText styled = readOrFail(rtf);
  qsizetype stops = 0;
  // Each paragraph comes out as two characters, `x` and its line feed, so steps of two visit the
  // text of each paragraph once.
  for (qsizetype at = 0; at < styled.string.size(); at += 2) {
    stops += runAt(styled, at)->paragraphStyle->tabStops.size();
  }
  // The bound must not cost the first paragraph any of its stops.
  EXPECT_EQ(runAt(styled, 0)->paragraphStyle->tabStops.size(), UDFLimits::kWordProcessorMaxTabStops);
  // Keeps the upper bound below from being met by dropping nearly everything: at least a hundred
  // paragraphs' worth of stops has to be carried before the reader may begin to leave them out.
  EXPECT_GT(stops, UDFLimits::kWordProcessorMaxTabStops * 100);
  EXPECT_LE(stops, rtf.size());
}

// `\page` breaks the page where it stands, ending its line; a paragraph mark right after it is no
// line of its own. `\pagebb` breaks before its paragraph, unless the paragraph before ended in a
// break; before the first paragraph there is no page to end. Two breaks leave a page empty.
TEST(RtfReader_pageBreaks, pageAndPageBreakBefore) {
  // A break turns into a line feed in the text and an entry in the list of breaks. In `a\page\par
  // b\par` the mark after the break adds no second line feed, so the text is `a\nb\n`. Inside a
  // header `\page` leaves no entry, since the offsets refer to the body's text.
  const struct {
    const char *what;
    QByteArray rtf;
    QString text;
    // Offsets into the text where a new page starts: in `a\nb\n` the 2 is the position of `b`. A
    // break at the very end gives an offset equal to the text's length, so it cannot always be
    // used as an index. The same offset twice means an empty page between.
    std::vector<qsizetype> breaks;
  } cases[] = {
      {"between paragraphs", R"({\rtf1 a\par\page b\par})", u"a\nb\n"_qs, {2}},
      {"in a group of its own, as Word writes it", R"({\rtf1 a\par{\page }b\par})", u"a\nb\n"_qs, {2}},
      {"inside a paragraph", R"({\rtf1 a\page b\par})", u"a\nb\n"_qs, {2}},
      {"ending a paragraph", R"({\rtf1 a\page\par b\par})", u"a\nb\n"_qs, {2}},
      {"a paragraph that holds only the break", R"({\rtf1 a\par\page\par b\par})", u"a\nb\n"_qs, {2}},
      {"at the end", R"({\rtf1 a\par\page})", u"a\n"_qs, {2}},
      {"two: an empty page", R"({\rtf1 a\par\page\page b\par})", u"a\nb\n"_qs, {2, 2}},
      {"before a paragraph", R"({\rtf1 a\par\pard\pagebb b\par\pard c\par})", u"a\nb\nc\n"_qs, {2}},
      {"before an empty paragraph", R"({\rtf1 a\par\pagebb\par})", u"a\n\n"_qs, {2}},
      {"before each paragraph until pard", R"({\rtf1 a\par\pagebb b\par c\par\pard d\par})", u"a\nb\nc\nd\n"_qs, {2, 4}},
      {"switched off", R"({\rtf1 a\par\pagebb\pagebb0 b\par})", u"a\nb\n"_qs, {}},
      {"before the first paragraph", R"({\rtf1\pagebb a\par})", u"a\n"_qs, {}},
      {"after a paragraph that ended in a break", R"({\rtf1 a\page\par\pard\pagebb b\par})", u"a\nb\n"_qs, {2}},
      // LibreOffice starts one page, not two, in these three: the break has started it already.
      {"before a paragraph that starts with one", R"({\rtf1 a\par\pard\pagebb\page b\par})", u"a\nb\n"_qs, {2}},
      {"after a break between the paragraphs", R"({\rtf1 a\par\page\pard\pagebb b\par c\par})", u"a\nb\nc\n"_qs, {2, 4}},
      {"after a break in a group of its own", R"({\rtf1 a\par{\page}\pard\pagebb b\par})", u"a\nb\n"_qs, {2}},
      {"a break inside a paragraph that starts a page", R"({\rtf1 a\par\pard\pagebb b\page c\par})", u"a\nb\nc\n"_qs, {2, 4}},
      {"in a table cell", R"({\rtf1\trowd\cellx2000\intbl a\page b\cell\row})", u"a\nb\n"_qs, {2}},
      {"in a header, a line", R"({\rtf1{\header a\page b\par}c\par})", u"c\n"_qs, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const UDFStyledText styled = readOrFail(c.rtf);
    EXPECT_EQ(styled.string, c.text);
    EXPECT_EQ(styled.pageBreaks, c.breaks);
  }
}

// A paragraph of a list names its list by `\ls` and its level by `\ilvl`; the list table gives the
// level's numbers and label, as Word and LibreOffice write it, and the label in `\listtext` is no
// text of the paragraph. An override the tables do not hold still makes an item; a level without
// numbers makes none.
TEST(RtfReader_lists, itemsOfTheListTableWithoutTheirLabels) {
  // Two lists as Word writes them: decimal "1." over lower letters "a)", and a bullet in the
  // Symbol font; and the dashed and Roman lists our own RTF writes.
  const QByteArray tables =
      R"({\*\listtable{\list\listtemplateid-1\listhybrid{\listlevel\levelnfc0\levelnfcn0\leveljc0\levelfollow0)"
      R"(\levelstartat1{\leveltext\leveltemplateid67698703\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}{\listlevel)"
      R"(\levelnfc4\levelnfcn4{\leveltext\'02\'01);}{\levelnumbers\'01;}}{\listname ;}\listid1061831412})"
      R"({\list\listtemplateid5{\listlevel\levelnfc23{\leveltext\'01\u-3913 ?;}{\levelnumbers;}\f3}\listid77})"
      R"({\list{\listlevel\levelnfc0{\leveltext\'02\'00-;}}{\listlevel\levelnfc1{\leveltext\'02\'01.;}}\listid2})"
      R"({\list{\listlevel\levelnfc23{\leveltext\'01\u9670 ?;}}{\listlevel\levelnfc255{\leveltext\'00;}}\listid3}})"
      R"({\*\listoverridetable{\listoverride\listid1061831412\listoverridecount0\ls1}{\listoverride\listid77)"
      R"(\listoverridecount0\ls2}{\listoverride\ls3\listid2}{\listoverride\listid3\ls4}})";
  using N = UDFNumberType;
  // A numbered item still has a value in its bullet field. The comparison covers the whole item,
  // so `ellipse` has to stand here for numbers as well. The list is the number given by `\ls`, not
  // the `\listid` it leads to.
  const auto numbers = [](N type, qint64 list, qint64 level) {
    return UDFStyledListItem{type, UDFBulletType::ellipse, list, level};
  };
  // No number type is what makes an item a bullet. The level is fixed at 0 because the bullet rows
  // state no `\ilvl` or do not go deeper.
  const auto bullet = [](UDFBulletType type, qint64 list) { return UDFStyledListItem{std::nullopt, type, list, 0}; };
  // The level's text takes part in the choice, not only its number kind: both lists have
  // `\levelnfc0`, yet a dot after the number gives `numberDot` and a dash `numberTre`. A level
  // deeper than the list defines takes the format of the last one defined but keeps its own depth:
  // `\ilvl5` in a list of two levels is lettered like level 1 and stays at 5. An unknown `\ls9`
  // falls back to `numberDot`.
  const struct {
    const char *what;
    // Only a fragment: the loop puts the document's opening, a font table and the list tables
    // before it and the closing brace after it. The paragraph under test must come last and hold
    // exactly `madde`.
    QByteArray paragraph;
    std::optional<UDFStyledListItem> item;
  } cases[] = {
      {"Word's numbers", R"({\listtext\pard\plain 1.\tab}\pard\fi-360\li720\ls1\ilvl0 madde\par)", numbers(N::numberDot, 1, 0)},
      {"one level in", R"({\listtext a)\tab}\pard\ls1\ilvl1 madde\par)", numbers(N::charSmallParenthesis, 1, 1)},
      {"past the levels the list has", R"(\pard\ls1\ilvl5 madde\par)", numbers(N::charSmallParenthesis, 1, 5)},
      {"a bullet of the Symbol font", R"({\listtext\f3\u-3913 ?\tab}\pard\ls2 madde\par)", bullet(UDFBulletType::ellipse, 2)},
      {"our dashed numbers", R"(\pard\ls3\ilvl0{\listtext 1- }madde\par)", numbers(N::numberTre, 3, 0)},
      {"our Roman numerals", R"(\pard\ls3\ilvl1 madde\par)", numbers(N::romanBigDot, 3, 1)},
      {"our diamond", R"(\pard\ls4 madde\par)", bullet(UDFBulletType::diamond, 4)},
      {"a level without numbers", R"(\pard\ls4\ilvl1 madde\par)", std::nullopt},
      {"an override no table holds", R"(\pard\ls9 madde\par)", numbers(N::numberDot, 9, 0)},
      {"ended by pard", R"(\pard\ls1 a\par\pard madde\par)", std::nullopt},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Font 3 has to be declared as Symbol, because both the bullet level in the tables and the
    // label in one of the rows select it by that number.
    const UDFStyledText styled = readOrFail("{\\rtf1\\ansi{\\fonttbl{\\f3 Symbol;}}" + tables + c.paragraph + '}');
    // Tests the end and not the whole string, since one row has another paragraph before. Fatal,
    // so that the lookup below is not made for text that was never read.
    ASSERT_TRUE(styled.string.endsWith(u"madde\n"_qs)) << styled.string.toStdString();
    const UDFStyledRun run = runAt(styled, u"madde"_qs);
    ASSERT_TRUE(run.paragraphStyle);
    EXPECT_EQ(run.paragraphStyle->list, c.item);
  }
}

// The page as Word and LibreOffice state it: the document's paper, margins and header and footer
// offsets in twips, and a section's, which win. What a page could not have is passed over.
TEST(RtfReader_page, paperOrientationAndMarginsInPoints) {
  // 20 twips to the point: 11906 is 595.3, 8391 is 419.55 and the left margin of 1134 is 56.7. The
  // file already states the longer side as the width, so the landscape mark must not make the
  // reader swap the two.
  UDFStyledPage a5Landscape;
  a5Landscape.width = 595.3;
  a5Landscape.height = 419.55;
  a5Landscape.landscape = true;
  a5Landscape.leftMargin = 56.7;
  a5Landscape.rightMargin = 42.5;
  a5Landscape.topMargin = 28.35;
  a5Landscape.bottomMargin = 35.4;
  // Wider than tall, yet not marked as landscape: the rows state the sizes without a landscape
  // word, and the reader must not derive the mark from them. The margins left unset here must come
  // back unset, not as zero or a default.
  UDFStyledPage a4Wide;
  a4Wide.width = 841.9;
  a4Wide.height = 595.3;
  a4Wide.leftMargin = 50.0;
  // `\headery300` is 15 points and `\footery1200` is 60. Nothing else is set, so stating the
  // offsets alone is enough to give the document a page.
  UDFStyledPage offsets;
  offsets.headerOffset = 15.0;
  offsets.footerOffset = 60.0;
  const struct {
    const char *name;
    QByteArray rtf;
    // No page and a page with nothing in it are different results. A file that never mentions its
    // page gives none; one whose page words are all unusable, such as a negative width or `\margl`
    // without a number, gives an empty page.
    std::optional<UDFStyledPage> expected;
  } cases[] = {
      {"none stated", R"({\rtf1 x\par})", std::nullopt},
      {"A5 landscape as Word writes it",
       R"({\rtf1\paperw11906\paperh8391\margl1134\margr850\margt567\margb708\landscape)"
       R"(\sectd\lndscpsxn\pgwsxn11906\pghsxn8391 x\par})",
       a5Landscape},
      {"a section's page wins", R"({\rtf1\paperw11906\paperh16838\sectd\pgwsxn16838\pghsxn11906\marglsxn1000 x})", a4Wide},
      {"the first section's, not a later one's",
       R"({\rtf1\sectd\pgwsxn16838\pghsxn11906\marglsxn1000 x\sect\sectd\pgwsxn11906\pghsxn16838\marglsxn1440 y\par})", a4Wide},
      {"lengths no page could have", R"({\rtf1\paperw-5\paperh99999\margl x})", UDFStyledPage{}},
      {"header and footer offsets", R"({\rtf1\sectd\headery300\footery1200 x})", offsets},
      {"inside a header it is no page", R"({\rtf1{\header\paperw11906 x}y})", std::nullopt},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const UDFStyledText styled = readOrFail(c.rtf);
    // Fatal, so that past this point both pages exist or neither does, and the check of the
    // expected one below is enough for both.
    ASSERT_EQ(styled.page.has_value(), c.expected.has_value());
    if (c.expected) {
      // Two lengths agree if both are missing, or if both are present and less than a hundredth of
      // a point apart. A length stated on one side only is a mismatch, never a zero.
      const auto near = [](std::optional<double> a, std::optional<double> b) {
        return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) < 0.01);
      };
      EXPECT_TRUE(near(styled.page->width, c.expected->width));
      EXPECT_TRUE(near(styled.page->height, c.expected->height));
      EXPECT_EQ(styled.page->landscape, c.expected->landscape);
      EXPECT_TRUE(near(styled.page->leftMargin, c.expected->leftMargin));
      EXPECT_TRUE(near(styled.page->rightMargin, c.expected->rightMargin));
      EXPECT_TRUE(near(styled.page->topMargin, c.expected->topMargin));
      EXPECT_TRUE(near(styled.page->bottomMargin, c.expected->bottomMargin));
      EXPECT_TRUE(near(styled.page->headerOffset, c.expected->headerOffset));
      EXPECT_TRUE(near(styled.page->footerOffset, c.expected->footerOffset));
    }
  }
}

// The line feed is a run of its own, in the formatting in force at the paragraph mark.
TEST(RtfReader_runs, mergeEqualFormattingAndStopAtLineFeeds) {
  // The group around `c` changes no formatting, so `abc` is one run. `d` is bold and stands alone.
  // Bold ends and the size changes before `\par`, so the line feed has the new formatting; `e` has
  // the same but still starts a run of its own.
  const UDFStyledText styled = readOrFail(R"({\rtf1 ab{c}\b d\b0\fs22\par e})");
  ASSERT_EQ(styled.string, u"abcd\ne"_qs);
  // Fatal, because the loop and the checks after it index the runs directly.
  ASSERT_EQ(styled.runs.size(), 4u);
  // Start and length of each run: together they cover all six characters without a gap or an
  // overlap.
  const std::pair<qsizetype, qsizetype> spans[] = {{0, 3}, {3, 1}, {4, 1}, {5, 1}};
  for (std::size_t i = 0; i < std::size(spans); ++i) {
    EXPECT_EQ(styled.runs[i].start, spans[i].first) << i;
    EXPECT_EQ(styled.runs[i].length, spans[i].second) << i;
  }
  ASSERT_TRUE(styled.runs[2].font);
  EXPECT_FALSE(styled.runs[2].font->bold);
  // 22 half points are 11 points, the size set between the text of the paragraph and its mark.
  EXPECT_EQ(styled.runs[2].font->pointSize, 11.0);
  EXPECT_TRUE(styled.paragraphMarksCloseParagraphs);
}

// The signature has to open the file: RTF inside other text is refused, and so is one without its
// first brace or cut off within `{\rtf`. Only white space and a byte order mark may come before
// it, as a row of the body text test shows.
TEST(RtfReader_refusal, describesInputThatIsNotRtf) {
  for (const QByteArray &bytes :
       {QByteArray(), QByteArray("hello"), QByteArray("{\\rt"), QByteArray("\\rtf1 x}"), QByteArray("<html>{\\rtf1}</html>")}) {
    SCOPED_TRACE(bytes.toStdString());
    const auto result = UDFRtfReader::read(bytes);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, UDFRtfReadError::Code::notRTF);
    // The exact sentence shown to the user is part of the contract, so a change of wording has to
    // be made here too.
    EXPECT_EQ(result.error().describe(), u"RTF belgesi okunamadı: dosya bir RTF belgesi değil."_qs);
  }
}

TEST(RtfReader_hostile, deepNestingIsRefusedAndAllowedDepthIsRead) {
  // Balanced braces, so that the depth alone is the reason to refuse it. The refusal has a code of
  // its own, apart from the one for input that is not RTF.
  const QByteArray deep = "{\\rtf1" + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}";
  const auto refused = UDFRtfReader::read(deep);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code, UDFRtfReadError::Code::nestedTooDeep);
  EXPECT_EQ(refused.error().describe(), u"RTF belgesi okunamadı: gruplar çok derin iç içe."_qs);

  // The document's own group counts as one level, so this many inner groups reach the greatest
  // depth exactly, and that must still be read.
  const int allowed = UDFRtfReader::maxGroupDepth - 1;
  // `\b` is set in the innermost group and `y` follows after all of the inner groups have closed.
  // `y` must not be bold, which shows that the formatting is restored even at the full depth.
  const QByteArray nested = "{\\rtf1" + QByteArray(allowed, '{') + "\\b x" + QByteArray(allowed, '}') + "y}";
  const UDFStyledText styled = readOrFail(nested);
  EXPECT_EQ(styled.string, u"xy"_qs);
  EXPECT_TRUE(runAt(styled, u"x"_qs).font->bold);
  EXPECT_FALSE(runAt(styled, u"y"_qs).font->bold);
}

TEST(RtfReader_hostile, hugeCountsAreBoundedByTheInput) {
  const TextCase cases[] = {
      {"bin beyond the end", "{\\rtf1 a\\bin999999999 xyz}", u"a"_qs},
      {"negative bin", "{\\rtf1 a\\bin-5 b}", u"ab"_qs},
      {"uc beyond the end", "{\\rtf1\\uc999999\\u305 abc}", u"ı"_qs},
      {"u beyond 16 bits", "{\\rtf1\\u99999999999999999999 ?x}", u"\uFFFDx"_qs},
      {"long digit strings", "{\\rtf1\\fs" + QByteArray(5000, '9') + " x}", u"x"_qs},
      {"long control word", "{\\rtf1\\" + QByteArray(5000, 'a') + " x}", u"x"_qs},
      {"backslash at the end", "{\\rtf1 x\\", u"x"_qs},
      {"hex at the end", "{\\rtf1 x\\'f", u"x"_qs},
      {"control characters dropped", "{\\rtf1 a\\'0b\x01\\u0 ?\\u65535 ?b\\'09}", u"ab\t"_qs},
      {"unclosed groups", "{\\rtf1 x{\\b y", u"xy"_qs},
      {"stray closing braces", "{\\rtf1 x{}}}}}", u"x"_qs},
  };
  for (const TextCase &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readOrFail(c.rtf).string, c.text);
  }
}

// Cuts the file in the middle of control words, hex escapes and groups, and asks only that a cut
// file is still accepted, not what text it gives.
TEST(RtfReader_hostile, everyPrefixOfARealFileReadsWithoutFailing) {
  const QByteArray rtf = repositoryFile(u"tests/fixtures/convert/libreoffice-letter.rtf"_qs);
  // Starts at five bytes, the length of `{\rtf`, since a shorter input is refused as no RTF. The
  // step of seven takes samples: lengths 5, 12, 19 and so on, not each length.
  for (qsizetype length = 5; length <= rtf.size(); length += 7) {
    ASSERT_TRUE(UDFRtfReader::read(rtf.left(length)).ok()) << length;
  }
}

TEST(RtfReader_libreOffice, keepsTheLetterTextAndFormatting) {
  const UDFStyledText styled = readOrFail(repositoryFile(u"tests/fixtures/convert/libreoffice-letter.rtf"_qs));
  // LibreOffice's own plain-text export of the same document is the oracle for the text.
  QString expected = QString::fromUtf8(repositoryFile(u"tests/fixtures/convert/libreoffice-letter.txt"_qs));
  // The exported text file may begin with a byte order mark, which decoding as UTF-8 by `fromUtf8`
  // can leave in the string; the reader's text has none.
  expected.remove(QChar(0xFEFF));
  EXPECT_EQ(styled.string, expected);

  const UDFStyledRun title = runAt(styled, u"İSTANBUL ANADOLU 3. ASLİYE HUKUK MAHKEMESİ'NE"_qs);
  EXPECT_EQ(title.font->family, u"Liberation Serif"_qs);
  EXPECT_DOUBLE_EQ(title.font->pointSize, 12);
  EXPECT_TRUE(title.font->bold);
  EXPECT_EQ(title.paragraphStyle->alignment, Alignment::center);
  // 14.15 points are 283 twips, so the value is not rounded to whole points.
  EXPECT_DOUBLE_EQ(title.paragraphStyle->spacingAfter, 14.15);

  const UDFStyledRun plain = runAt(styled, u"Davacı: "_qs);
  // The counterpart of the checks around it: bold, italic, underline and colour from other parts
  // of the letter must not reach ordinary text.
  EXPECT_FALSE(plain.font->bold || plain.font->italic || plain.underline != 0 || plain.foreground.has_value());
  // Left and not natural, so the alignment has to come from the file: a paragraph that states none
  // reads as natural.
  EXPECT_EQ(plain.paragraphStyle->alignment, Alignment::left);
  EXPECT_TRUE(runAt(styled, u"Çağrı Şükrü Öğüt"_qs).font->italic);
  EXPECT_EQ(runAt(styled, u"ıspanak"_qs).underline, 1);
  EXPECT_EQ(runAt(styled, u"kırmızı"_qs).foreground, rgb(192, 0, 0));

  const UDFStyledRun right = runAt(styled, u"Sağa yaslı kalın eğik"_qs);
  EXPECT_DOUBLE_EQ(right.font->pointSize, 14);
  EXPECT_TRUE(right.font->bold && right.font->italic);
  EXPECT_EQ(right.paragraphStyle->alignment, Alignment::right);
  EXPECT_EQ(runAt(styled, u"Yasal süre"_qs).paragraphStyle->alignment, Alignment::justified);
  EXPECT_EQ(runAt(styled, u"Ümit Işık"_qs).paragraphStyle->alignment, Alignment::left);
}

}

// Skipped destinations that held content are named once each, in the order met; settings,
// metadata and the fallback copy of a picture are not content, and a plain file names nothing.
// The header and footer are carried; one of other pages or sections than the one kept, and with
// a title page the first page's, is named as dropped when it shows something else.
TEST(RtfReader_warnings, nameSkippedContentOnce) {
  using Kind = UDFImportWarning::Kind;
  // An empty list means no warning at all, not just none of the kind a row is about. Header
  // variants are compared by what they show: two footers with a PAGE field count as the same
  // although their stored results are 1 and 2. Without `\titlepg` a first page footer is just the
  // footer, while with it a missing one is a difference to report. A section is reported for
  // another paper, orientation or margin, but not for stating the same page again or for another
  // header offset. A missing closing brace counts as truncated; text after the last one does not.
  const struct {
    const char *what;
    QByteArray rtf;
    std::vector<Kind> expected;
  } cases[] = {
      {"plain text with settings", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\*\generator x;}{\info{\title t}}\f0 a\par})", {}},
      {"Word's picture and its fallback",
       R"({\rtf1 a{\*\shppict{\pict\pngblip 89504e47}}{\nonshppict{\pict\wmetafile8 0100}}b\par})",
       {Kind::imageDropped}},
      {"an embedded object",
       R"({\rtf1 {\object\objemb{\*\objclass Excel}{\*\objdata 0105}{\result sonuç}}\par})",
       {Kind::objectDropped}},
      {"a header, and a first page's footer that shows without a title page",
       R"({\rtf1 {\header \pard üst\par}{\footerf alt\par}gövde\par})",
       {}},
      {"left and right pages' headers differ",
       R"({\rtf1 {\headerl sol\par}{\headerr sağ\par}gövde\par})",
       {Kind::headerVariantDropped}},
      {"left and right pages' footers differ",
       R"({\rtf1 {\footerr sağ\par}{\footerl sol\par}gövde\par})",
       {Kind::footerVariantDropped}},
      {"the first page's own header",
       R"({\rtf1\titlepg{\headerf ilk\par}{\header üst\par}gövde\par})",
       {Kind::firstPageHeaderDropped}},
      {"the first page's own footer",
       R"({\rtf1\titlepg{\footerf ilk\par}{\footer alt\par}gövde\par})",
       {Kind::firstPageFooterDropped}},
      {"a title page without a footer of its own",
       R"({\rtf1\titlepg{\footer alt\par}gövde\par})",
       {Kind::firstPageFooterDropped}},
      {"the first page's footer as the others', written on other pages",
       R"({\rtf1\titlepg{\footerf {\field{\*\fldinst PAGE}{\fldrslt 1}}\par}{\footer {\field{\*\fldinst PAGE}{\fldrslt 2}}\par})"
       R"(gövde\par})",
       {}},
      {"the first page's footer as the others'", R"({\rtf1\titlepg{\footerf alt\par}{\footer alt\par}gövde\par})", {}},
      {"a footnote", R"({\rtf1 metin{\super\chftn}{\footnote \pard{\super\chftn} not\par}\par})", {Kind::notesDropped}},
      {"a comment", R"({\rtf1 metin{\*\atnid A}{\*\annotation yorum}\par})", {Kind::commentsDropped}},
      {"a table", R"({\rtf1 \trowd\cellx1000\cellx2000 a\cell b\cell\row\trowd\cellx1000 c\cell\row})", {Kind::tableFlattened}},
      {"in the order met",
       R"({\rtf1 \trowd\cellx1000 a\cell\row{\pict 00}{\header x}\sect{\header y}{\pict 00}})",
       {Kind::tableFlattened, Kind::imageDropped, Kind::headerVariantDropped}},
      {"line spacing in points", R"({\rtf1 a\par\sl-300\slmult0 b\par\sl360\slmult1 c\par})", {Kind::lineSpacingApproximated}},
      {"line spacing in points of no text", R"({\rtf1 a\par\sl-300\slmult0})", {}},
      {"a landscape section",
       R"({\rtf1\paperw11906\paperh16838\sectd\pgwsxn11906\pghsxn16838 dikey\sect\sectd\lndscpsxn\pgwsxn16838\pghsxn11906)"
       R"( yatay\sect\sectd\pgwsxn11906\pghsxn16838 dikey\par})",
       {Kind::sectionPageSetupDropped}},
      {"a section on other paper",
       R"({\rtf1\paperw11906\paperh16838 a\sect\sectd\pgwsxn8391\pghsxn11906 A5\par})",
       {Kind::sectionPageSetupDropped}},
      {"a section with other margins", R"({\rtf1\margl1134 a\sect\sectd\marglsxn1701 b\par})", {Kind::sectionPageSetupDropped}},
      {"sections that state the document's page again",
       R"({\rtf1\paperw11906\paperh16838\margl1134\sectd\pgwsxn11906\pghsxn16838\marglsxn1134 a\sect)"
       R"(\sectd\sbknone\pgwsxn11906\pghsxn16838\marglsxn1134 b\par})",
       {}},
      {"a section whose header stands elsewhere", R"({\rtf1\sectd\headery709 a\sect\sectd\headery1000 b\par})", {}},
      {"a file that ends inside its groups", "{\\rtf1 a\\par{\\b b", {Kind::fileTruncated}},
      {"a file that ends before its last brace", "{\\rtf1 a\\par", {Kind::fileTruncated}},
      {"text after the document", "{\\rtf1 a\\par}}b", {}},
  };
  for (const auto &c : cases) {
    // Compares the kinds in order and with their number, so a kind reported twice fails. The row's
    // name goes into the message directly, as there is only this one check.
    EXPECT_EQ(kindsOf(readOrFail(c.rtf).warnings), c.expected) << c.what;
  }
}

// A stop's leader comes in as its code, but neither our page nor our print draws it, as the
// court's editor does not: the reader says so once, for a stop that reaches a paragraph.
TEST(RtfReader_warnings, tabLeadersAreKeptButNotDrawn) {
  using Kind = UDFImportWarning::Kind;
  // Fills a paragraph with as many stops as it may keep and then adds one with a leader. Its
  // position of 9000 twips must not be among those before it: it would replace that stop instead
  // of being left out, and its leader would then have to be reported.
  QByteArray pastTheMost = "{\\rtf1";
  for (int i = 1; i <= UDFLimits::kWordProcessorMaxTabStops; ++i) {
    pastTheMost += "\\tx" + QByteArray::number(i * 20);
  }
  pastTheMost += "\\tldot\\tx9000 a\\par}";
  // What counts is whether a stop with a leader ends up in a paragraph. A leader word with no stop
  // after it, a stop at an impossible position and a stop replaced by a plain one at the same
  // place leave nothing to report. A paragraph without text still counts once it has its mark, and
  // so does one in a header.
  const struct {
    const char *what;
    QByteArray rtf;
    std::vector<Kind> expected;
  } cases[] = {
      {"stops without leaders", R"({\rtf1\tqr\tx1000\tb2000 a\tab b\par})", {}},
      {"a dotted leader", R"({\rtf1\tldot\tqr\tx1000 Tarih\tab \'dcmza\par})", {Kind::tabLeadersNotDrawn}},
      {"middle dots in a header", R"({\rtf1{\header\pard\tlmdot\tx4000 H\par}x\par})", {Kind::tabLeadersNotDrawn}},
      {"leaders in many paragraphs, once",
       R"({\rtf1\tlul\tx1000 a\par b\par\pard\tlhyph\tx500 c\par})",
       {Kind::tabLeadersNotDrawn}},
      {"an empty paragraph's", R"({\rtf1\tleq\tx1000\par})", {Kind::tabLeadersNotDrawn}},
      {"a leader before no stop", R"({\rtf1\tldot a\par})", {}},
      {"a leader whose stop has no place", R"({\rtf1\tldot\tx99999 a\par})", {}},
      {"a leader whose stop a later one replaces", R"({\rtf1\tldot\tx1000\tx1000 a\par})", {}},
      {"a leader past the most stops a paragraph keeps", pastTheMost, {}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(kindsOf(readOrFail(c.rtf).warnings), c.expected) << c.what;
  }
}

TEST(RtfReader_warnings, libreOfficeFiles) {
  using Kind = UDFImportWarning::Kind;
  // The table is the only thing in the letter that is reported, so its text is expected to be
  // carried over in full apart from the layout.
  EXPECT_EQ(kindsOf(readOrFail(repositoryFile(u"tests/fixtures/convert/libreoffice-letter.rtf"_qs)).warnings),
            std::vector<Kind>{Kind::tableFlattened});
  const UDFStyledText dropped = readOrFail(repositoryFile(u"tests/fixtures/convert/libreoffice-dropped.rtf"_qs));
  const std::vector<Kind> kinds = kindsOf(dropped.warnings);
  // Looks for the three kinds without asking for an order. Together with the count below this is
  // exact: three found among three leaves no room for another kind or a repeat.
  for (const Kind kind : {Kind::notesDropped, Kind::commentsDropped, Kind::tableFlattened}) {
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << int(kind);
  }
  EXPECT_EQ(kinds.size(), 3u);
  // Its header is carried, the copy in the page style table aside.
  ASSERT_TRUE(dropped.header);
  EXPECT_EQ(dropped.header->string, u"Üst bilgi: Dosya 2026/123\n"_qs);
  // The text that the footnote hangs on stays in the body; only the note's own content is left
  // out.
  EXPECT_TRUE(dropped.string.contains(u"Dipnotlu metin"_qs));
  EXPECT_FALSE(dropped.string.contains(u"Dipnot içeriği"_qs));
}

namespace {

// Headers and footers as word processors write them: the one kept, the header left to the
// second page by a title page whose first page shows something else, and the first PAGE field or
// `\chpgn` of either taken as the page number, placed as its line, with the text before it and a
// page count right after it; what stood after it stays as a line of its own.
TEST(RtfReader_zones, headersFootersAndPageNumbers) {
  using Kind = UDFImportWarning::Kind;
  // The inputs below have no font table, so a page number without formatting of its own has an
  // empty family and 12 points. Rows where the number is bold spell out their font instead.
  const UDFStyledFont plain{QString(), 12.0, false, false};
  // Builds the page number expected of a line: its alignment, the text standing before the number
  // and, only if a page count follows, the text between the two. Without a separator no count is
  // shown, which is not the same as an empty separator.
  const auto number = [&](Alignment alignment, const QString &before, std::optional<QString> separator = {}) {
    return UDFStyledPageNumber{alignment, plain, std::nullopt, before, std::move(separator)};
  };
  const struct {
    const char *what;
    QByteArray rtf;
    std::optional<QString> header;
    // Set when a title page does not show the header that is kept, whether it has another one or
    // none. If it has none, nothing is lost and no warning comes; if it has its own, that one is
    // also reported as dropped.
    bool headerSkipsFirstPage;
    // Nothing means the document has no footer, while an empty string means one whose only content
    // is the page number, which is held apart from the text. A number taken from the header
    // creates such a footer even if the file had none.
    std::optional<QString> footer;
    // In `Sayfa {PAGE} - Gizli belge` the text before the number moves into this value and ` -
    // Gizli belge` stays in the footer as a line. With ` / ` and a NUMPAGES field right after the
    // number, the slash becomes the separator and nothing is left over. A page count without a
    // number before it is removed from its line, which leaves `Toplam  sayfa` with both spaces.
    std::optional<UDFStyledPageNumber> pageNumber;
    std::vector<Kind> warnings;
  } cases[] = {
      {"Word's title page and a centred page field",
       R"({\rtf1\ansi\titlepg{\header \pard\qc Ba\u351?l\u305?k\par}{\footer \pard\qc )"
       R"({\field{\*\fldinst { PAGE \\* MERGEFORMAT }}{\fldrslt {\b 2}}}\par}{\footerf \pard\qc )"
       R"({\field{\*\fldinst { PAGE \\* MERGEFORMAT }}{\fldrslt {\b 1}}}\par}g\par})",
       u"Başlık\n"_qs,
       true,
       QString(),
       UDFStyledPageNumber{Alignment::center, UDFStyledFont{QString(), 12.0, true, false}, std::nullopt, QString(), std::nullopt},
       {}},
      {"right pages' header, text and page count around the number",
       R"({\rtf1{\headerr sa\u287? sayfa\par}{\footerr \pard Alt bilgi\par\pard\qr Sayfa )"
       R"({\field{\*\fldinst PAGE}{\fldrslt 1}} / {\field{\*\fldinst NUMPAGES}{\fldrslt 3}}\par}g\par})",
       u"sağ sayfa\n"_qs,
       false,
       u"Alt bilgi\n"_qs,
       number(Alignment::right, u"Sayfa "_qs, u" / "_qs),
       {}},
      {"a page number in the middle of a line",
       R"({\rtf1{\footer\pard\qr Sayfa {\field{\*\fldinst PAGE}{\fldrslt 1}} - Gizli belge\par}g\par})",
       std::nullopt,
       false,
       u" - Gizli belge\n"_qs,
       number(Alignment::right, u"Sayfa "_qs),
       {Kind::textAfterPageNumberSeparated}},
      {"the page count on a line before others, which come to stand above it",
       R"({\rtf1{\footer\pard\qc Sayfa {\field{\*\fldinst PAGE}{\fldrslt 1}} / )"
       R"({\field{\*\fldinst NUMPAGES}{\fldrslt 2}}\par\pard Gizlidir\par}g\par})",
       std::nullopt,
       false,
       u"Gizlidir\n"_qs,
       number(Alignment::center, u"Sayfa "_qs, u" / "_qs),
       {Kind::linesBelowPageNumberMoved}},
      {"lines before the page number keep their place, a blank one after it moves unnamed",
       R"({\rtf1{\footer\pard Adres\par\pard\qc Sayfa \chpgn\par\pard\par}g\par})",
       std::nullopt,
       false,
       u"Adres\n\n"_qs,
       number(Alignment::center, u"Sayfa "_qs),
       {}},
      {"a page count without the page number",
       R"({\rtf1{\footer Toplam {\field{\*\fldinst NUMPAGES}{\fldrslt 2}} sayfa\par}g\par})",
       std::nullopt,
       false,
       u"Toplam  sayfa\n"_qs,
       std::nullopt,
       {Kind::pageCountDropped}},
      {"\\chpgn alone",
       R"({\rtf1{\footer\pard\qc\chpgn\par}g\par})",
       std::nullopt,
       false,
       QString(),
       number(Alignment::center, QString()),
       {}},
      {"\\chpgn after a text, in a group",
       R"({\rtf1{\footer\pard\ql Sayfa {\b\chpgn}\par}g\par})",
       std::nullopt,
       false,
       QString(),
       UDFStyledPageNumber{Alignment::left, UDFStyledFont{QString(), 12.0, true, false}, std::nullopt, u"Sayfa "_qs,
                           std::nullopt},
       {}},
      {"a page number in the header goes to the footer",
       R"({\rtf1{\header\pard\qr Dosya 2026/1\par\pard\qr Sayfa \chpgn\par}g\par})",
       u"Dosya 2026/1\n"_qs,
       false,
       QString(),
       number(Alignment::right, u"Sayfa "_qs),
       {Kind::headerPageNumberMoved}},
      {"the footer's page number before the header's",
       R"({\rtf1{\header\pard\qr {\field{\*\fldinst PAGE}{\fldrslt 1}}\par}{\footer\pard\qc -\chpgn-\par}g\par})",
       std::nullopt,
       false,
       u"-\n"_qs,
       number(Alignment::center, u"-"_qs),
       {Kind::headerPageNumberMoved, Kind::textAfterPageNumberSeparated}},
      {"a title page with its own header",
       R"({\rtf1\titlepg{\headerf\pard ilk\par}{\header\pard \u252?st\par}g\par})",
       u"üst\n"_qs,
       true,
       std::nullopt,
       std::nullopt,
       {Kind::firstPageHeaderDropped}},
      {"a title page with the same header",
       R"({\rtf1\titlepg{\headerf\pard ayn\u305?\par}{\header\pard ayn\u305?\par}g\par})",
       u"aynı\n"_qs,
       false,
       std::nullopt,
       std::nullopt,
       {}},
      // An empty header line takes its room above the body, as the court's editor lays it out.
      {"a footer without a paragraph mark, a header of an empty line",
       R"({\rtf1{\header \par}{\footer Alt}g\par})",
       u"\n"_qs,
       false,
       u"Alt"_qs,
       std::nullopt,
       {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const UDFStyledText styled = readOrFail(c.rtf);
    // Reduces the header to its text but keeps a missing one apart from an empty one. Its
    // formatting is not compared in this test.
    EXPECT_EQ(styled.header ? std::optional(styled.header->string) : std::nullopt, c.header);
    EXPECT_EQ(styled.headerSkipsFirstPage, c.headerSkipsFirstPage);
    EXPECT_EQ(styled.footer ? std::optional(styled.footer->string) : std::nullopt, c.footer);
    EXPECT_EQ(styled.pageNumber, c.pageNumber);
    // The body is the same in all rows, so any header, footer or field text that strays into it
    // fails here.
    EXPECT_EQ(styled.string, u"g\n"_qs);
    EXPECT_EQ(kindsOf(styled.warnings), c.warnings);
  }
}

// The document numbers pages 1, 2, 3: a page number that the file shows otherwise, by its field's
// format switch or else by its section's numbering, is named; one that never shows is not.
TEST(RtfReader_zones, pageNumbersInOtherNumbersAreNamed) {
  // In the raw literals `\\*` stays as two backslashes, which is RTF's escape for one, so the
  // field's instruction reads `PAGE \* ROMAN`. The field's own switch goes before the section:
  // `Arabic` in a Roman section is not reported, while a field with no switch or only
  // `MERGEFORMAT` follows the section. A page count in Roman numerals after an Arabic page number
  // is reported as well.
  const struct {
    const char *what;
    QByteArray rtf;
    bool named;
  } cases[] = {
      {"PAGE in Roman numerals", R"({\rtf1{\footer\pard\qc{\field{\*\fldinst PAGE \\* ROMAN}{\fldrslt I}}\par}g\par})", true},
      {"PAGE in small Roman numerals, merged format",
       R"({\rtf1{\footer\pard\qc{\field{\*\fldinst { PAGE \\* roman \\* MERGEFORMAT }}{\fldrslt i}}\par}g\par})", true},
      {"PAGE in letters", R"({\rtf1{\footer\pard{\field{\*\fldinst PAGE \\* alphabetic}{\fldrslt a}}\par}g\par})", true},
      {"a section in Roman numerals", R"({\rtf1\sectd\pgnucrm{\footer\pard\qc\chpgn\par}g\par})", true},
      {"a section in small Roman numerals, PAGE without a switch",
       R"({\rtf1\sectd\pgnlcrm{\footer\pard{\field{\*\fldinst PAGE \\* MERGEFORMAT}{\fldrslt i}}\par}g\par})", true},
      {"a header's number in Roman numerals, moved to the footer",
       R"({\rtf1{\header\pard{\field{\*\fldinst PAGE \\* ROMAN}{\fldrslt I}}\par}g\par})", true},
      {"PAGE in Arabic numerals in a Roman section",
       R"({\rtf1\sectd\pgnucrm{\footer\pard{\field{\*\fldinst PAGE \\* Arabic}{\fldrslt 1}}\par}g\par})", false},
      {"PAGE with only a format of its result",
       R"({\rtf1\pgndec{\footer\pard{\field{\*\fldinst PAGE \\* MERGEFORMAT}{\fldrslt 1}}\par}g\par})", false},
      {"a Roman section without a page number", R"({\rtf1\sectd\pgnucrm{\footer\pard Alt\par}g\par})", false},
      {"a page count in Roman numerals after an Arabic page number",
       R"({\rtf1{\footer\pard{\field{\*\fldinst PAGE}{\fldrslt 1}}/{\field{\*\fldinst NUMPAGES \\* ROMAN}{\fldrslt II}}\par}g\par})",
       true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<UDFImportWarning::Kind> kinds = kindsOf(readOrFail(c.rtf).warnings);
    // Counts this one kind only, since a row may rightly bring others, such as the one for a
    // number moved out of the header. When it applies it must appear exactly once.
    EXPECT_EQ(std::ranges::count(kinds, UDFImportWarning::Kind::pageNumbersNotArabic), c.named ? 1 : 0);
  }
}
}
