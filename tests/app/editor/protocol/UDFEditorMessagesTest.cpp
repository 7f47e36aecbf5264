// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorMessages.h"
#include "app/editor/UDFEditorPasteRequest.h"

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

// The page's clipboard for the core to read: every value it measured, or the default of what it
// left out or gave in another type; a message without an id or without anything to paste is none.
TEST(EditorMessages_pasteHTML, theClipboardAndTheParagraphItGoesInto) {
  const auto full = UDFEditorPasteRequest::fromMessage(body(R"({
    "id": 12, "html": "<p>metin</p>", "pictures": ["data:image/png;base64,AAAA", 3, "data:image/gif;base64,BBBB"],
    "paragraph": {"family": "Arial", "size": 10.5, "lineSpacing": 1.5, "spaceAbove": 2, "spaceBelow": 0},
    "caretText": {"family": "Calibri", "size": 11}, "textWidth": 467.72, "firstListId": 4})"));
  ASSERT_TRUE(full);
  UDFEditorPasteRequest expected;
  expected.id = 12;
  expected.html = QStringLiteral("<p>metin</p>");
  expected.pictures = {QStringLiteral("data:image/png;base64,AAAA"), QStringLiteral("data:image/gif;base64,BBBB")};
  expected.context = UDFHTMLPasteContext{QStringLiteral("Arial"),   10.5, 1.5, 2.0, 0.0, 467.72, 4,
                                         QStringLiteral("Calibri"), 11.0};
  EXPECT_EQ(*full, expected);

  const auto defaults = UDFEditorPasteRequest::fromMessage(
      body(R"({"id": 1, "html": "x", "paragraph": {"family": "", "size": -3, "lineSpacing": "2"}, "firstListId": 0.5,
               "caretText": {"family": "", "size": 0}})"));
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->context, UDFHTMLPasteContext{});
  EXPECT_TRUE(UDFEditorPasteRequest::fromMessage(body(R"({"id": 2, "pictures": ["data:image/png;base64,AAAA"]})")));

  for (const char *json : {R"({"html": "x"})", R"({"id": 1.5, "html": "x"})", R"({"id": "1", "html": "x"})", R"({"id": 1})",
                           R"({"id": 1, "html": "", "pictures": [1]})"}) {
    EXPECT_FALSE(UDFEditorPasteRequest::fromMessage(body(json))) << json;
  }
  EXPECT_FALSE(UDFEditorPasteRequest::fromMessage(QJsonValue(QStringLiteral("<p>x</p>"))));
}

// The answer is one call of the page's function with the markup as a string literal, whatever the
// markup holds; a long markup crosses in pieces first, each a string literal of its own, which give
// the markup back whole, a letter of two halves at a piece's end included.
TEST(EditorMessages_pasteHTML, theAnswerIsOneCallWithTheMarkup) {
  UDFEditorPasteRequest request;
  request.id = 9;
  EXPECT_EQ(request.replyScripts(QStringLiteral("<p title=\"a'b\">x\u2028</script></p>")),
            QStringList{QStringLiteral(
                "window.VelkUDF && window.VelkUDF.receivePastedHTML(9, \"<p title=\\\"a'b\\\">x\\u2028</script></p>\")")});

  QString markup(UDFEditorPasteRequest::kPieceLength - 1, u'<');
  markup += QString::fromUcs4(U"\U0001D400") + QStringLiteral("ç").repeated(UDFEditorPasteRequest::kPieceLength + 10);
  ASSERT_TRUE(markup.at(UDFEditorPasteRequest::kPieceLength - 1).isHighSurrogate());
  const QStringList scripts = request.replyScripts(markup);
  ASSERT_EQ(scripts.size(), 4);
  QString joined;
  for (qsizetype i = 0; i + 1 < scripts.size(); ++i) {
    const QString &script = scripts[i];
    const QString call = QStringLiteral("window.VelkUDF && window.VelkUDF.receivePastedPiece(9, ");
    ASSERT_TRUE(script.startsWith(call)) << script.left(100).toStdString();
    const qsizetype open = call.size();
    const QJsonDocument literal = QJsonDocument::fromJson((u'[' + script.mid(open, script.size() - open - 1) + u']').toUtf8());
    ASSERT_TRUE(literal.isArray()) << i;
    joined += literal.array().at(0).toString();
  }
  EXPECT_EQ(joined, markup);
  EXPECT_EQ(scripts.back().toStdString(), "window.VelkUDF && window.VelkUDF.receiveLastPastedPiece(9)");
}
}
