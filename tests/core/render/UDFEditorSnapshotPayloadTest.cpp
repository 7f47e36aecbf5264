// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFEditorSnapshotPayload.h"

#include <gtest/gtest.h>

namespace {

// Decoding and encoding of the editor's JSON snapshot, checked without any document behind it. The
// string helpers nest, paragraph and cell in body and inlineNode in paragraph, so a table row
// shows just the members under test. Most tests only ask whether decode accepts a text; one reads
// the decoded values, and the last builds a payload by hand, encodes it and expects decode to
// return an equal one.
bool decodes(const char *json) { return UDFEditorSnapshotPayload::decode(QByteArray(json)).ok(); }

// Wraps one block object into a body.
std::string body(const std::string &block) { return "{\"bodyBlocks\":[" + block + "]}"; }

// The members are pasted in as raw JSON, quotes included. "inlines" is left to the caller, as a
// paragraph without it is refused.
std::string paragraph(const std::string &members) { return body("{\"kind\":\"paragraph\",\"paragraph\":{" + members + "}}"); }

std::string inlineNode(const std::string &members) { return paragraph("\"inlines\":[{" + members + "}]"); }

// One table with one row and one cell. An empty argument gives the cell "{}", which is refused
// because it has no "blocks".
std::string cell(const std::string &members) {
  return body("{\"kind\":\"table\",\"table\":{\"rows\":[{\"cells\":[{" + members + "}]}]}}");
}

// "bodyBlocks" is required and may not be null, while the header and footer lists may be. Unknown
// members pass and names are case-sensitive, so "Text":1 passes where "text":5 fails. Unknown
// words for "kind" or "numberType" pass too: decode checks the JSON type, not the meaning. A
// whole-number member takes 2.0 but not 1.5, while column spans may be fractions.
TEST(SnapshotPayload_decode, validAndInvalidPayloads) {
  const struct {
    std::string json;
    bool valid;
  } cases[] = {
      {"{\"bodyBlocks\":[]}", true},
      {"{\"headerBlocks\":null,\"bodyBlocks\":[],\"footerBlocks\":null}", true},
      {"{\"bodyBlocks\":[],\"extra\":1}", true},
      {"{}", false},
      {"{\"bodyBlocks\":null}", false},
      {"[]", false},
      {"{\"bodyBlocks\":[]", false},
      {"{\"BodyBlocks\":[]}", false},
      {body("{}"), false},
      {body("{\"kind\":\"pageBreak\"}"), true},
      {body("{\"kind\":\"whatever\"}"), true},
      {body("{\"kind\":3}"), false},
      {paragraph("\"alignment\":0"), false},
      {paragraph("\"inlines\":[]"), true},
      {paragraph("\"inlines\":[],\"alignment\":7,\"numberType\":\"nonsense\""), true},
      {paragraph("\"inlines\":[],\"listId\":1.5"), false},
      {paragraph("\"inlines\":[],\"listId\":2.0"), true},
      {paragraph("\"inlines\":[],\"listId\":null"), true},
      {paragraph("\"inlines\":[],\"size\":\"12\""), false},
      {paragraph("\"inlines\":[],\"numbered\":\"true\""), false},
      {inlineNode("\"kind\":\"text\",\"bold\":1"), false},
      {inlineNode("\"kind\":\"text\",\"text\":5"), false},
      {inlineNode("\"kind\":\"text\",\"text\":\"\",\"mimeType\":\"x\",\"Text\":1"), true},
      {inlineNode("\"text\":\"a\""), false},
      {body("{\"kind\":\"table\",\"table\":{}}"), false},
      {body("{\"kind\":\"table\",\"table\":{\"rows\":[{}]}}"), false},
      {cell(""), false},
      {cell("\"blocks\":[]"), true},
      {cell("\"blocks\":[],\"borderSpec\":15.5"), false},
      {cell("\"blocks\":[],\"borderWidth\":1"), true},
      {body("{\"kind\":\"table\",\"table\":{\"rows\":[],\"columnSpans\":[1,\"2\"]}}"), false},
      {body("{\"kind\":\"table\",\"table\":{\"rows\":[],\"columnSpans\":[1,2.5]}}"), true},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(decodes(c.json.c_str()), c.valid) << c.json;
  }
}

TEST(SnapshotPayload_decode, keepsValuesAsGiven) {
  // The list id is 2^53 + 1, which a double can't hold: read through one it would come back as
  // 9007199254740992. The alignment isn't limited to known values, and the family keeps its quotes
  // and its list, as cleaning it is the work of cleanFontFamily.
  const auto payload = UDFEditorSnapshotPayload::decode(
      QByteArray(paragraph("\"alignment\":7,\"listId\":9007199254740993,\"family\":\"'Arial', sans\",\"inlines\":[]").c_str()));
  ASSERT_TRUE(payload.ok()) << payload.error().description.toStdString();
  const UDFBridgeParagraph &p = *payload->bodyBlocks.at(0).paragraph;
  EXPECT_EQ(p.alignment, 7);
  EXPECT_EQ(p.listId, 9007199254740993LL);
  EXPECT_EQ(p.family, QStringLiteral("'Arial', sans"));
  // A list missing from the JSON stays unset, which is not the same as an empty list.
  EXPECT_FALSE(payload->headerBlocks.has_value());
}

TEST(SnapshotPayload_decode, refusesTablesNestedTooDeeply) {
  // Builds from the inside out, so depth counts the tables around the page break; 64 of them are
  // accepted and one more is refused.
  const auto nested = [](int depth) {
    std::string json = "{\"kind\":\"pageBreak\"}";
    for (int i = 0; i < depth; ++i) {
      json = "{\"kind\":\"table\",\"table\":{\"rows\":[{\"cells\":[{\"blocks\":[" + json + "]}]}]}}";
    }
    return body(json);
  };
  EXPECT_TRUE(decodes(nested(64).c_str()));
  EXPECT_FALSE(decodes(nested(65).c_str()));
}

TEST(SnapshotPayload_encode, leavesOutValuesNotGivenAndDecodesBack) {
  UDFEditorSnapshotPayload payload;
  UDFBridgeParagraph p;
  p.listId = 3;
  // The values go by position, so a member added to or moved within UDFBridgeInline shifts them.
  p.inlines.push_back(UDFBridgeInline{
      QStringLiteral("text"), QStringLiteral("ş"), {}, 11.5, true, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  payload.bodyBlocks.push_back(UDFBridgeBlock{QStringLiteral("paragraph"), p, std::nullopt});
  UDFBridgeParagraph withStops;
  withStops.tabSet = QStringLiteral("72.25:2:1");
  UDFBridgeInline keptTab;
  keptTab.kind = QStringLiteral("tab");
  keptTab.preservedAttributes = UDFPreservedAttributes{{{QStringLiteral("bold"), QStringLiteral("true")}}};
  withStops.inlines.push_back(keptTab);
  UDFBridgeInline keptRun;
  keptRun.kind = QStringLiteral("text");
  keptRun.resolver = QStringLiteral("hvl-default");
  keptRun.preservedAttributes = UDFPreservedAttributes{{{QStringLiteral("fieldGroupName"), QStringLiteral("g")}}};
  withStops.inlines.push_back(keptRun);
  withStops.resolver = QStringLiteral("hvl-default");
  withStops.preservedAttributes = UDFPreservedAttributes{{{QStringLiteral("GroupName"), QStringLiteral("G")}}};
  UDFBridgeTableRow named;
  // This name is assigned but empty, while the plain UDFBridgeTableRow added below has nothing
  // assigned. Both rows have to come back equal to what they were.
  named.rowName = QString();
  named.border = QStringLiteral("borderNone");
  named.preservedAttributes = UDFPreservedAttributes{{{QStringLiteral("borderWidth"), QStringLiteral("0.5")}}};
  UDFBridgeTableCell keptCell;
  keptCell.preservedAttributes = UDFPreservedAttributes{{{QStringLiteral("x"), QStringLiteral("y")}}};
  named.cells = {keptCell};
  UDFBridgeTable table;
  table.rows = {named, UDFBridgeTableRow{}};
  table.preservedAttributes = UDFPreservedAttributes{{{QStringLiteral("borderSpec"), QStringLiteral("31")}}};
  payload.bodyBlocks.push_back(UDFBridgeBlock{QStringLiteral("paragraph"), withStops, std::nullopt});
  payload.bodyBlocks.push_back(UDFBridgeBlock{QStringLiteral("table"), std::nullopt, table});
  payload.footerBlocks = std::vector<UDFBridgeBlock>{UDFBridgeBlock{QStringLiteral("pageBreak"), {}, {}}};
  const QByteArray json = payload.encode();
  // This searches the whole text, so no value set above may itself contain the word "null".
  EXPECT_FALSE(json.contains("null"));
  EXPECT_FALSE(json.contains("headerBlocks"));
  const auto back = UDFEditorSnapshotPayload::decode(json);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, payload);
}

}
