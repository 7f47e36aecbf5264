// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFDocument.h"
#include "core/model/UDFModelLimits.h"
#include "tests/core/model/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ModelTestSupport;

namespace {

// Checks the document model's value behaviour: which styles a document ends up with, how the make
// functions bring numbers into range, and what equality, hashing and copying mean for documents
// and their parts. Small helpers build styles and documents, and most tests run a table of cases
// whose label or input is printed on failure. The equality tests state two rules that pull apart:
// text compares by Unicode canonical equivalence, raw bytes compare byte for byte.
UDFStyleDefinition style(const QString &name, const QString &family) {
  return UDFStyleDefinition{.name = name, .description = name, .family = family};
}

// Assigns the list directly rather than through UDFDocument::make, so an empty list stays empty
// here and defaultStyle can be tried without the built-in styles.
UDFDocument withStyles(std::vector<UDFStyleDefinition> styles, const QString &resolver) {
  UDFDocument d;
  d.styles = std::move(styles);
  d.elementsResolver = resolver;
  return d;
}

// Contrasts the two outcomes of make's style argument: an empty list is replaced by defaultStyles,
// while a list with even one style is taken as it is, with no built-in style added to it.
TEST(Document_make, emptyStyleListTakesTheBuiltInStyles) {
  const UDFDocument blank = UDFDocument::make(QStringLiteral("1.8"), {}, std::nullopt, {}, QStringLiteral("hvl-default"),
                                              std::nullopt, {}, std::nullopt);
  EXPECT_EQ(blank.styles, UDFStyleDefinition::defaultStyles());

  const UDFStyleDefinition custom = style(QStringLiteral("mine"), QStringLiteral("Arial"));
  const UDFDocument own = UDFDocument::make(QStringLiteral("1.8"), {}, std::nullopt, {custom}, QStringLiteral("mine"),
                                            std::nullopt, {}, std::nullopt);
  // ASSERT rather than EXPECT, because front() on an empty vector is undefined.
  ASSERT_EQ(own.styles.size(), 1u);
  EXPECT_EQ(own.styles.front(), custom);
}

// Fixes the built-in list entry by entry. The order matters, since defaultStyle falls back to the
// first style of a list when neither the resolver nor hvl-default is found.
TEST(Document_defaultStyles, holdTheTwoBuiltInStyles) {
  const auto styles = UDFStyleDefinition::defaultStyles();
  ASSERT_EQ(styles.size(), 2u);
  EXPECT_EQ(styles[0].name, QStringLiteral("default"));
  EXPECT_EQ(styles[0].description, QStringLiteral("Geçerli"));
  EXPECT_EQ(styles[0].family, QStringLiteral("Dialog"));
  EXPECT_EQ(styles[0].size, 12.0);
  EXPECT_EQ(styles[0].foreground, UDFARGBColor::uyapDefaultDark());
  EXPECT_EQ(styles[0].fontAttributeKey,
            QStringLiteral("javax.swing.plaf.FontUIResource[family=Dialog,name=Dialog,style=plain,size=12]"));
  EXPECT_EQ(styles[1].name, QStringLiteral("hvl-default"));
  EXPECT_EQ(styles[1].description, QStringLiteral("Gövde"));
  EXPECT_EQ(styles[1].family, QStringLiteral("Times New Roman"));
  EXPECT_EQ(styles[1].foreground, UDFARGBColor::black());
  // The font attribute key belongs to the first built-in style; the second has none, and absent is
  // distinct from an empty string.
  EXPECT_FALSE(styles[1].fontAttributeKey.has_value());
  for (const auto &s : styles) {
    EXPECT_FALSE(s.bold || s.italic || s.underline) << s.name.toStdString();
    EXPECT_FALSE(s.background.has_value());
  }
}

// The search goes in three steps: a style named exactly as the resolver, then one named
// hvl-default, then the first in the list. With styles a and b and the resolver " b", the space
// prevents a match, there is no hvl-default, and the result is a.
TEST(Document_defaultStyle, picksResolverThenHvlDefaultThenFirst) {
  const auto def = style(QStringLiteral("default"), QStringLiteral("Dialog"));
  const auto hvl = style(QStringLiteral("hvl-default"), QStringLiteral("Times New Roman"));
  // Shares its name with hvl but has another family, so the result shows which of two equally
  // named styles was taken.
  const auto hvl2 = style(QStringLiteral("hvl-default"), QStringLiteral("Second"));
  // Differs from hvl-default in letter case alone. If the fallback ignored case, the list {a,
  // upper} would give Upper instead of A.
  const auto upper = style(QStringLiteral("HVL-default"), QStringLiteral("Upper"));
  const auto a = style(QStringLiteral("a"), QStringLiteral("A"));
  const auto b = style(QStringLiteral("b"), QStringLiteral("B"));
  const struct {
    const char *what;
    std::vector<UDFStyleDefinition> styles;
    QString resolver;
    QString expectedFamily;
  } cases[] = {
      {"resolver names a style", {def, hvl}, QStringLiteral("default"), QStringLiteral("Dialog")},
      {"resolver names none", {def, hvl}, QStringLiteral("nothing"), QStringLiteral("Times New Roman")},
      {"neither: the first", {a, b}, QStringLiteral("nothing"), QStringLiteral("A")},
      {"two hvl-default: the first", {a, hvl, hvl2}, QStringLiteral("x"), QStringLiteral("Times New Roman")},
      {"letter case counts", {a, upper}, QStringLiteral("x"), QStringLiteral("A")},
      {"no trimming", {a, b}, QStringLiteral(" b"), QStringLiteral("A")},
  };
  for (const auto &c : cases) {
    // The family is compared because the names are not unique across the table, whereas each style
    // here has a family of its own.
    EXPECT_EQ(withStyles(c.styles, c.resolver).defaultStyle().family, c.expectedFamily) << c.what;
  }
}

// With no styles to choose from, defaultStyle makes one up. It resembles the built-in hvl-default
// in name, description and family but has no foreground, where the built-in one is black, so the
// two are not interchangeable.
TEST(Document_defaultStyle, emptyListGivesTimesWithoutColour) {
  const UDFStyleDefinition base = withStyles({}, QStringLiteral("default")).defaultStyle();
  EXPECT_EQ(base.name, QStringLiteral("hvl-default"));
  EXPECT_EQ(base.description, QStringLiteral("Gövde"));
  EXPECT_EQ(base.family, QStringLiteral("Times New Roman"));
  EXPECT_EQ(base.size, 12.0);
  EXPECT_FALSE(base.foreground.has_value());
  EXPECT_FALSE(base.fontAttributeKey.has_value());
}

// Counts and spans are brought into the range from 1 to their limit instead of being refused: a
// column count of -5 becomes 1, one past maxColumns becomes maxColumns, and 7 stays 7. The extreme
// qint64 values show that the clamping itself must not overflow or narrow.
TEST(Table_make, clampsCountsAndSpans) {
  const struct {
    qint64 given;
    qint64 expected;
  } columns[] = {{0, 1},
                 {-5, 1},
                 {1, 1},
                 {7, 7},
                 {UDFModelLimits::maxColumns + 1, UDFModelLimits::maxColumns},
                 {std::numeric_limits<qint64>::max(), UDFModelLimits::maxColumns}};
  for (const auto &c : columns) {
    EXPECT_EQ(UDFTable::make(QStringLiteral("Sabit"), c.given, {}, QStringLiteral("borderCell"), {}).columnCount, c.expected)
        << c.given;
  }
  // Column and row span are clamped independently; the last row sends one to the lower bound and
  // the other to the upper in a single call.
  const struct {
    qint64 colSpan, rowSpan, expectedCol, expectedRow;
  } spans[] = {{0, -3, 1, 1},
               {2, 3, 2, 3},
               {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 1, UDFModelLimits::maxSpan}};
  for (const auto &s : spans) {
    const UDFTableCell cell = UDFTableCell::make(s.colSpan, s.rowSpan, UDFCellVerticalAlign::top, std::nullopt,
                                                 QStringLiteral("borderCell"), UDFCellBorderStyle::solid, 0.75, std::nullopt, 15,
                                                 {});
    EXPECT_EQ(cell.colSpan, s.expectedCol) << s.colSpan;
    EXPECT_EQ(cell.rowSpan, s.expectedRow) << s.rowSpan;
  }
}

// The checksum is padded to eight digits and written in capitals: 6699 is 0x1A2B, so it becomes
// 00001A2B, and zero still gives eight zeros.
TEST(ArchiveEntrySummary_make, writesEightUpperCaseHexDigits) {
  const struct {
    quint32 crc;
    const char *hex;
  } cases[] = {{6699, "00001A2B"}, {0xFFFFFFFFu, "FFFFFFFF"}, {0, "00000000"}, {0xDEADBEEFu, "DEADBEEF"}};
  for (const auto &c : cases) {
    const auto summary = UDFArchiveEntrySummary::make(QStringLiteral("content.xml"), 10, 20, c.crc);
    EXPECT_EQ(summary.crc32Hex.toStdString(), c.hex);
    // The entry's name serves as its id.
    EXPECT_EQ(summary.id(), QStringLiteral("content.xml"));
  }
}

// One name spells á as a letter plus U+0301, the other as the single U+00E1. Since equality treats
// them as the same text, both hash functions must too, or a hashed container could hold two equal
// summaries. Hashing the raw code units would break that.
TEST(ArchiveEntrySummary_hash, equalSummariesHashAlike) {
  const auto a = UDFArchiveEntrySummary::make(QStringLiteral("Dosya\u0301.xml"), 1, 2, 3);
  const auto b = UDFArchiveEntrySummary::make(QStringLiteral("Dosy\u00E1.xml"), 1, 2, 3);
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a, 7), qHash(b, 7));
  EXPECT_EQ(std::hash<UDFArchiveEntrySummary>()(a), std::hash<UDFArchiveEntrySummary>()(b));
  // The CRC takes part in equality, so the same name and sizes are not enough.
  EXPECT_NE(a, UDFArchiveEntrySummary::make(QStringLiteral("Dosy\u00E1.xml"), 1, 2, 4));
}

// Copying a document must copy nested tables as well. The change is made both at the top level and
// in a table inside a table cell, because sharing could creep in at either depth.
TEST(Document_copy, isIndependentAtEveryDepth) {
  UDFDocument original = body({textBlock(QStringLiteral("top")),
                               tableBlock({row({cell({tableBlock({row({cell({textBlock(QStringLiteral("deep"))})})})})})})});
  UDFDocument copy = original;
  copy.blocks[0].asParagraph()->inlines[0].asText()->text = QStringLiteral("changed");
  // These are references into the copy; taking the tables by value would change temporaries and
  // leave the copy as it was.
  UDFTable &outer = *copy.blocks[1].asTable();
  UDFTable &inner = *outer.rows[0].cells[0].blocks[0].asTable();
  inner.rows[0].cells[0].blocks[0].asParagraph()->inlines[0].asText()->text = QStringLiteral("changed too");

  EXPECT_EQ(original.blocks[0].plainText(), QStringLiteral("top"));
  EXPECT_EQ(original.blocks[1].plainText(), QStringLiteral("deep"));
  EXPECT_NE(original, copy);
}

// Runs one small change per row against the same base. Adding a field to UDFDocument calls for a
// new row here, since a comparison that forgets the field would otherwise go unnoticed.
TEST(Document_equality, takesInEveryContainerField) {
  const UDFDocument base = body({textBlock(QStringLiteral("x"))});
  using Change = void (*)(UDFDocument &);
  // The lambdas capture nothing, which lets them convert to the plain function pointer. The styles
  // row removes the last style, so the base must start with at least one. The header and footer
  // rows set empty ones: a present but empty header differs from no header.
  const std::pair<const char *, Change> changes[] = {
      {"rawContentXML", [](UDFDocument &d) { d.rawContentXML = QStringLiteral("<template/>"); }},
      {"rawContentXMLData", [](UDFDocument &d) { d.rawContentXMLData = QByteArray("<template/>"); }},
      {"contentEntry", [](UDFDocument &d) { d.contentEntry = UDFArchiveEntrySummary::make("content.xml", 1, 1, 1); }},
      {"wasRawXMLFallback", [](UDFDocument &d) { d.wasRawXMLFallback = true; }},
      {"carriedEntries",
       [](UDFDocument &d) {
         d.carriedEntries.push_back({"info.xml", "<info/>"});
       }},
      {"carried entry's place",
       [](UDFDocument &d) {
         d.carriedEntries.push_back({"info.xml", "", true});
       }},
      {"carried entry's stored size",
       [](UDFDocument &d) {
         d.carriedEntries.push_back({"info.xml", "", false, 2});
       }},
      {"carried entry's CRC",
       [](UDFDocument &d) {
         d.carriedEntries.push_back({"info.xml", "", false, 0, 7});
       }},
      {"uncoveredText", [](UDFDocument &d) { d.uncoveredText = QStringLiteral("kayıp"); }},
      {"styles", [](UDFDocument &d) { d.styles.pop_back(); }},
      {"pageFormat", [](UDFDocument &d) { d.pageFormat.leftMargin += 1; }},
      {"header", [](UDFDocument &d) { d.header = UDFHeader{}; }},
      {"footer", [](UDFDocument &d) { d.footer = UDFFooter{}; }},
      {"backgroundImage", [](UDFDocument &d) { d.backgroundImage = UDFBackgroundImage{}; }},
      {"formatID", [](UDFDocument &d) { d.formatID = QStringLiteral("1.7"); }},
      {"elementsResolver", [](UDFDocument &d) { d.elementsResolver = QStringLiteral("default"); }},
      {"blocks", [](UDFDocument &d) { d.blocks.push_back(UDFBlock::pageBreak()); }},
  };
  for (const auto &[what, change] : changes) {
    // Two documents changed the same way, separately: equal by value, not by being one object.
    UDFDocument changed = base;
    change(changed);
    UDFDocument again = base;
    change(again);
    // Tested in both directions, so that inequality is shown to be symmetric.
    EXPECT_NE(base, changed) << what;
    EXPECT_NE(changed, base) << what;
    EXPECT_EQ(changed, again) << what;
  }
}

// The same words are held once with composed letters and once with base letters plus combining
// marks. Model values holding either form count as equal, though QString's own comparison tells
// them apart.
TEST(Model_equality, textComparesByCanonicalEquivalence) {
  const QString composed = QStringLiteral("\u00C7al\u0131\u015Fma \u00E9"); // "Çalışma é"
  const QString decomposed = QStringLiteral("C\u0327al\u0131s\u0327ma e\u0301");
  // QString compares code units, so this confirms that the two literals really differ; without
  // that the checks below would prove nothing.
  ASSERT_NE(composed, decomposed);
  EXPECT_EQ(UDFTextRun{.text = composed}, UDFTextRun{.text = decomposed});
  EXPECT_EQ(UDFField{.name = composed}, UDFField{.name = decomposed});
  EXPECT_EQ(UDFInlineNode::space(UDFInlineSpace{.text = composed}), UDFInlineNode::space(UDFInlineSpace{.text = decomposed}));
  EXPECT_EQ(UDFTextRun{.family = composed}, UDFTextRun{.family = decomposed});
  // Dropping the accents is not canonical equivalence, so the plain-letter text stays different.
  EXPECT_NE(UDFTextRun{.text = composed}, UDFTextRun{.text = QStringLiteral("Calisma e")});
  // A family that is set differs from one that is absent.
  EXPECT_NE(UDFTextRun{.family = composed}, UDFTextRun{});

  UDFDocument a;
  UDFDocument b;
  a.rawContentXML = composed;
  b.rawContentXML = decomposed;
  EXPECT_EQ(a, b);
  // Byte buffers compare as bytes.
  a.rawContentXMLData = composed.toUtf8();
  // In UTF-8 a composed é is C3 A9 and the decomposed one 65 CC 81, so these buffers differ
  // although the texts made from them compare equal.
  b.rawContentXMLData = decomposed.toUtf8();
  EXPECT_NE(a, b);
}

// Compares five nodes of different kinds pairwise, in both orders, so that a node equals itself
// and no other kind.
TEST(Model_equality, variantsCompareCaseAndPayload) {
  const UDFInlineNode nodes[] = {run(QStringLiteral("a")), UDFInlineNode::image(UDFInlineImage{}), UDFInlineNode::tab(),
                                 UDFInlineNode::space(UDFInlineSpace{}),
                                 UDFInlineNode::field(UDFField{.name = QStringLiteral("Ad")})};
  for (std::size_t i = 0; i < std::size(nodes); ++i) {
    for (std::size_t j = 0; j < std::size(nodes); ++j) {
      EXPECT_EQ(nodes[i] == nodes[j], i == j) << i << " " << j;
    }
  }
  // Same kind, different payload: a tab with a size is not a plain tab.
  EXPECT_NE(UDFInlineNode::tab(UDFInlineTab{.size = 12.0}), UDFInlineNode::tab());
  // A page break and a paragraph with empty text may both show no characters but remain different
  // blocks.
  EXPECT_NE(UDFBlock::pageBreak(), textBlock(QString()));
  EXPECT_EQ(UDFBlock::pageBreak(), UDFBlock::pageBreak());
}

// Reals follow IEEE comparison and not their bit patterns. A paragraph whose size is NaN is
// therefore unequal even to itself, while 0.0 and -0.0 count as the same indent.
TEST(Model_equality, realsCompareNumerically) {
  UDFParagraph nan;
  nan.size = std::numeric_limits<double>::quiet_NaN();
  EXPECT_NE(nan, nan);
  UDFParagraph zero;
  zero.leftIndent = 0.0;
  UDFParagraph negativeZero;
  negativeZero.leftIndent = -0.0;
  EXPECT_EQ(zero, negativeZero);
}

}
