// SPDX-License-Identifier: LicenseRef-Proprietary
// The page's snapshot of markup that the renderer never writes: what the browser and the
// user put there.
#include "EditorPageSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;

// Takes a fresh snapshot and parses it to its top-level object. The missing case uses EXPECT,
// since gtest's ASSERT macros need a function returning void. So after a failed snapshot the test
// runs on with an empty object, in which every lookup finds nothing.
QJsonObject snapshotObject() {
  const std::optional<QString> json = snapshot();
  EXPECT_TRUE(json.has_value());
  return QJsonDocument::fromJson(json.value_or(QString()).toUtf8()).object();
}

// Each call takes a new snapshot, so the array shows the page as it was at that call. Keep the
// result in a variable where several checks must see the same state.
QJsonArray body() { return snapshotObject().value(QLatin1String("bodyBlocks")).toArray(); }

// An index past the end, or a block without a paragraph such as a table, gives an empty object
// rather than a failure. Reads from that give 0, false or an empty string, so check the block
// count first where those are also the expected values.
QJsonObject paragraphAt(const QJsonArray &blocks, int index) {
  return blocks.at(index).toObject().value(QLatin1String("paragraph")).toObject();
}

TEST(EditorPage_snapshot, softLineBreaksSplitTheParagraph) {
  ASSERT_TRUE(loadBodyMarkup(
      QStringLiteral("<p class=\"udf-p\" data-udf-align=\"1\">bir<br>iki</p><p class=\"udf-p\">üç<br></p>"
                     "<p class=\"udf-p\"><br></p><p class=\"udf-p\">dört<br><br></p><p class=\"udf-p\"><b>a<br>b</b></p>")));
  const QString json = snapshot().value_or(QString());
  // Eight paragraphs come from five elements. A break between texts splits them, a single closing
  // break after "üç" adds no line, a lone break is one empty paragraph, and of the two breaks
  // after "dört" only one yields an empty line.
  EXPECT_EQ(bodyText(json), QString::fromUtf8("bir\niki\nüç\n\ndört\n\na\nb"));
  const QJsonArray blocks = QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String("bodyBlocks")).toArray();
  // The second line keeps the paragraph's own values.
  EXPECT_EQ(paragraphAt(blocks, 1).value(QLatin1String("alignment")).toInt(), 1);
  // Index 6 is "a", after bir, iki, üç, empty, dört and empty at 0 to 5. The bold element around
  // the break must still apply to the line split off from it.
  EXPECT_TRUE(
      paragraphAt(blocks, 6).value(QLatin1String("inlines")).toArray().at(0).toObject().value(QLatin1String("bold")).toBool());
}

TEST(EditorPage_snapshot, explicitNormalSwitchesAStyleOff) {
  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\"><b>K<span style=\"font-weight: normal\">d</span></b>"
                                            "<span style=\"font-weight: 700\">k<span style=\"font-weight: 400\">d</span></span>"
                                            "<i>I<span style=\"font-style: normal\">d</span></i>"
                                            "<u>U<span style=\"text-decoration: none\">d</span></u>"
                                            "<s>S<span style=\"text-decoration: none\">d</span></s></p>")));
  const QJsonArray inlines = paragraphAt(body(), 0).value(QLatin1String("inlines")).toArray();
  // Five pairs of runs, each a styled letter followed by a "d" that switches the style off. The
  // loop below indexes up to 9, so a different count has to stop the test here.
  ASSERT_EQ(inlines.size(), 10);
  // Bold stands twice because the first two pairs both test weight: a bold tag undone by "normal",
  // and 700 undone by 400.
  const char *flags[] = {"bold", "bold", "italic", "underline", "strikethrough"};
  for (int i = 0; i < 5; ++i) {
    const QLatin1StringView flag(flags[i]);
    // Pair i sits at 2i and 2i + 1: for i = 3 these are runs 6 and 7, the "U" with underline and
    // its "d" without.
    EXPECT_TRUE(inlines.at(2 * i).toObject().value(flag).toBool()) << i;
    EXPECT_FALSE(inlines.at(2 * i + 1).toObject().value(flag).toBool()) << i;
  }
}

// An element's inline style is read once for all elements alike, yet each run still takes
// what its own parents give it, and a style changed since is read again.
TEST(EditorPage_snapshot, stylesReadOnceStillFollowEachElement) {
  // The same "color: red" text stands on three spans with different parents, and both paragraphs
  // share one style text, so a result kept per style text must not carry over bold, italic or a
  // later change.
  ASSERT_TRUE(loadBodyMarkup(
      QStringLiteral("<p class=\"udf-p\" style=\"text-align: center; font-size: 10pt\"><b><span style=\"color: red\">a</span></b>"
                     "<i><span style=\"color: red\">b</span></i><span id=\"later\" style=\"color: red\">c</span>"
                     "<font face=\"Arial\">d</font><font face=\"Courier New\" color=\"#00ff00\">e</font></p>"
                     "<p id=\"again\" class=\"udf-p\" style=\"text-align: center; font-size: 10pt\">f</p>")));
  const auto runsOf = [](const QJsonArray &blocks, int index) {
    return paragraphAt(blocks, index).value(QLatin1String("inlines")).toArray();
  };
  const QJsonArray before = body();
  const QJsonArray runs = runsOf(before, 0);
  ASSERT_EQ(runs.size(), 5);
  const auto runAt = [&](int i) { return runs.at(i).toObject(); };
  EXPECT_TRUE(runAt(0).value(QLatin1String("bold")).toBool());
  EXPECT_FALSE(runAt(0).value(QLatin1String("italic")).toBool());
  EXPECT_TRUE(runAt(1).value(QLatin1String("italic")).toBool());
  EXPECT_FALSE(runAt(1).value(QLatin1String("bold")).toBool());
  EXPECT_FALSE(runAt(2).value(QLatin1String("bold")).toBool() || runAt(2).value(QLatin1String("italic")).toBool());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(runAt(i).value(QLatin1String("foreground")).toString(), QStringLiteral("red")) << i;
  }
  EXPECT_EQ(runAt(3).value(QLatin1String("family")).toString(), QStringLiteral("Arial"));
  // A font element without a color leaves the key out altogether, rather than writing an empty or
  // default color.
  EXPECT_FALSE(runAt(3).contains(QLatin1String("foreground")));
  EXPECT_EQ(runAt(4).value(QLatin1String("family")).toString(), QStringLiteral("Courier New"));
  EXPECT_EQ(runAt(4).value(QLatin1String("foreground")).toString(), QStringLiteral("#00ff00"));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(paragraphAt(before, i).value(QLatin1String("alignment")).toInt(), 1) << i;
    EXPECT_EQ(paragraphAt(before, i).value(QLatin1String("size")).toDouble(), 10.0) << i;
  }

  // Changes one element out of each group that shared a style text, leaving the others as they
  // were.
  run(QStringLiteral("document.getElementById('later').style.color = 'blue';"
                     "document.getElementById('again').style.textAlign = 'right';"));
  const QJsonArray after = body();
  EXPECT_EQ(runsOf(after, 0).at(2).toObject().value(QLatin1String("foreground")).toString(), QStringLiteral("blue"));
  // The first paragraph stays centered (1) while the second, which had the same style text until
  // now, turns to right (2).
  EXPECT_EQ(paragraphAt(after, 0).value(QLatin1String("alignment")).toInt(), 1);
  EXPECT_EQ(paragraphAt(after, 1).value(QLatin1String("alignment")).toInt(), 2);
}

TEST(EditorPage_snapshot, attributeDefaults) {
  ASSERT_TRUE(loadBodyMarkup(
      QStringLiteral("<p class=\"udf-p\" data-udf-space-below=\"0.00\" data-udf-line-spacing=\"0\" data-udf-list-id=\"0\">a</p>"
                     "<p class=\"udf-p\" data-udf-space-below=\"x\">b</p>"
                     "<p class=\"udf-p\" style=\"text-align: center\" data-udf-align=\"0\">c</p>"
                     "<p class=\"udf-p\"><font face=\"Courier New\" color=\"#ff0000\">d</font></p>")));
  const QJsonArray blocks = body();
  EXPECT_EQ(paragraphAt(blocks, 0).value(QLatin1String("spaceBelow")).toDouble(), 0.0);
  // Zero is treated differently by attribute: a line spacing of 0 gives the default 1.15, while
  // the space below of "0.00" stays 0.
  EXPECT_EQ(paragraphAt(blocks, 0).value(QLatin1String("lineSpacing")).toDouble(), 1.15);
  // A list id of 0 is no list id: left out, which reads like null.
  const QJsonValue listId = paragraphAt(blocks, 0).value(QLatin1String("listId"));
  EXPECT_TRUE(listId.isNull() || listId.isUndefined());
  // Text that is not a number falls back to the default of 4.
  EXPECT_EQ(paragraphAt(blocks, 1).value(QLatin1String("spaceBelow")).toDouble(), 4.0);
  // The inline style wins over the data attribute: center gives 1 although data-udf-align says 0.
  EXPECT_EQ(paragraphAt(blocks, 2).value(QLatin1String("alignment")).toInt(), 1);
  const QJsonObject run = paragraphAt(blocks, 3).value(QLatin1String("inlines")).toArray().at(0).toObject();
  EXPECT_EQ(run.value(QLatin1String("family")).toString(), QLatin1String("Courier New"));
  EXPECT_EQ(run.value(QLatin1String("foreground")).toString(), QLatin1String("#ff0000"));
}

TEST(EditorPage_snapshot, zonesLooseTextListsAndTables) {
  UDFDocument withHeader;
  // An empty header and no footer, so that the snapshot has to tell a zone without blocks from a
  // zone that does not exist.
  withHeader.header = UDFHeader{};
  ASSERT_TRUE(load(withHeader));
  run(QStringLiteral("document.getElementById('udf-body-zone').innerHTML = 'serbest metin"
                     "<ol><li>a</li><li>b</li><li>c</li></ol>"
                     "<table data-udf-col-spans=\"10,20,30\"><tr><td>1</td><td>2</td><td>3</td><td>4</td></tr></table>'"));
  const QJsonObject object = snapshotObject();
  EXPECT_EQ(object.value(QLatin1String("headerBlocks")).toArray().size(), 0);
  // The size check above would also pass for null, as toArray() then gives an empty array; this
  // one proves the header zone is there.
  EXPECT_TRUE(object.value(QLatin1String("headerBlocks")).isArray());
  EXPECT_TRUE(object.value(QLatin1String("footerBlocks")).isNull());
  const QJsonArray blocks = object.value(QLatin1String("bodyBlocks")).toArray();
  // One block for the loose text, three for the list items and one for the table.
  ASSERT_EQ(blocks.size(), 5);
  const QJsonObject loose = paragraphAt(blocks, 0);
  // QJsonObject returns its keys sorted, so the expected list must be alphabetical. Loose text has
  // no paragraph element to take values from, and no other keys may appear.
  EXPECT_EQ(loose.keys(), (QStringList{QStringLiteral("alignment"), QStringLiteral("inlines")}));
  EXPECT_EQ(loose.value(QLatin1String("inlines")).toArray().at(0).toObject().value(QLatin1String("family")).toString(),
            QLatin1String("Times New Roman"));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(paragraphAt(blocks, i).value(QLatin1String("numbered")).toBool());
    EXPECT_EQ(paragraphAt(blocks, i).value(QLatin1String("numberType")).toString(), QLatin1String("NUMBER_TYPE_NUMBER_DOT"));
  }
  const QJsonObject table = blocks.at(4).toObject().value(QLatin1String("table")).toObject();
  // The row has four cells but the attribute lists three spans. The count follows the cells, and
  // the spans that do not match it are dropped.
  EXPECT_EQ(table.value(QLatin1String("columnCount")).toInt(), 4);
  EXPECT_EQ(table.value(QLatin1String("columnSpans")).toArray().size(), 0);
}

}
