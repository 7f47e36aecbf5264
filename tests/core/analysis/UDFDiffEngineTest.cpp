// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFDiffEngine.h"

#include "tests/core/model/ModelTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Kind = UDFDiffLineKind;

// One expected report line; its id is not listed because expectLines derives it from the position.
struct Expected {
  Kind kind;
  // Line numbers count from 1 on their own side and are empty when the line does not exist there.
  std::optional<int> left;
  std::optional<int> right;
  const char *text;
};

// Builds a line list from UTF-8 literals, so the tables can hold Turkish letters without a wrapper
// around each string.
QStringList lines(std::initializer_list<const char *> texts) {
  QStringList out;
  for (const char *t : texts) {
    out.append(QString::fromUtf8(t));
  }
  return out;
}

// Compares a report with the expected lines field by field. A wrong line count leaves just this
// helper, so the caller still goes on to its own checks.
void expectLines(const UDFDiffReport &report, const std::vector<Expected> &expected, const char *name) {
  ASSERT_EQ(report.lines.size(), expected.size()) << name;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const UDFDiffLine &line = report.lines[k];
    // Ids run from 1 without gaps across kinds: the line at index 0 has id 1.
    EXPECT_EQ(line.id, static_cast<int>(k) + 1) << name;
    EXPECT_EQ(line.kind, expected[k].kind) << name << " line " << k;
    EXPECT_EQ(line.leftLineNumber, expected[k].left) << name << " line " << k;
    EXPECT_EQ(line.rightLineNumber, expected[k].right) << name << " line " << k;
    EXPECT_EQ(line.text, QString::fromUtf8(expected[k].text)) << name << " line " << k;
  }
}

// Small inputs whose result can be worked out by hand. Swapping A and B allows either to be kept
// as the common line; the expected result keeps A, giving +B, A as 1 to 2, then -B, and the counts
// 1, 1, 1.
TEST(DiffEngine_compare, workedCases) {
  const auto U = Kind::unchanged;
  const auto A = Kind::added;
  const auto R = Kind::removed;
  const std::nullopt_t none = std::nullopt;
  const struct {
    const char *name;
    QStringList left;
    QStringList right;
    std::vector<Expected> expected;
    // Stated separately from the lines, so that the report's counters are checked on their own and
    // not derived from the same list.
    int added, removed, unchanged;
  } cases[] = {
      {"line changed in the middle",
       lines({"A", "B", "C"}),
       lines({"A", "X", "C"}),
       {{U, 1, 1, "A"}, {A, none, 2, "X"}, {R, 2, none, "B"}, {U, 3, 3, "C"}},
       1,
       1,
       2},
      {"tie puts the added line first", lines({"A"}), lines({"B"}), {{A, none, 1, "B"}, {R, 1, none, "A"}}, 1, 1, 0},
      {"swapped lines", lines({"A", "B"}), lines({"B", "A"}), {{A, none, 1, "B"}, {U, 1, 2, "A"}, {R, 2, none, "B"}}, 1, 1, 1},
      {"empty left", {}, lines({"X", "Y"}), {{A, none, 1, "X"}, {A, none, 2, "Y"}}, 2, 0, 0},
      {"empty right", lines({"X", "Y"}), {}, {{R, 1, none, "X"}, {R, 2, none, "Y"}}, 0, 2, 0},
      {"both empty", {}, {}, {}, 0, 0, 0},
      {"repeated line appended", lines({"A"}), lines({"A", "A"}), {{U, 1, 1, "A"}, {A, none, 2, "A"}}, 1, 0, 1},
      {"repeated line dropped", lines({"A", "A"}), lines({"A"}), {{U, 1, 1, "A"}, {R, 2, none, "A"}}, 0, 1, 1},
  };
  for (const auto &c : cases) {
    const UDFDiffReport report = UDFDiffEngine::compareLines(c.left, "eski.udf", c.right, "yeni.udf");
    expectLines(report, c.expected, c.name);
    EXPECT_EQ(report.addedCount, c.added) << c.name;
    EXPECT_EQ(report.removedCount, c.removed) << c.name;
    EXPECT_EQ(report.unchangedCount, c.unchanged) << c.name;
    // Unchanged lines do not count as changes, and two empty inputs give a report without any.
    EXPECT_EQ(report.hasChanges(), c.added + c.removed > 0) << c.name;
    EXPECT_EQ(report.leftTitle, "eski.udf");
    EXPECT_EQ(report.rightTitle, "yeni.udf");
  }
}

// Shows what counts as a line before comparing: the text is split at LF or CRLF, trimmed at both
// ends and dropped if nothing is left. In "A\r\nB\r\n" the empty piece after the last break
// disappears, leaving A and B.
TEST(DiffEngine_normalizedLines, table) {
  const struct {
    const char *name;
    QString text;
    QStringList expected;
  } cases[] = {
      {"LF", "A\nB", lines({"A", "B"})},
      {"CRLF", "A\r\nB\r\n", lines({"A", "B"})},
      {"lone CR stays in its line", "A\rB\nC", {QStringLiteral("A\rB"), QStringLiteral("C")}},
      {"trailing CR is not trimmed", "A\r", {QStringLiteral("A\r")}},
      {"indentation, tabs and no-break spaces trimmed", QStringLiteral("  \tA\u00A0\n\u2003B  "), lines({"A", "B"})},
      {"blank lines dropped", "\n\n  \nA\n\t\n", lines({"A"})},
      {"inner spaces kept", "a  b\tc", {QStringLiteral("a  b\tc")}},
      {"page break marker line", "A\n\n--- SAYFA SONU ---\n\nB", lines({"A", "--- SAYFA SONU ---", "B"})},
      {"empty", "", {}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFDiffEngine::normalizedLines(c.text), c.expected) << c.name;
  }
}

TEST(DiffEngine_compareTexts, formattingAndLineBreakStyleDoNotCount) {
  // Both texts reduce to the same three lines, "Dava", "Davacı: Ali" and "Sonuç", despite
  // different line ends, indentation and blank lines.
  const UDFDiffReport report = UDFDiffEngine::compareTexts(QStringLiteral("Dava\r\n\r\n  Davacı: Ali\r\nSonuç\t"), "a",
                                                           QStringLiteral("\tDava\nDavacı: Ali\n\n\nSonuç\n"), "b");
  EXPECT_FALSE(report.hasChanges());
  EXPECT_EQ(report.unchangedCount, 3);
}

TEST(DiffEngine_compareTexts, canonicallyEquivalentLinesAreEqual) {
  const QString precomposed = QStringLiteral("Müvekkil");
  // A plain u followed by the combining diaeresis U+0308, which Unicode treats as equivalent to
  // the single letter ü although the code units differ.
  const QString decomposed = QStringLiteral("Mu\u0308vekkil");
  const UDFDiffReport report = UDFDiffEngine::compareTexts(precomposed, "a", decomposed, "b");
  ASSERT_EQ(report.lines.size(), 1U);
  EXPECT_EQ(report.lines[0].kind, Kind::unchanged);
  EXPECT_EQ(report.lines[0].text, precomposed); // the left side's text
}

// When several alignments are equally good, two methods may keep different lines, so the test
// compares the counts and then checks that each reported line is true to its source.
TEST(DiffEngine_compareLines, linearSpaceMethodGivesTheSameCounts) {
  const QStringList left = lines({"a", "b", "c", "a", "b", "b", "a", "d"});
  const QStringList right = lines({"c", "b", "a", "b", "a", "c", "d", "a"});
  const UDFDiffReport table = UDFDiffEngine::compareLines(left, "l", right, "r");
  // Same input as above; the extra 0 is the single difference between the two calls.
  const UDFDiffReport linear = UDFDiffEngine::compareLines(left, "l", right, "r", 0);
  EXPECT_EQ(linear.unchangedCount, table.unchangedCount);
  EXPECT_EQ(linear.addedCount, table.addedCount);
  EXPECT_EQ(linear.removedCount, table.removedCount);
  // An unchanged line passes through both checks, so its text must agree with the left and the
  // right list.
  for (const UDFDiffLine &line : linear.lines) {
    if (line.kind != Kind::added) {
      // Line numbers start at 1 and list indexes at 0, hence the - 1. The number is present here
      // because just added lines lack a left one.
      EXPECT_EQ(line.text, left[*line.leftLineNumber - 1]);
    }
    if (line.kind != Kind::removed) {
      EXPECT_EQ(line.text, right[*line.rightLineNumber - 1]);
    }
  }
}

// The two documents differ in one table cell; the rest differs merely in spacing and in how the
// text is split into runs, which must not show up.
TEST(DiffEngine_compare, documentsByTheirPlainText) {
  using namespace ModelTestSupport;
  UDFDocument older = body({textBlock("Dava"), tableBlock({row({cell({textBlock("Ad")}), cell({textBlock("Ali")})})}),
                            UDFBlock::pageBreak(), textBlock("Sonuç")});
  older.header = UDFHeader{{textBlock("T.C. Mahkemesi")}};
  UDFDocument newer = body({textBlock("  Dava\r\n"), tableBlock({row({cell({textBlock("Ad")}), cell({textBlock("Veli")})})}),
                            UDFBlock::pageBreak(), textBlock("Sonuç")});
  // The same header text in two runs, which the plain text joins again.
  newer.header = UDFHeader{{UDFBlock::paragraph(paragraph({run("T.C. "), run("Mahkemesi")}))}};
  const UDFDiffReport report = UDFDiffEngine::compare(older, "eski", newer, "yeni");
  const auto U = Kind::unchanged;
  expectLines(report,
              {{U, 1, 1, "T.C. Mahkemesi"},
               {U, 2, 2, "Dava"},
               {Kind::added, std::nullopt, 3, "Ad\tVeli"}, // a table row is one line, cells joined by tabs
               {Kind::removed, 3, std::nullopt, "Ad\tAli"},
               {U, 4, 4, "--- SAYFA SONU ---"},
               {U, 5, 5, "Sonuç"}},
              "documents");
}

TEST(DiffReport_markdownSummary, exactText) {
  // Uses the "line changed in the middle" case, so the report carries all three line prefixes: two
  // spaces, "+ " and "- ".
  const UDFDiffReport report = UDFDiffEngine::compareLines(lines({"A", "B", "C"}), "dilekce.udf", lines({"A", "X", "C"}),
                                                           "dilekce-2.udf");
  EXPECT_EQ(report.markdownSummary(), QStringLiteral("# Belge Karşılaştırma Raporu\n\n"
                                                     "- **Kaynak (Eski):** dilekce.udf\n"
                                                     "- **Hedef (Yeni):** dilekce-2.udf\n"
                                                     "- **Özet:** +1 eklenen, -1 silinen, 2 değişmeyen satır\n\n"
                                                     "```diff\n"
                                                     "  A\n"
                                                     "+ X\n"
                                                     "- B\n"
                                                     "  C\n"
                                                     "```\n"));
}

TEST(DiffReport_markdownSummary, emptyComparisonHasAnEmptyFence) {
  // One text holds nothing but blank lines and the other is empty, so both come down to no lines.
  const UDFDiffReport report = UDFDiffEngine::compareTexts("\n  \n", "a", "", "b");
  EXPECT_TRUE(report.lines.empty());
  EXPECT_FALSE(report.hasChanges());
  EXPECT_TRUE(report.markdownSummary().endsWith(
      QStringLiteral("- **Özet:** +0 eklenen, -0 silinen, 0 değişmeyen satır\n\n```diff\n```\n")));
}

// A title is a file name from outside and is written into Markdown, where a line break could start
// a heading of its own. Each control or separator character becomes one U+FFFD, so "\r\t" gives
// two, and a pipe is escaped.
TEST(DiffReport_markdownSummary, outsideNamesCannotBreakTheReport) {
  const struct {
    const char *name;
    QString title;
    QString shown;
  } cases[] = {
      {"ordinary name", QStringLiteral("Dava Dilekçesi (2).udf"), QStringLiteral("Dava Dilekçesi (2).udf")},
      {"pipe", QStringLiteral("a|b.udf"), QStringLiteral("a\\|b.udf")},
      {"line feed", QStringLiteral("a\n# b.udf"), QStringLiteral("a\uFFFD# b.udf")},
      {"carriage return and tab", QStringLiteral("a\r\tb"), QStringLiteral("a\uFFFD\uFFFDb")},
      {"line separator", QStringLiteral("a\u2028b"), QStringLiteral("a\uFFFDb")},
  };
  for (const auto &c : cases) {
    // A report without lines is enough, since the titles are all that varies.
    UDFDiffReport report;
    report.leftTitle = c.title;
    report.rightTitle = c.title;
    const QString summary = report.markdownSummary();
    EXPECT_TRUE(summary.contains(QStringLiteral("- **Kaynak (Eski):** ") + c.shown + u'\n')) << c.name;
    EXPECT_TRUE(summary.contains(QStringLiteral("- **Hedef (Yeni):** ") + c.shown + u'\n')) << c.name;
    // The fixed frame has 8 line feeds: two after the heading, one after each title, two after the
    // summary and one after each fence. A break let through from a title would raise the count.
    EXPECT_EQ(summary.count(u'\n'), 8) << c.name;
  }
}

// The fence must be longer than any run of backticks inside it, or a line could close it early.
// Three is the minimum: a run of 1 keeps 3, a run of 3 needs 4 and a run of 5 needs 6.
TEST(DiffReport_markdownSummary, fenceOutgrowsBacktickRunsInTheLines) {
  const struct {
    const char *line;
    const char *fence;
  } cases[] = {{"plain text", "```"}, {"`kod`", "```"}, {"```", "````"}, {"a ````` b", "``````"}};
  for (const auto &c : cases) {
    // With nothing on the left the report holds a single added line, so the whole end of the
    // summary can be compared.
    const UDFDiffReport report = UDFDiffEngine::compareLines({}, "a", lines({c.line}), "b");
    const QString fence = QString::fromUtf8(c.fence);
    EXPECT_TRUE(report.markdownSummary().endsWith(QStringLiteral("\n") + fence + QStringLiteral("diff\n+ ") +
                                                  QString::fromUtf8(c.line) + u'\n' + fence + u'\n'))
        << c.line;
  }
}

TEST(DiffReport_json, keysAndRoundTrip) {
  const UDFDiffReport report = UDFDiffEngine::compareLines(lines({"A", "B"}), "l", lines({"A", "X"}), "r");
  const QJsonObject json = report.toJson();
  // QJsonObject returns its keys sorted, so the expected list is alphabetical, not in the order of
  // writing.
  EXPECT_EQ(json.keys(), QStringList({"addedCount", "leftTitle", "lines", "removedCount", "rightTitle", "unchangedCount"}));
  // A is unchanged at index 0, and the added X stands before the removed B, which puts it at index
  // 1.
  const QJsonObject added = json["lines"].toArray()[1].toObject();
  // leftLineNumber is left out for an added line instead of being written as null.
  EXPECT_EQ(added.keys(), QStringList({"id", "kind", "rightLineNumber", "text"}));
  EXPECT_EQ(added["kind"].toString(), "added");
  // The detour through bytes shows that the report survives being written and parsed, not just
  // being copied as an object.
  const auto decoded = UDFDiffReport::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, report);

  // Changes a copy, so json stays intact for the next case. A missing count makes reading fail
  // instead of being taken as 0.
  QJsonObject missingCount = json;
  missingCount.remove("addedCount");
  EXPECT_FALSE(UDFDiffReport::fromJson(missingCount).has_value());
  QJsonObject badKind = json;
  // Qt's JSON containers hand out copies, so the changed line must be put back into the array and
  // the array back into the object.
  QJsonArray badLines = json["lines"].toArray();
  QJsonObject first = badLines[0].toObject();
  // A word that names none of the known kinds must be refused, not mapped to a default.
  first["kind"] = "changed";
  badLines[0] = first;
  badKind["lines"] = badLines;
  EXPECT_FALSE(UDFDiffReport::fromJson(badKind).has_value());
}

} // namespace
