// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorMessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QJsonValue body(const char *json) { return QJsonDocument::fromJson(json).object(); }

TEST(EditorMessages_contentChanged, countsAreIntegersOrZero) {
  const struct {
    const char *json;
    UDFEditorContentChange counts;
  } cases[] = {
      {R"({"words": 3, "chars": 17})", {3, 17, true}},
      {R"({"words": 3})", {3, 0, true}},
      {R"({"words": 2.5, "chars": "9"})", {0, 0, true}},
      {R"({})", {0, 0, true}},
      {R"({"words": 3, "chars": 17, "modified": false})", {3, 17, false}},
      {R"({"words": 3, "chars": 17, "modified": 0})", {3, 17, true}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFEditorMessages::contentChanged(body(c.json)), c.counts) << c.json;
  }
  EXPECT_FALSE(UDFEditorMessages::contentChanged(QJsonValue(QStringLiteral("words"))));
  EXPECT_FALSE(UDFEditorMessages::contentChanged(QJsonValue()));
}

// A count the toast could not say (none, zero, a fraction, a text) reports nothing.
TEST(EditorMessages_picturesLeftOut, aWholeCountAboveZeroOrNothing) {
  const struct {
    const char *json;
    std::optional<qint64> count;
  } cases[] = {
      {R"({"count": 2})", 2},
      {R"({"count": 0})", std::nullopt},
      {R"({"count": -1})", std::nullopt},
      {R"({"count": 1.5})", std::nullopt},
      {R"({"count": "3"})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFEditorMessages::picturesLeftOut(body(c.json)), c.count) << c.json;
  }
  EXPECT_FALSE(UDFEditorMessages::picturesLeftOut(QJsonValue(3)));
}

// A scale the status bar could not show as a zoom (none, zero, above the chosen zoom, a text)
// reports nothing.
TEST(EditorMessages_sheetFitted, aShareAboveZeroUpToOneOrNothing) {
  const struct {
    const char *json;
    std::optional<double> scale;
  } cases[] = {
      {R"({"scale": 0.8345})", 0.8345},      {R"({"scale": 1})", 1.0},
      {R"({"scale": 0})", std::nullopt},     {R"({"scale": 1.2})", std::nullopt},
      {R"({"scale": "0.8"})", std::nullopt}, {R"({})", std::nullopt},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(UDFEditorMessages::sheetFitted(body(c.json)), c.scale) << c.json;
  }
  EXPECT_FALSE(UDFEditorMessages::sheetFitted(QJsonValue(0.5)));
}

TEST(EditorMessages_selectionChanged, fieldsOrTheirDefaults) {
  const auto full = UDFEditorMessages::selectionChanged(body(R"({
    "bold": true, "italic": true, "underline": true, "strikethrough": true, "isSubscript": true,
    "isSuperscript": true, "alignment": 2, "fontFamily": "Arial", "fontSize": 14, "lineSpacing": 1.5,
    "numbered": true, "bulleted": true, "inTable": true, "wordCount": 12, "charCount": 80})"));
  ASSERT_TRUE(full);
  const UDFEditorSelectionState expected{true, true, true, true, true, true, UDFAlignment::right, QStringLiteral("Arial"), 14,
                                         1.5,  true, true, true, 12,   80};
  EXPECT_EQ(*full, expected);

  // Wrong types and out-of-range codes take the defaults.
  for (const char *json : {R"({"alignment": 7, "fontSize": 10.5, "bold": 1, "fontFamily": 3, "lineSpacing": "2"})",
                           R"({"alignment": -1})", R"({})"}) {
    const auto state = UDFEditorMessages::selectionChanged(body(json));
    ASSERT_TRUE(state) << json;
    EXPECT_EQ(*state, UDFEditorSelectionState{}) << json;
  }
  EXPECT_FALSE(UDFEditorMessages::selectionChanged(QJsonValue(QJsonArray{})));
}

}
