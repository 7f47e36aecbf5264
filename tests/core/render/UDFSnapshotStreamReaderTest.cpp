// SPDX-License-Identifier: LicenseRef-Proprietary
// The one-pass snapshot reader against the JSON-tree reader it stands in for: on every text
// the two give the same records or the same refusal, and the stream reader itself reads the
// well-formed snapshots the page writes rather than handing them on.
#include "core/render/UDFSnapshotStreamReader.h"
#include "core/format/UDFDocumentService.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "core/render/UDFEditorSnapshotPayload.h"
#include "core/render/UDFSnapshotTreeReader.h"
#include "tests/core/render/RenderFixturesSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace RenderFixtures;

// The block text is pasted in as it stands, with no escaping and no check, so a caller can pass
// broken JSON or several blocks parted by commas. bodyOf("{}") gives {"bodyBlocks":[{}]}, a body
// of one block without a kind.
std::string bodyOf(const std::string &block) { return "{\"bodyBlocks\":[" + block + "]}"; }

// Nothing is added to the members given, not even the required "inlines" key. A caller that wants
// a readable paragraph has to write that key itself, and one that leaves it out, as with
// "alignment" alone, tests its absence.
std::string paragraphOf(const std::string &members) { return bodyOf("{\"kind\":\"paragraph\",\"paragraph\":{" + members + "}}"); }

// Items are one or more inline objects already parted by commas. An item need not be an object:
// inlinesOf("3") puts a bare number where an inline belongs.
std::string inlinesOf(const std::string &items) { return paragraphOf("\"inlines\":[" + items + "]"); }

// The argument is the JSON value with its own quotation marks, so each case decides the exact
// escapes and raw bytes the reader meets. An empty text is therefore passed as two quotation marks
// and not as an empty string.
std::string textRunOf(const std::string &jsonText) { return inlinesOf("{\"kind\":\"text\",\"text\":" + jsonText + "}"); }

// Builds depth copies of open, then inner, then depth copies of close, so nestedText("[", "1",
// "]", 2) gives [[1]]. A depth of zero gives inner alone. It loops rather than calling itself, so
// a depth of 5000 costs the test no stack.
std::string nestedText(const std::string &open, const std::string &inner, const std::string &close, int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) {
    out += open;
  }
  out += inner;
  for (int i = 0; i < depth; ++i) {
    out += close;
  }
  return out;
}

// Works from the inside out: it starts with a page break, and each pass puts what it has so far
// into the only cell of a new table. A depth of 1 gives one table holding the page break. The
// tests in this suite pin the limit from both sides: the stream reader must take 64 tables and
// must not take 65.
std::string nestedTablesOf(int depth) {
  std::string json = "{\"kind\":\"pageBreak\"}";
  for (int i = 0; i < depth; ++i) {
    json = "{\"kind\":\"table\",\"table\":{\"rows\":[{\"cells\":[{\"blocks\":[" + json + "]}]}]}}";
  }
  return bodyOf(json);
}

// Turns a result into a text so that a failed comparison prints the reason for the refusal and not
// merely true or false. Every success gives the same word, so equal outcomes say nothing about the
// records read; these have to be compared separately.
std::string outcomeOf(const UDFResult<UDFEditorSnapshotPayload, UDFSnapshotDecodeError> &result) {
  return result ? std::string("read") : "refused: " + result.error().description.toStdString();
}

// decode() over both of its inputs gives what the tree reader alone gives.
void expectSameAsTheTreeReader(const QByteArray &json, const UDFEditorLoadedPage *loaded = nullptr) {
  // The tree reader's answer is the expectation, so no case has to state what it should give. A
  // change in the tree reader therefore moves the expectation with it.
  const auto reference = UDFSnapshotTreeReader::read(json, loaded);
  const auto fromBytes = UDFEditorSnapshotPayload::decode(json, loaded);
  EXPECT_EQ(outcomeOf(fromBytes), outcomeOf(reference));
  // If one side read the text and the other refused it, one of them has no payload and the other
  // no error. The mismatch is already reported above, and going on would take a value that is not
  // there.
  if (fromBytes.ok() != reference.ok()) {
    return;
  }
  if (fromBytes.ok()) {
    EXPECT_TRUE(*fromBytes == *reference);
  } else {
    // The whole error is compared here, whereas the outcome text above covers only its
    // description.
    EXPECT_EQ(fromBytes.error(), reference.error());
  }
  // The page's text arrives as UTF-16; bytes that are not UTF-8 have no such form.
  if (!QByteArrayView(json).isValidUtf8()) {
    return;
  }
  // Qt drops a leading byte order mark in this conversion, so the text can differ from the bytes
  // it came from, as it does for the case that starts with EF BB BF.
  const QString text = QString::fromUtf8(json);
  const auto fromText = UDFEditorSnapshotPayload::decode(QStringView(text), loaded);
  // The reference is read anew from the converted text, not taken from the bytes above. With the
  // byte order mark gone, the two inputs may rightly have different outcomes, and the text must be
  // held to its own.
  const auto textReference = UDFSnapshotTreeReader::read(text.toUtf8(), loaded);
  // A failure here leaves only this helper, before a missing payload or error is touched; the
  // caller's loop still goes on to its next case.
  ASSERT_EQ(fromText.ok(), textReference.ok()) << outcomeOf(textReference);
  if (fromText.ok()) {
    EXPECT_TRUE(*fromText == *textReference);
  } else {
    EXPECT_EQ(fromText.error(), textReference.error());
  }
}

// Texts that are not snapshots, or not as the page writes them. What the tree reader does with
// each is the expectation; the comment says what it is.
TEST(SnapshotStreamReader, givesWhatTheTreeReaderGivesOnMalformedText) {
  // Being in this list does not mean being refused: nestedTablesOf(64) is here too, and the stream
  // reader must read it. The test asks only that both ways agree. The case with a NUL gives its
  // length, 5, for the quotation mark, a, NUL, z and quotation mark, since a string made from the
  // bare literal would end at the NUL.
  const std::string cases[] = {
      // Truncated at every kind of place.
      "",
      "{",
      "{\"bodyBlocks\"",
      "{\"bodyBlocks\":",
      "{\"bodyBlocks\":[",
      "{\"bodyBlocks\":[]",
      inlinesOf("{\"kind\":\"text\",\"text\":\"yar").substr(0, 60),
      textRunOf("\"a\\").substr(0, 80),
      paragraphOf("\"inlines\":[],\"size\":1").substr(0, 70),
      "{\"bodyBlocks\":[]} x",
      "{\"bodyBlocks\":[],}",
      "{\"bodyBlocks\":[,]}",
      "{bodyBlocks:[]}",
      "{'bodyBlocks':[]}",
      "\xEF\xBB\xBF{\"bodyBlocks\":[]}",
      // Wrong types and missing or null required keys.
      "[]",
      "{}",
      "{\"bodyBlocks\":null}",
      "{\"bodyBlocks\":{}}",
      "{\"bodyBlocks\":[null]}",
      bodyOf("{}"),
      bodyOf("{\"kind\":null}"),
      bodyOf("{\"kind\":3}"),
      paragraphOf("\"alignment\":0"),
      paragraphOf("\"inlines\":null"),
      paragraphOf("\"inlines\":[],\"size\":\"12\""),
      paragraphOf("\"inlines\":[],\"numbered\":1"),
      paragraphOf("\"inlines\":[],\"listId\":1.5"),
      paragraphOf("\"inlines\":[],\"listId\":2.0"),
      paragraphOf("\"inlines\":[],\"listId\":2e0"),
      paragraphOf("\"inlines\":[],\"family\":[]"),
      inlinesOf("{\"kind\":\"text\",\"bold\":\"true\"}"),
      inlinesOf("{\"text\":\"a\"}"),
      inlinesOf("3"),
      bodyOf("{\"kind\":\"table\",\"table\":{}}"),
      bodyOf("{\"kind\":\"table\",\"table\":{\"rows\":[{}]}}"),
      bodyOf("{\"kind\":\"table\",\"table\":{\"rows\":[{\"cells\":[{}]}]}}"),
      bodyOf("{\"kind\":\"table\",\"table\":{\"rows\":[],\"columnSpans\":[1,null]}}"),
      bodyOf("{\"kind\":\"table\",\"table\":{\"rows\":[],\"columnSpans\":{}}}"),
      "{\"loadStamp\":5,\"bodyBlocks\":[]}",
      // Escapes: undefined, short, not hexadecimal, and lone or reversed surrogates.
      textRunOf("\"\\x41\""),
      textRunOf("\"\\u12\""),
      textRunOf("\"\\u12G4\""),
      textRunOf("\"\\'\""),
      textRunOf("\"\\ud800\""),
      textRunOf("\"\\udc00\""),
      textRunOf("\"\\ud800\\u0041\""),
      textRunOf("\"\\udc00\\ud800\""),
      textRunOf("\"\\ud800x\""),
      "{\"\\u0062odyBlocks\":[]}",
      // Bytes that are not UTF-8, raw control characters, a NUL.
      textRunOf("\"\xC3\x28\""),
      textRunOf("\"\xED\xA0\x80\""),
      textRunOf("\"\xC0\xAF\""),
      textRunOf("\"\xF4\x90\x80\x80\""),
      textRunOf("\"a\x01z\""),
      textRunOf("\"a\tz\""),
      textRunOf(std::string("\"a\0z\"", 5)),
      // Numbers: huge, tiny, out of 64 bits, malformed.
      paragraphOf("\"inlines\":[],\"size\":1e400"),
      paragraphOf("\"inlines\":[],\"size\":-1e400"),
      paragraphOf("\"inlines\":[],\"size\":1e-400"),
      paragraphOf("\"inlines\":[],\"listId\":99999999999999999999"),
      paragraphOf("\"inlines\":[],\"listId\":-9223372036854775809"),
      paragraphOf("\"inlines\":[],\"listId\":9223372036854775807"),
      paragraphOf("\"inlines\":[],\"size\":01"),
      paragraphOf("\"inlines\":[],\"size\":1.}"),
      paragraphOf("\"inlines\":[],\"size\":.5"),
      paragraphOf("\"inlines\":[],\"size\":+1"),
      paragraphOf("\"inlines\":[],\"size\":-"),
      paragraphOf("\"inlines\":[],\"size\":1e"),
      paragraphOf("\"inlines\":[],\"size\":NaN"),
      paragraphOf("\"inlines\":[],\"size\":" + std::string(400, '1') + "}"),
      // Duplicate keys, with the same and with different types.
      "{\"bodyBlocks\":[],\"bodyBlocks\":null}",
      "{\"bodyBlocks\":null,\"bodyBlocks\":[]}",
      inlinesOf("{\"kind\":\"text\",\"bold\":1,\"bold\":true}"),
      inlinesOf("{\"kind\":\"text\",\"bold\":true,\"bold\":1}"),
      inlinesOf("{\"kind\":\"text\",\"text\":\"a\",\"text\":\"b\"}"),
      // A tab's kept attributes that are not [name, value] pairs of strings.
      inlinesOf("{\"kind\":\"tab\",\"preservedAttributes\":{}}"),
      inlinesOf("{\"kind\":\"tab\",\"preservedAttributes\":[\"bold\"]}"),
      inlinesOf("{\"kind\":\"tab\",\"preservedAttributes\":[[\"bold\"]]}"),
      inlinesOf("{\"kind\":\"tab\",\"preservedAttributes\":[[\"bold\",\"true\",\"x\"]]}"),
      inlinesOf("{\"kind\":\"tab\",\"preservedAttributes\":[[\"bold\",true]]}"),
      inlinesOf("{\"kind\":\"tab\",\"preservedAttributes\":[[null,\"true\"]]}"),
      inlinesOf("{\"kind\":\"tab\",\"preservedAttributes\":[[\"bold\",\"true\"],null]}"),
      // A paragraph's kept attributes, and style names that are not texts.
      paragraphOf("\"inlines\":[],\"preservedAttributes\":[[\"GroupName\"]]"),
      paragraphOf("\"inlines\":[],\"resolver\":1"),
      bodyOf("{\"kind\":\"table\",\"table\":{\"rows\":[{\"cells\":[],\"preservedAttributes\":[1]}]}}"),
      inlinesOf("{\"kind\":\"text\",\"resolver\":[]}"),
      // Nesting: unknown values deeper than the reader skips, and tables deeper than the model.
      "{\"x\":" + nestedText("[", "1", "]", 5000) + ",\"bodyBlocks\":[]}",
      "{\"x\":" + nestedText("{\"a\":", "1", "}", 200) + ",\"bodyBlocks\":[]}",
      "{\"bodyBlocks\":[]," + nestedText("[", "", "]", 2000) + "}",
      nestedTablesOf(65),
      nestedTablesOf(64),
      // Names of loaded blocks without a loaded page.
      "{\"loadStamp\":\"s\",\"bodyBlocks\":[{\"kind\":\"loaded\",\"index\":0}]}",
  };
  for (const std::string &json : cases) {
    // Only the first 200 characters go into the trace, because the deepest case alone runs to more
    // than 10,000.
    SCOPED_TRACE(json.substr(0, 200));
    // The conversion goes by the string's length and not by a terminator, so the NUL case reaches
    // the readers whole.
    expectSameAsTheTreeReader(QByteArray::fromStdString(json));
  }
}

// The stream reader refuses nothing itself: what it does not take, the tree reader decides.
TEST(SnapshotStreamReader, leavesEveryRefusedTextToTheTreeReader) {
  // One text for each of several reasons: a missing closing brace, a block without a kind, a
  // fraction where an integer belongs, an undefined escape, one table too many, and a number
  // beyond the range of a double.
  const std::string refused[] = {"{\"bodyBlocks\":[]",   bodyOf("{}"),       paragraphOf("\"inlines\":[],\"listId\":1.5"),
                                 textRunOf("\"\\x41\""), nestedTablesOf(65), paragraphOf("\"inlines\":[],\"size\":1e400")};
  for (const std::string &json : refused) {
    SCOPED_TRACE(json.substr(0, 200));
    const QByteArray bytes = QByteArray::fromStdString(json);
    // An empty optional is the stream reader's only answer here; it carries no error, so a caller
    // learns the reason from the tree reader alone.
    EXPECT_FALSE(UDFSnapshotStreamReader::read(bytes, nullptr).has_value());
    // The same text as UTF-16 has to be declined too, so that neither form of input gets a looser
    // check than the other.
    EXPECT_FALSE(UDFSnapshotStreamReader::read(QString::fromUtf8(bytes), nullptr).has_value());
  }
}

// What the page writes, and JSON's other well-formed spellings of it, the stream reader reads
// itself, to the tree reader's records.
TEST(SnapshotStreamReader, readsWellFormedSnapshotsItself) {
  // The numbers reach the edges of their types: listId and listLevel hold the lowest and highest
  // 64-bit integers, and size takes a 23-digit number because it is a double. One less than that
  // listId stands among the malformed texts. The depth of 64 is the deepest nesting of tables that
  // must still be read here.
  const std::string cases[] = {
      "{\"bodyBlocks\":[]}",
      " \r\n\t{ \"headerBlocks\" : null , \"bodyBlocks\" : [ ] , \"footerBlocks\" : [ ] } \n",
      textRunOf("\"Şişli İcra Dairesi ğüöç\""),
      textRunOf("\"\xF0\x9F\x98\x80 raw and escaped \\ud83d\\ude00\""),
      textRunOf("\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0000\\u00e7\\u011F\""),
      textRunOf("\"\""),
      paragraphOf("\"alignment\":3,\"leftIndent\":-18,\"rightIndent\":0.75,\"firstLineIndent\":-0,"
                  "\"lineSpacing\":1.15,\"spaceAbove\":1e-7,\"spaceBelow\":4.0E+1,\"numbered\":true,"
                  "\"numberType\":\"NUMBER_TYPE_NUMBER_DOT\",\"bulleted\":false,\"bulletType\":null,"
                  "\"listId\":-9223372036854775808,\"listLevel\":9223372036854775807,\"family\":\"Arial\","
                  "\"size\":12345678901234567890123,\"tabSet\":\"72.25:2:1\",\"inlines\":[]"),
      inlinesOf("{\"kind\":\"image\",\"imageData\":\"data:image/png;base64,iVBORw0KGgo=\",\"width\":120,"
                "\"height\":80.5,\"mimeType\":\"image/png\"},{\"kind\":\"field\",\"fieldName\":\"Ad\","
                "\"fieldType\":\"text\",\"text\":\"{Ad}\",\"bold\":true,\"foreground\":\"rgb(1, 2, 3)\"},"
                "{\"kind\":\"tab\",\"family\":\"Times New Roman\",\"size\":12},{\"kind\":\"space\",\"text\":\" \"},"
                "{\"kind\":\"tab\",\"preservedAttributes\":[[\"bold\",\"true\"],[\"resolver\",\"edf_\\u00e7\"]]},"
                "{\"kind\":\"tab\",\"preservedAttributes\":[]},{\"kind\":\"tab\",\"preservedAttributes\":null},"
                "{\"kind\":\"text\",\"text\":\"x\",\"italic\":true,\"underline\":true,\"strikethrough\":true,"
                "\"isSubscript\":true,\"isSuperscript\":false,\"background\":\"rgb(255, 255, 0)\",\"size\":null}"),
      paragraphOf("\"resolver\":\"hvl-default\",\"preservedAttributes\":[[\"GroupName\",\"DAVACILARPGrp\"],"
                  "[\"LineSpacing\",\"0.0\"]],\"inlines\":[{\"kind\":\"text\",\"text\":\"DAVACI\","
                  "\"resolver\":\"hvl-default\",\"preservedAttributes\":[[\"header\",\"true\"]]},"
                  "{\"kind\":\"field\",\"fieldName\":\"adi\",\"preservedAttributes\":[[\"isList\",\"false\"]]},"
                  "{\"kind\":\"space\",\"preservedAttributes\":[[\"fieldName\",\"adi\"]],\"resolver\":null}]"),
      // Keys no record knows are passed over, whatever they hold, and so are a loaded block's
      // index and count on any other block.
      "{\"extra\":{\"a\":[1,-2.5e3,true,false,null,\"\\u00e7\",{}],\"b\":[]},\"bodyBlocks\":[{\"kind\":\"pageBreak\","
      "\"index\":3,\"count\":2,\"paragraph\":null,\"Kind\":1}],\"BodyBlocks\":5}",
      bodyOf("{\"kind\":\"table\",\"table\":{\"tableName\":\"Sabit\",\"columnCount\":2,\"columnSpans\":[100,300.5],"
             "\"border\":\"borderNone\",\"rows\":[{\"rowName\":\"r\",\"rowType\":\"headerRow\",\"height\":20,"
             "\"border\":\"borderCell\",\"cells\":[{\"colSpan\":2,\"rowSpan\":1,\"verticalAlign\":\"vcenter\","
             "\"fillColor\":\"#FFFFFF\",\"border\":\"borderCell\",\"borderStyle\":\"borderStyle-dotted\","
             "\"borderWidth\":0.5,\"borderColor\":\"#000000\",\"borderSpec\":5,\"blocks\":[{\"kind\":\"paragraph\","
             "\"paragraph\":{\"inlines\":[]}}]}]}]}}"),
      bodyOf("{\"kind\":\"table\",\"table\":{\"rows\":[],\"columnSpans\":null}}"),
      bodyOf("{\"kind\":\"table\",\"table\":{\"preservedAttributes\":[[\"borderWidth\",\"1.0\"]],\"rows\":[{"
             "\"preservedAttributes\":[[\"borderWidth\",\"0.5\"]],\"cells\":[{\"blocks\":[],"
             "\"preservedAttributes\":[[\"x\",\"\u00e7\"]]}]}]}}"),
      nestedTablesOf(64),
  };
  for (const std::string &json : cases) {
    SCOPED_TRACE(json.substr(0, 200));
    const QByteArray bytes = QByteArray::fromStdString(json);
    const auto reference = UDFSnapshotTreeReader::read(bytes, nullptr);
    // The case has to be one the tree reader accepts, or it proves nothing about the stream
    // reader. A failure ends the whole test, so the cases after it do not run.
    ASSERT_TRUE(reference.ok()) << reference.error().description.toStdString();
    // The stream reader is called directly and not through decode(), whose result would not show
    // which of the two readers had produced it.
    const std::optional<UDFEditorSnapshotPayload> fromBytes = UDFSnapshotStreamReader::read(bytes, nullptr);
    ASSERT_TRUE(fromBytes.has_value());
    EXPECT_TRUE(*fromBytes == *reference);
    // The QString made here is gone once this statement ends, while the records are compared
    // afterwards, so the payload must not point into the text it was read from.
    const std::optional<UDFEditorSnapshotPayload> fromText = UDFSnapshotStreamReader::read(QString::fromUtf8(bytes), nullptr);
    ASSERT_TRUE(fromText.has_value());
    EXPECT_TRUE(*fromText == *reference);
  }
}

// Texts and values compared one by one, beyond the records' equality.
TEST(SnapshotStreamReader, keepsTextsAndNumbersExactly) {
  // The numbers are a negative zero, a fraction with no exact binary form, the largest finite
  // double and the smallest positive one. The family mixes a plain letter, an escaped surrogate
  // pair, a simple escape and a raw two-byte character, so escaped and copied parts have to join
  // in order.
  const QByteArray json = QByteArray::fromStdString(
      paragraphOf("\"size\":-0,\"leftIndent\":0.1,\"rightIndent\":1.7976931348623157e308,\"firstLineIndent\":5e-324,"
                  "\"family\":\"a\\ud83d\\ude00\\u00e7\xC4\x9F\",\"inlines\":[]"));
  const std::optional<UDFEditorSnapshotPayload> read = UDFSnapshotStreamReader::read(json, nullptr);
  ASSERT_TRUE(read.has_value());
  const UDFBridgeParagraph &p = *read->bodyBlocks.at(0).paragraph;
  // Negative zero equals zero, so an equality check could not tell them apart and the sign bit is
  // asked instead. A JSON -0 has to come out as plain zero.
  EXPECT_FALSE(std::signbit(*p.size));
  // These comparisons allow no tolerance: a value that is off by the last bit fails.
  EXPECT_EQ(*p.leftIndent, 0.1);
  EXPECT_EQ(*p.rightIndent, 1.7976931348623157e308);
  // A reader that rounds numbers this small down to zero would fail here.
  EXPECT_EQ(*p.firstLineIndent, 5e-324);
  // The pair d83d de00 joins into the single code point 1F600, which is F0 9F 98 80 in UTF-8; the
  // escape 00e7 becomes C3 A7, and the raw C4 9F comes through unchanged.
  EXPECT_EQ(*p.family, QString::fromUtf8("a\xF0\x9F\x98\x80\xC3\xA7\xC4\x9F"));
}

// Where the file put a paragraph's line feed, and the digest of the paragraph, as the page states
// them, through both readers.
TEST(SnapshotStreamReader, readsWhereTheParagraphsLineFeedStoodAsTheTreeReader) {
  const QByteArray json = QByteArray::fromStdString(
      paragraphOf("\"lineFeed\":\"inLastRun\",\"lineFeedDigest\":\"4fca515a03eac31e\",\"inlines\":[]"));
  const auto tree = UDFSnapshotTreeReader::read(json, nullptr);
  ASSERT_TRUE(tree.ok());
  const std::optional<UDFEditorSnapshotPayload> stream = UDFSnapshotStreamReader::read(json, nullptr);
  ASSERT_TRUE(stream.has_value());
  // Pointers let one loop check both payloads without copying them. Each is checked against the
  // written values, so the two readers cannot pass by being wrong in the same way.
  for (const UDFEditorSnapshotPayload *payload : {&*tree, &*stream}) {
    const UDFBridgeParagraph &p = *payload->bodyBlocks.at(0).paragraph;
    EXPECT_EQ(p.lineFeed, QStringLiteral("inLastRun"));
    EXPECT_EQ(p.lineFeedDigest, QStringLiteral("4fca515a03eac31e"));
  }
}

// The cases below count on this layout: one header block, three body blocks at indexes 0 to 2, and
// no footer set. Adding a body block or a footer would make some names resolve that are meant not
// to.
UDFDocument namedBlocksDocument() {
  UDFDocument document;
  document.header = UDFHeader{{paragraphBlock(textParagraph(u"üst"))}};
  document.blocks = {paragraphBlock(textParagraph(u"bir")), UDFBlock::pageBreak(), paragraphBlock(textParagraph(u"üç"))};
  return document;
}

// Names of loaded blocks read the same as through the tree reader, and each one that cannot
// be resolved is left to it, which asks for a full snapshot.
TEST(SnapshotStreamReader, resolvesNamesOfLoadedBlocksAsTheTreeReader) {
  const UDFEditorLoadedPage page{QStringLiteral("yukleme"), std::make_shared<const UDFDocument>(namedBlocksDocument())};
  // Index 1 with count 2 stands for body blocks 1 and 2, the written paragraph follows, and the
  // last name has a null count and stands for block 0 alone. That makes 2 + 1 + 1 = 4 blocks. In
  // that last name the count also comes before the kind, so the order of keys must not matter.
  const std::string named = "{\"loadStamp\":\"yukleme\",\"headerBlocks\":[{\"kind\":\"loaded\",\"index\":0}],"
                            "\"bodyBlocks\":[{\"kind\":\"loaded\",\"index\":1,\"count\":2},"
                            "{\"kind\":\"paragraph\",\"paragraph\":{\"inlines\":[]}},{\"count\":null,\"kind\":\"loaded\","
                            "\"index\":0}]}";
  const QByteArray bytes = QByteArray::fromStdString(named);
  const std::optional<UDFEditorSnapshotPayload> read = UDFSnapshotStreamReader::read(bytes, &page);
  ASSERT_TRUE(read.has_value());
  // The lines below index up to 3 without a bounds check, so a wrong size has to stop the test
  // here.
  ASSERT_EQ(read->bodyBlocks.size(), 4u);
  // Addresses are compared, not contents: a name must lead to the loaded document's own block, and
  // an equal copy would fail.
  EXPECT_EQ(read->bodyBlocks[0].loadedBlock.get(), &page.document->blocks[1]);
  EXPECT_EQ(read->bodyBlocks[3].loadedBlock.get(), &page.document->blocks[0]);
  expectSameAsTheTreeReader(bytes, &page);

  // The names fail in different ways: a stamp that comes only after the blocks, is another one or
  // is null, an index past the end or below zero, and a missing index. Index 1 with count 3 would
  // need blocks 1 to 3, but the last is 2. Index 1 with the highest 64-bit count overflows if the
  // two are added. A footer name finds no footer, and a name inside a table cell is not taken.
  const std::string unresolved[] = {
      "{\"bodyBlocks\":[{\"kind\":\"loaded\",\"index\":0}],\"loadStamp\":\"yukleme\"}",
      "{\"loadStamp\":\"other\",\"bodyBlocks\":[{\"kind\":\"loaded\",\"index\":0}]}",
      "{\"loadStamp\":null,\"bodyBlocks\":[{\"kind\":\"loaded\",\"index\":0}]}",
      "{\"loadStamp\":\"yukleme\",\"bodyBlocks\":[{\"kind\":\"loaded\",\"index\":3}]}",
      "{\"loadStamp\":\"yukleme\",\"bodyBlocks\":[{\"kind\":\"loaded\",\"index\":-1}]}",
      "{\"loadStamp\":\"yukleme\",\"bodyBlocks\":[{\"kind\":\"loaded\",\"index\":1,\"count\":3}]}",
      "{\"loadStamp\":\"yukleme\",\"bodyBlocks\":[{\"kind\":\"loaded\",\"index\":1,\"count\":9223372036854775807}]}",
      "{\"loadStamp\":\"yukleme\",\"bodyBlocks\":[{\"kind\":\"loaded\",\"index\":0,\"count\":0}]}",
      "{\"loadStamp\":\"yukleme\",\"bodyBlocks\":[{\"kind\":\"loaded\"}]}",
      "{\"loadStamp\":\"yukleme\",\"bodyBlocks\":[],\"footerBlocks\":[{\"kind\":\"loaded\",\"index\":0}]}",
      "{\"loadStamp\":\"yukleme\",\"bodyBlocks\":[{\"kind\":\"table\",\"table\":{\"rows\":[{\"cells\":[{\"blocks\":"
      "[{\"kind\":\"loaded\",\"index\":0}]}]}]}}]}",
  };
  for (const std::string &json : unresolved) {
    SCOPED_TRACE(json);
    const QByteArray text = QByteArray::fromStdString(json);
    // The page is the same one that resolved the names above, so what is declined here is due to
    // the text alone.
    EXPECT_FALSE(UDFSnapshotStreamReader::read(text, &page).has_value());
    expectSameAsTheTreeReader(text, &page);
  }
}

// The real samples, as the snapshot states them, read the same through both readers and apply
// to the same document.
TEST(SnapshotStreamReader, realSamplesReadAndApplyAsThroughTheTree) {
  VELK_NEEDS_SAMPLES();
  for (const char *file :
       {"cover-letter.udf", "cover-letter.older.udf", "cover-letter.v26.udf", "fee-letter.udf", "fee-letter.older.udf",
        "authority-table-image.udf", "court-minutes.udf", "broken-uncovered-text.udf", "broken-overlapping-offsets.udf"}) {
    SCOPED_TRACE(file);
    const auto opened = UDFDocumentService::openData(TestPaths::readSample(QString::fromLatin1(file)));
    // The samples named as broken have to open as well, since the test needs a document to state a
    // snapshot of.
    ASSERT_TRUE(opened.ok());
    const UDFDocument &document = *opened;
    const QByteArray json = snapshotOf(document).encode();
    const auto reference = UDFSnapshotTreeReader::read(json, nullptr);
    ASSERT_TRUE(reference.ok());
    const std::optional<UDFEditorSnapshotPayload> streamed = UDFSnapshotStreamReader::read(json, nullptr);
    // Without this check, a stream reader that declined a real document would go unnoticed
    // wherever the tree reader steps in.
    ASSERT_TRUE(streamed.has_value());
    EXPECT_TRUE(*streamed == *reference);
    // Both payloads are applied to the same unchanged document, so any difference in the outcome
    // can come only from the payloads.
    EXPECT_TRUE(UDFEditorBridgeCodec::apply(*streamed, document) == UDFEditorBridgeCodec::apply(*reference, document));
  }
}

}
