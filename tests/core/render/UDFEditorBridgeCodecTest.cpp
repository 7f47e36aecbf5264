// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFTabStop.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace RenderFixtures;

// Exercises UDFEditorBridgeCodec::apply, which takes a snapshot of the editor page and a base
// document and gives a new document. The first tests build bridge blocks by hand and pass them
// through applied to pin down the rules for header, footer, body, paragraphs, inlines and tables.
// Later ones start from snapshotOf, change one detail as typing would, and check where line feeds
// end up, and the last sends whole documents through JSON text and expects them back. Unset and
// empty values mean different things to the codec, so the helpers keep them apart.
UDFBridgeBlock bridgeParagraph(UDFBridgeParagraph p) {
  return UDFBridgeBlock{QStringLiteral("paragraph"), std::move(p), std::nullopt};
}

// Sets just the kind and the text, so what else appears in the result was filled in by the codec.
UDFBridgeBlock textBlock(const QString &text) {
  UDFBridgeParagraph p;
  UDFBridgeInline run;
  run.kind = QStringLiteral("text");
  run.text = text;
  p.inlines.push_back(run);
  return bridgeParagraph(p);
}

// A paragraph whose sole content is a picture, given as bare Base64 without a data: prefix.
UDFBridgeBlock imageBlock() {
  UDFBridgeParagraph p;
  UDFBridgeInline image;
  image.kind = QStringLiteral("image");
  image.imageData = QStringLiteral("iVBORw0KGgo=");
  p.inlines.push_back(image);
  return bridgeParagraph(p);
}

// The kind alone makes a page break; the paragraph and table parts stay unset.
const UDFBridgeBlock pageBreakBlock{QStringLiteral("pageBreak"), {}, {}};

// For header and footer, nullopt means the page says nothing about that part, while an empty list
// means it states the part as empty. The body has no such choice and is a plain list.
UDFDocument applied(const UDFDocument &document, std::optional<std::vector<UDFBridgeBlock>> header,
                    std::vector<UDFBridgeBlock> body, std::optional<std::vector<UDFBridgeBlock>> footer) {
  return UDFEditorBridgeCodec::apply(UDFEditorSnapshotPayload{std::move(header), std::move(body), std::move(footer)}, document);
}

// With pageNumber false the footer has no page number spec, which decides whether a blank footer
// survives.
UDFDocument documentWithHeaderAndFooter(bool pageNumber) {
  UDFDocument document;
  document.header = UDFHeader{{paragraphBlock(textParagraph(u"eski üst"))}};
  UDFFooter footer;
  footer.blocks = {paragraphBlock(textParagraph(u"eski alt"))};
  if (pageNumber) {
    footer.pageNumberSpec = QStringLiteral("{#}");
    footer.pageNumberFontSize = 9;
  }
  document.footer = footer;
  return document;
}

// An unset header leaves the document's header as it was. An empty list, or a single paragraph
// without visible text, removes it.
TEST(EditorBridgeCodec_header, rule) {
  const UDFDocument withHeader = documentWithHeaderAndFooter(false);
  EXPECT_EQ(applied(withHeader, std::nullopt, {}, std::nullopt).header, withHeader.header);
  // With no header on either side none is invented.
  EXPECT_FALSE(applied(UDFDocument{}, std::nullopt, {}, std::nullopt).header.has_value());
  EXPECT_FALSE(applied(withHeader, std::vector<UDFBridgeBlock>{}, {}, std::nullopt).header.has_value());
  EXPECT_FALSE(applied(withHeader, std::vector{textBlock(QStringLiteral("   "))}, {}, std::nullopt).header.has_value());
  // The blank test applies to a lone paragraph. Two paragraphs, here a blank and a tab, are kept
  // as two blocks although neither shows text.
  const auto twoBlank = applied(withHeader, std::vector{textBlock(QStringLiteral(" ")), textBlock(QStringLiteral("\t"))}, {},
                                std::nullopt);
  ASSERT_TRUE(twoBlank.header.has_value());
  EXPECT_EQ(twoBlank.header->blocks.size(), 2u);
  // A picture does not count as text, so a lone paragraph with just a picture removes the header,
  // whereas a lone page break below keeps one.
  EXPECT_FALSE(applied(withHeader, std::vector{imageBlock()}, {}, std::nullopt).header.has_value());
  EXPECT_TRUE(applied(withHeader, std::vector{pageBreakBlock}, {}, std::nullopt).header.has_value());
}

// A blank footer is normally removed, but one with a page number has to stay, or the numbering
// would vanish with the text.
TEST(EditorBridgeCodec_footer, keepsOnlyAPageNumberedBlankFooter) {
  const UDFDocument numbered = documentWithHeaderAndFooter(true);
  const auto kept = applied(numbered, std::nullopt, {}, std::vector{textBlock(QStringLiteral(" "))});
  ASSERT_TRUE(kept.footer.has_value());
  // The blank paragraph itself is not stored; what remains is the old footer's number spec and
  // font size, which come from the base document because the snapshot has no place for them here.
  EXPECT_TRUE(kept.footer->blocks.empty());
  EXPECT_EQ(kept.footer->pageNumberSpec, QStringLiteral("{#}"));
  EXPECT_EQ(kept.footer->pageNumberFontSize, 9.0);

  EXPECT_FALSE(applied(documentWithHeaderAndFooter(false), std::nullopt, {}, std::vector{textBlock(QStringLiteral(" "))})
                   .footer.has_value());
  // An unset footer keeps the old one whole, its blocks included.
  EXPECT_EQ(applied(numbered, std::nullopt, {}, std::nullopt).footer, numbered.footer);

  // There is no old footer to take a page number from, so a new one has blocks and no spec.
  const auto created = applied(UDFDocument{}, std::nullopt, {}, std::vector{textBlock(QStringLiteral("alt"))});
  ASSERT_TRUE(created.footer.has_value());
  EXPECT_FALSE(created.footer->pageNumberSpec.has_value());
  EXPECT_EQ(created.footer->blocks.size(), 1u);
  EXPECT_FALSE(applied(UDFDocument{}, std::nullopt, {}, std::vector{textBlock(QStringLiteral(""))}).footer.has_value());
}

// A body without blocks gets one paragraph with one empty run, so the document still has a place
// to carry its font.
TEST(EditorBridgeCodec_body, emptyBodyBecomesTheDefaultParagraph) {
  UDFDocument document;
  document.styles = {timesStyle()};
  // Names the style made by timesStyle; the default run below takes its family and size, Times New
  // Roman at 12, from there.
  document.elementsResolver = QStringLiteral("hvl-default");
  const auto result = applied(document, std::nullopt, {}, std::nullopt);
  ASSERT_EQ(result.blocks.size(), 1u);
  const UDFParagraph &p = *result.blocks.at(0).asParagraph();
  EXPECT_DOUBLE_EQ(p.lineSpacing, 1.15);
  EXPECT_DOUBLE_EQ(p.spaceBelow, 4.0);
  ASSERT_EQ(p.inlines.size(), 1u);
  const UDFTextRun &run = *p.inlines.at(0).asText();
  EXPECT_TRUE(run.text.isEmpty());
  EXPECT_EQ(run.family, QStringLiteral("Times New Roman"));
  EXPECT_EQ(run.size, 12.0);
}

TEST(EditorBridgeCodec_paragraph, mappingTable) {
  // Sends one paragraph through the whole codec and returns a copy. The document that apply gives
  // is a temporary, so a pointer or reference to its paragraph would dangle once the lambda
  // returns.
  const auto map = [](UDFBridgeParagraph p) {
    return *applied(UDFDocument{}, std::nullopt, {bridgeParagraph(std::move(p))}, std::nullopt).blocks.at(0).asParagraph();
  };
  // The same p is changed step by step and earlier settings stay in force, so moving a check can
  // change what it tests.
  UDFBridgeParagraph p;
  EXPECT_DOUBLE_EQ(map(p).lineSpacing, 1.15);
  EXPECT_DOUBLE_EQ(map(p).spaceBelow, 0.0) << "a mapped paragraph without space below gets 0";
  // Line spacing is clamped to 1 through 4: 0.5 becomes 1 and 10 becomes 4. Unset, as above, it is
  // 1.15.
  p.lineSpacing = 0.5;
  EXPECT_DOUBLE_EQ(map(p).lineSpacing, 1.0);
  p.lineSpacing = 10;
  EXPECT_DOUBLE_EQ(map(p).lineSpacing, 4.0);
  // An alignment number the model does not know falls back to left instead of failing the whole
  // snapshot.
  p.alignment = 7;
  EXPECT_EQ(map(p).alignment, UDFAlignment::left);
  // List levels are held between 0 and 99, so -2 gives 0 and 5000 gives 99.
  p.listLevel = -2;
  EXPECT_EQ(map(p).listLevel, 0);
  p.listLevel = 5000;
  EXPECT_EQ(map(p).listLevel, 99);
  // A negative left indent is raised to 0, but a negative first line indent is legal: it makes a
  // hanging first line, so -18 passes through.
  p.leftIndent = -5;
  p.firstLineIndent = -18;
  EXPECT_DOUBLE_EQ(map(p).leftIndent, 0.0);
  EXPECT_DOUBLE_EQ(map(p).firstLineIndent, -18.0);
  // A paragraph cannot be in both kinds of list. Numbering wins, the bullet flag is cleared, and a
  // missing number type becomes numberDot.
  p.numbered = true;
  p.bulleted = true;
  EXPECT_TRUE(map(p).numbered);
  EXPECT_FALSE(map(p).bulleted);
  EXPECT_EQ(map(p).numberType, UDFNumberType::numberDot);
  // The bullet flag is still set from above, so dropping the numbering brings the bullet out, with
  // ellipse as the type when none is given.
  p.numbered = false;
  EXPECT_EQ(map(p).bulletType, UDFBulletType::ellipse);
  // The page gives a CSS font list. The empty first entry is skipped, the quotes come off, and the
  // generic name after the first real family is dropped.
  p.family = QStringLiteral(",\"Liberation Serif\", serif");
  EXPECT_EQ(map(p).family, QStringLiteral("Liberation Serif"));
  EXPECT_TRUE(map(p).tabSet.empty()) << "a snapshot without stops gives none";
  // The unreadable middle piece is left out, and 144 without further fields gets alignment 0 and
  // leader 0.
  p.tabSet = QStringLiteral("72.25:2:1,bad,144");
  EXPECT_EQ(map(p).tabSet, (std::vector<UDFTabStop>{{72.25, 2, 1}, {144, 0, 0}}));

  // A block that calls itself a paragraph but carries none becomes the default paragraph, with 4
  // below it, unlike a mapped paragraph that leaves the value out and gets 0.
  const auto missing = applied(UDFDocument{}, std::nullopt, {UDFBridgeBlock{QStringLiteral("paragraph"), {}, {}}}, std::nullopt);
  EXPECT_DOUBLE_EQ(missing.blocks.at(0).asParagraph()->spaceBelow, 4.0);
}

// Eight nodes go in and six come out, so the indexes checked below are shifted against the order
// of adding: the field, added fifth, is found at 2.
TEST(EditorBridgeCodec_inlines, mappingTable) {
  UDFBridgeParagraph p;
  const auto add = [&p](UDFBridgeInline node) { p.inlines.push_back(std::move(node)); };
  // The braces fill members in the order they are declared. A member inserted among them would
  // shift the later values to other keys, so such a change has to be followed here.
  add(UDFBridgeInline{QStringLiteral("text"), QString(), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  // A blank is text and stays, unlike the empty run before it. Its background has alpha 0, which
  // the codec reads as no highlight.
  add(UDFBridgeInline{QStringLiteral("text"),
                      QStringLiteral(" "),
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      QStringLiteral("rgba(0, 0, 0, 0)"),
                      {},
                      {},
                      {},
                      {},
                      {},
                      {}});
  // The blanks and the line break around the data are trimmed. The MIME type is given as empty,
  // and that wins over the image/jpeg named in the data address.
  add(UDFBridgeInline{QStringLiteral("image"),
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      {},
                      QStringLiteral("data:image/jpeg;base64,  /9j/4AAQ \n"),
                      QString(),
                      {},
                      {},
                      {},
                      {}});
  add(UDFBridgeInline{QStringLiteral("image"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QString(), {}, {}, {}, {}, {}});
  // Without name and type the field gets "Alan" and "text"; the space after it, without text, gets
  // a single blank.
  add(UDFBridgeInline{QStringLiteral("field"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  add(UDFBridgeInline{QStringLiteral("space"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  const UDFPreservedAttributes kept{
      {{QStringLiteral("bold"), QStringLiteral("true")}, {QStringLiteral("resolver"), QStringLiteral("edf_1")}}};
  add(UDFBridgeInline{QStringLiteral("tab"), {}, {}, 14.0, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, kept});
  // The run that closed the paragraph in the file, handed back last and without text.
  UDFBridgeInline closing;
  closing.kind = QStringLiteral("text");
  closing.text = QString();
  closing.size = 11.0;
  closing.bold = true;
  closing.resolver = QStringLiteral("hvl-default");
  closing.preservedAttributes = kept;
  // Has to be added last. An empty run is dropped elsewhere, as the first node shows, and survives
  // at the end because it holds the face of the paragraph's closing run.
  add(closing);
  const auto result = applied(UDFDocument{}, std::nullopt, {bridgeParagraph(p)}, std::nullopt);
  const auto &inlines = result.blocks.at(0).asParagraph()->inlines;
  ASSERT_EQ(inlines.size(), 6u) << "the empty text run and the image without data are dropped";
  EXPECT_EQ(inlines[0].asText()->text, QStringLiteral(" "));
  EXPECT_FALSE(inlines[0].asText()->background.has_value()) << "a transparent highlight is no highlight";
  EXPECT_EQ(inlines[1].asImage()->base64Data, QStringLiteral("/9j/4AAQ"));
  EXPECT_EQ(inlines[1].asImage()->mimeType, QString()) << "a given empty MIME type stays";
  EXPECT_EQ(inlines[2].asField()->name, QStringLiteral("Alan"));
  EXPECT_EQ(inlines[2].asField()->type, QStringLiteral("text"));
  EXPECT_EQ(inlines[3].asSpace()->text, QStringLiteral(" "));
  EXPECT_EQ(inlines[4].asTab()->size, std::optional<double>(14.0));
  EXPECT_EQ(inlines[4].asTab()->preservedAttributes, kept);
  const UDFTextRun *closed = result.blocks.at(0).asParagraph()->closingRun();
  ASSERT_NE(closed, nullptr) << "the empty run that closes the paragraph is kept";
  EXPECT_EQ(closed->size, std::optional<double>(11.0));
  EXPECT_TRUE(closed->bold);
  EXPECT_EQ(closed->resolver, QStringLiteral("hvl-default"));
  EXPECT_EQ(closed->preservedAttributes, kept);
}

// The file holds pictures as their data: one the page names only by its address (a web
// page's picture pasted as markup) is left out, whatever the address's scheme.
TEST(EditorBridgeCodec_inlines, aPictureGivenOnlyByItsAddressIsLeftOut) {
  // The scheme is matched whatever its case and after a leading blank, and bare Base64 without a
  // prefix counts as data too.
  const struct {
    const char *imageData;
    bool kept;
  } cases[] = {
      {"http://127.0.0.1:9/logo.png", false},
      {"https://example.org/a.png?w=1", false},
      {"blob:https://example.org/6d1f0c2e", false},
      {"file:///tmp/logo.png", false},
      {"data:image/png;base64,iVBORw0KGgo=", true},
      {" DATA:image/png;base64,iVBORw0KGgo=", true},
      {"iVBORw0KGgo=", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.imageData);
    UDFBridgeParagraph p;
    UDFBridgeInline image;
    image.kind = QStringLiteral("image");
    image.imageData = QString::fromLatin1(c.imageData);
    p.inlines.push_back(image);
    const auto result = applied(UDFDocument{}, std::nullopt, {bridgeParagraph(p)}, std::nullopt);
    const auto &inlines = result.blocks.at(0).asParagraph()->inlines;
    // Stops this test when the count is wrong, so the index below cannot reach into an empty list.
    ASSERT_EQ(inlines.size(), c.kept ? 1u : 0u);
    if (c.kept) {
      EXPECT_EQ(inlines[0].asImage()->base64Data, QStringLiteral("iVBORw0KGgo="));
    }
  }
}

// The page holds a picture's Base64 text unbroken; a picture of the file whose text the file broke
// into lines is saved with the file's text (here one in a table's cell), and a new one as given.
TEST(EditorBridgeCodec_inlines, aPictureOfTheFileKeepsItsBase64TextAsTheFileBrokeIt) {
  // Without its line break this is iVBORw0KGgo=, the text the page sends below. The two can
  // therefore be matched by data once breaks are left out of the comparison.
  const QString broken = QStringLiteral("iVBORw0K\r\nGgo=");
  UDFParagraph withPicture;
  UDFInlineImage picture;
  picture.base64Data = broken;
  withPicture.inlines.push_back(UDFInlineNode::image(picture));
  // The picture sits in a table cell here while the snapshot shows it in a body paragraph, so the
  // match cannot depend on where it stood.
  const UDFTableRow row{
      std::nullopt, QStringLiteral("dataRow"), std::nullopt, std::nullopt, {plainCell({paragraphBlock(withPicture)})}};
  UDFDocument document;
  document.blocks = {UDFBlock::table(UDFTable::make(QStringLiteral("Sabit"), 1, {}, QStringLiteral("borderCell"), {row}))};
  UDFBridgeParagraph p;
  // The first picture has a counterpart in the document and takes over its broken text; the second
  // has none and must come out exactly as sent.
  for (const char *data : {"data:image/png;base64,iVBORw0KGgo=", "data:image/gif;base64,R0lGODlhAQABAAAAACw="}) {
    UDFBridgeInline image;
    image.kind = QStringLiteral("image");
    image.imageData = QString::fromLatin1(data);
    p.inlines.push_back(image);
  }
  const auto result = applied(document, std::nullopt, {bridgeParagraph(p)}, std::nullopt);
  const auto &inlines = result.blocks.at(0).asParagraph()->inlines;
  ASSERT_EQ(inlines.size(), 2u);
  EXPECT_EQ(inlines[0].asImage()->base64Data, broken);
  EXPECT_EQ(inlines[1].asImage()->base64Data, QStringLiteral("R0lGODlhAQABAAAAACw="));
}

// A party line's style names and the attributes the model keeps unread come back from the page
// on its paragraph, runs, fields, spaces and pictures; an empty style name is none.
TEST(EditorBridgeCodec_inlines, keepWhatThePageDoesNotShow) {
  // The paragraph's attributes and those of its inlines differ, so a codec that mixed the two
  // levels would be caught.
  const UDFPreservedAttributes group{
      {{QStringLiteral("GroupName"), QStringLiteral("DAVACILARPGrp")}, {QStringLiteral("LineSpacing"), QStringLiteral("0.0")}}};
  const UDFPreservedAttributes inGroup{
      {{QStringLiteral("fieldGroupName"), QStringLiteral("davaciGrp")}, {QStringLiteral("fieldName"), QStringLiteral("adi")}}};
  UDFBridgeParagraph p;
  p.resolver = QStringLiteral("hvl-default");
  p.preservedAttributes = group;
  for (const char *kind : {"text", "field", "space", "text"}) {
    UDFBridgeInline node;
    node.kind = QLatin1String(kind);
    node.text = QStringLiteral("a");
    node.preservedAttributes = inGroup;
    node.resolver = QStringLiteral("hvl-default");
    p.inlines.push_back(node);
  }
  // Changes the fourth node, the second text run, and has to come before the picture is added,
  // since back() would then be the picture. An empty style name and unset attributes must both
  // come out as nothing.
  p.inlines.back().resolver = QString();
  p.inlines.back().preservedAttributes.reset();
  UDFBridgeInline picture;
  picture.kind = QStringLiteral("image");
  picture.imageData = QStringLiteral("data:image/png;base64,iVBORw0KGgo=");
  picture.preservedAttributes = UDFPreservedAttributes{{{QStringLiteral("Description"), QStringLiteral("mühür")}}};
  p.inlines.push_back(picture);
  const auto result = applied(UDFDocument{}, std::nullopt, {bridgeParagraph(p)}, std::nullopt);
  const UDFParagraph &paragraph = *result.blocks.at(0).asParagraph();
  EXPECT_EQ(paragraph.resolver, std::optional<QString>(QStringLiteral("hvl-default")));
  EXPECT_EQ(paragraph.preservedAttributes, group);
  ASSERT_EQ(paragraph.inlines.size(), 5u);
  EXPECT_EQ(paragraph.inlines[0].asText()->resolver, std::optional<QString>(QStringLiteral("hvl-default")));
  EXPECT_EQ(paragraph.inlines[0].asText()->preservedAttributes, inGroup);
  EXPECT_EQ(paragraph.inlines[1].asField()->preservedAttributes, inGroup);
  EXPECT_EQ(paragraph.inlines[2].asSpace()->preservedAttributes, inGroup);
  EXPECT_FALSE(paragraph.inlines[3].asText()->resolver.has_value());
  EXPECT_TRUE(paragraph.inlines[3].asText()->preservedAttributes.empty());
  EXPECT_EQ(paragraph.inlines[4].asImage()->preservedAttributes, *picture.preservedAttributes);
  // The kept Description attribute also serves as the picture's alternative text, although the
  // snapshot gives no such text separately.
  EXPECT_EQ(paragraph.inlines[4].asImage()->altText, std::optional<QString>(QStringLiteral("mühür")));
}

TEST(EditorBridgeCodec_table, columnCountSpansAndColours) {
  const auto cellSpanning = [](qint64 span) {
    UDFBridgeTableCell cell;
    cell.colSpan = span;
    return cell;
  };
  // Returns a copy of the table because the document it belongs to is local to the lambda. An
  // unset count leaves the column count to the codec.
  const auto tableWith = [](std::vector<UDFBridgeTableRow> rows, std::optional<qint64> count) {
    UDFBridgeTable table;
    table.rows = std::move(rows);
    table.columnCount = count;
    const auto doc = applied(UDFDocument{}, std::nullopt, {UDFBridgeBlock{QStringLiteral("table"), {}, table}}, std::nullopt);
    return *doc.blocks.at(0).asTable();
  };
  // Both rows span three columns, 2 + 1 and 3. The stated count can widen the table but not narrow
  // it: 2 becomes 3, while 5 stays 5.
  const std::vector<UDFBridgeTableRow> rows = {UDFBridgeTableRow{{}, {}, {cellSpanning(2), cellSpanning(1)}},
                                               UDFBridgeTableRow{{}, {}, {cellSpanning(3)}}};
  EXPECT_EQ(tableWith(rows, std::nullopt).columnCount, 3);
  EXPECT_EQ(tableWith(rows, 2).columnCount, 3);
  EXPECT_EQ(tableWith(rows, 5).columnCount, 5);
  // A table without rows still has at least one column, and a larger stated count is kept.
  EXPECT_EQ(tableWith({}, std::nullopt).columnCount, 1);
  EXPECT_EQ(tableWith({}, 4).columnCount, 4);
  EXPECT_EQ(tableWith({}, 1'000'000'000'000LL).columnCount, 1000) << "hostile counts stay bounded";
  // Spans below 1 become 1 and the huge one becomes 1000. The row then adds up to 1 + 1 + 1000 =
  // 1002, and the column count is cut to 1000 in turn.
  const UDFTable spans = tableWith({UDFBridgeTableRow{{}, {}, {cellSpanning(0), cellSpanning(-3), cellSpanning(1LL << 40)}}},
                                   std::nullopt);
  EXPECT_EQ(spans.rows[0].cells[0].colSpan, 1);
  EXPECT_EQ(spans.rows[0].cells[1].colSpan, 1);
  EXPECT_EQ(spans.rows[0].cells[2].colSpan, 1000);
  EXPECT_EQ(spans.columnCount, 1000);

  // Alpha 0 is treated in two ways: a transparent fill is no fill, but a transparent border colour
  // is kept with its alpha. Dropping it would bring back the black that a cell without a border
  // colour gets.
  UDFBridgeTableCell coloured;
  coloured.fillColor = QStringLiteral("rgba(255, 0, 0, 0)");
  coloured.borderColor = QStringLiteral("rgba(0, 0, 255, 0)");
  const UDFTableCell cell = tableWith({UDFBridgeTableRow{{}, {}, {coloured}}}, std::nullopt).rows[0].cells[0];
  EXPECT_FALSE(cell.fillColor.has_value());
  ASSERT_TRUE(cell.borderColor.has_value());
  EXPECT_EQ(cell.borderColor->alpha, 0);
  const UDFTable plainTable = tableWith({UDFBridgeTableRow{{}, {}, {UDFBridgeTableCell{}}}}, std::nullopt);
  EXPECT_FALSE(plainTable.rows[0].rowName.has_value()) << "a snapshot without row names gives none";
  EXPECT_FALSE(plainTable.rows[0].border.has_value());
  // The name is present but empty, which must not be confused with the absent one checked above.
  UDFBridgeTableRow named{{}, {}, {UDFBridgeTableCell{}}, QString(), QStringLiteral("borderNone")};
  const UDFTableRow namedRow = tableWith({named}, std::nullopt).rows[0];
  EXPECT_EQ(namedRow.rowName, QString()) << "an empty name stays a name";
  EXPECT_EQ(namedRow.border, QStringLiteral("borderNone"));
  // A cell that states nothing gets a black border of width 0.75 and border spec 15.
  const UDFTableCell plain = plainTable.rows[0].cells[0];
  EXPECT_EQ(plain.borderColor, UDFARGBColor::black());
  EXPECT_EQ(plain.borderSpec, 15);
  EXPECT_DOUBLE_EQ(plain.borderWidth, 0.75);
}

TEST(EditorBridgeCodec_apply, refreshesTheTextButKeepsTheReadBytes) {
  UDFDocument document = richDocument();
  // These bytes are unlike what the serializer would write for richDocument, so it shows whether
  // they were carried over or made anew.
  document.rawContentXMLData = QByteArray("<template/>");
  document.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray("sig")});
  const auto result = applied(document, std::nullopt, {textBlock(QStringLiteral("yeni"))}, std::nullopt);
  // The text form must describe the new body, so it is compared with a fresh serialization of the
  // result, while the bytes, signature and page format come from the base document.
  EXPECT_EQ(result.rawContentXML, UDFXMLSerializer::serialize(result));
  EXPECT_EQ(result.rawContentXMLData, document.rawContentXMLData);
  EXPECT_EQ(result.signatureData(), document.signatureData());
  EXPECT_EQ(result.pageFormat, document.pageFormat);
}

// A clerk's line as the court's editor writes it, its mark folded into its bold run; the same line
// with its mark under an element of its own; a form's line that the next line follows straight on.
std::vector<UDFParagraph> placedLines() {
  UDFTextRun clerk;
  clerk.text = QStringLiteral("Katip 166943");
  clerk.size = 11.0;
  clerk.bold = true;
  UDFParagraph folded;
  folded.inlines = {UDFInlineNode::text(clerk), UDFInlineNode::text(clerk.face())};
  folded.lineFeed = UDFLineFeedPlacement::inLastRun;
  // Copied from folded, so the two lines differ in nothing but the placement. Matching by text or
  // face could not tell which is which.
  UDFParagraph apart = folded;
  apart.lineFeed = UDFLineFeedPlacement::afterElements;
  UDFParagraph fieldLine = textParagraph(u"İŞLEMİ YAPAN\t: ");
  UDFField field;
  field.name = QStringLiteral("harcYapaninSicilNo");
  field.value = QStringLiteral("166943");
  fieldLine.inlines.push_back(UDFInlineNode::field(field));
  fieldLine.lineFeed = UDFLineFeedPlacement::none;
  return {folded, apart, fieldLine};
}

// Where the file put a paragraph's line feed is not on the page. A paragraph the page states as the
// document holds it keeps that place, in a table typed into elsewhere too; the paragraph typed into
// takes the writer's, and of two equal paragraphs each keeps its own.
TEST(EditorBridgeCodec_apply, paragraphsThePageStatesUnchangedKeepWhereTheFileHadTheirLineFeeds) {
  // The references below point into this vector, so it has to outlive them and must not grow.
  const std::vector<UDFParagraph> lines = placedLines();
  const UDFParagraph &folded = lines[0];
  const UDFParagraph &apart = lines[1];
  const UDFParagraph &fieldLine = lines[2];
  UDFDocument document;
  document.blocks = {
      paragraphBlock(apart), paragraphBlock(folded),
      singleCellTable({paragraphBlock(fieldLine), paragraphBlock(folded), paragraphBlock(textParagraph(u"Hâkim"))})};

  UDFEditorSnapshotPayload payload = snapshotOf(document);
  // Types one letter into the last paragraph of the cell. The path follows the document above:
  // block 2 is the table, and block 2 of its single cell is that paragraph.
  payload.bodyBlocks.at(2).table->rows.at(0).cells.at(0).blocks.at(2).paragraph->inlines.at(0).text = QStringLiteral("Hâkimx");
  const UDFDocument result = UDFEditorBridgeCodec::apply(payload, document);
  std::vector<UDFLineFeedPlacement> placements;
  // Collects the placements in reading order, the body's paragraphs first and then those in the
  // table's cell, five in all.
  for (const UDFBlock &block : result.blocks) {
    if (const UDFParagraph *paragraph = block.asParagraph()) {
      placements.push_back(paragraph->lineFeed);
    } else {
      for (const UDFBlock &inCell : block.asTable()->rows.at(0).cells.at(0).blocks) {
        placements.push_back(inCell.asParagraph()->lineFeed);
      }
    }
  }
  using Placement = UDFLineFeedPlacement;
  // The first four match the order in which the lines were placed above; the fifth is the
  // paragraph typed into.
  EXPECT_EQ(placements, (std::vector<UDFLineFeedPlacement>{Placement::afterElements, Placement::inLastRun, Placement::none,
                                                           Placement::inLastRun, Placement::afterElements}));
}

// Where the file put each paragraph's line feed comes from the page, which carries it with the
// paragraph. A mark folded into its run stays folded, also in a line typed into; a line the next
// one followed straight on keeps that while it is the paragraph of the digest the page carries
// with it: typed into, or stated without the digest, it gets a line feed as the writer gives any.
// Nothing is matched by text: the line whose twin of the same text and face was taken out keeps
// its own place, not the twin's.
TEST(EditorBridgeCodec_apply, eachParagraphTakesWhereItsLineFeedStoodFromThePage) {
  using Placement = UDFLineFeedPlacement;
  UDFDocument document;
  for (const UDFParagraph &line : placedLines()) {
    document.blocks.push_back(paragraphBlock(line));
  }
  // The snapshot of this shorter document is applied to the full one, so the page's first line now
  // stands where the document still has its folded twin.
  UDFDocument withoutFolded = document;
  withoutFolded.blocks.erase(withoutFolded.blocks.begin());
  UDFEditorSnapshotPayload typedInto = snapshotOf(document);
  typedInto.bodyBlocks.at(0).paragraph->inlines.at(0).text = QStringLiteral("Katip 1669430");
  // Changes the text but leaves the digest as it was taken, so the two no longer belong together
  // and the missing line feed is not kept.
  UDFEditorSnapshotPayload formLineTypedInto = snapshotOf(document);
  formLineTypedInto.bodyBlocks.at(2).paragraph->inlines.at(0).text = QStringLiteral("İŞLEMİ YAPANx\t: ");
  // Dereferencing the paragraph needs no test here, since placedLines gives paragraphs alone. The
  // folded line has no digest to lose, so just the form's line changes its result.
  UDFEditorSnapshotPayload withoutDigests = snapshotOf(document);
  for (UDFBridgeBlock &block : withoutDigests.bodyBlocks) {
    block.paragraph->lineFeedDigest.reset();
  }
  const struct {
    const char *name;
    UDFEditorSnapshotPayload payload;
    std::vector<Placement> expected;
  } cases[] = {
      {"as loaded", snapshotOf(document), {Placement::inLastRun, Placement::afterElements, Placement::none}},
      {"the folded line taken out", snapshotOf(withoutFolded), {Placement::afterElements, Placement::none}},
      {"the folded line typed into", typedInto, {Placement::inLastRun, Placement::afterElements, Placement::none}},
      {"the form's line typed into",
       formLineTypedInto,
       {Placement::inLastRun, Placement::afterElements, Placement::afterElements}},
      {"no digests", withoutDigests, {Placement::inLastRun, Placement::afterElements, Placement::afterElements}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The base is the same full document in all five cases, so differences in the result come from
    // the snapshot alone.
    const UDFDocument result = UDFEditorBridgeCodec::apply(c.payload, document);
    std::vector<Placement> placements;
    for (const UDFBlock &block : result.blocks) {
      placements.push_back(block.asParagraph()->lineFeed);
    }
    EXPECT_EQ(placements, c.expected);
  }
}

// The kind is a number where a text is expected, so decoding fails and the caller gets a described
// error instead of a half-filled document. The second text shows that the header and footer keys
// may be missing.
TEST(EditorBridgeCodec_apply, textErrorsLeaveNothingBehind) {
  const auto result = UDFEditorBridgeCodec::apply(QStringLiteral("{\"bodyBlocks\":[{\"kind\":1}]}"), UDFDocument{});
  ASSERT_FALSE(result.ok());
  EXPECT_FALSE(result.error().description.isEmpty());
  EXPECT_TRUE(UDFEditorBridgeCodec::apply(QStringLiteral("{\"bodyBlocks\":[]}"), UDFDocument{}).ok());
}

TEST(EditorBridgeCodec_roundTrip, pageSnapshotOfADocumentGivesItBack) {
  // These documents cover shapes richDocument lacks: a body with a table and no paragraph, a
  // header ending in a page break without a footer, and lines with the less usual line feeds.
  UDFDocument onlyTable;
  onlyTable.blocks = {singleCellTable({paragraphBlock(textParagraph(u"hücre"))})};
  UDFDocument headerOnly;
  headerOnly.header = UDFHeader{{paragraphBlock(textParagraph(u"başlık")), UDFBlock::pageBreak()}};
  headerOnly.blocks = {paragraphBlock(numberedParagraph(u"bir", 2, 3))};
  UDFDocument placed;
  for (const UDFParagraph &line : placedLines()) {
    placed.blocks.push_back(paragraphBlock(line));
  }
  for (const UDFDocument &original : {richDocument(), onlyTable, headerOnly, placed}) {
    // Through JSON text, as the page sends it.
    const auto result = UDFEditorBridgeCodec::apply(QString::fromUtf8(snapshotOf(original).encode()), original);
    ASSERT_TRUE(result.ok()) << result.error().description.toStdString();
    UDFDocument expected = original;
    // The text form is the one member expected to change, because apply writes it anew. Setting it
    // here lets the next check compare whole documents, so a member the snapshot loses fails the
    // test.
    expected.rawContentXML = UDFXMLSerializer::serialize(original);
    EXPECT_EQ(*result, expected);
  }
}

}
