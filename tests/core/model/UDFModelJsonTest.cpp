// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFModelJson.h"
#include "tests/core/model/ModelTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using namespace ModelTestSupport;

namespace {

// Pins the JSON form of the document model and the errors given when it is read. One document with
// nearly everything set feeds the round-trip tests, where a value is encoded, decoded, compared
// and written again; other tests fix the literal shape of single values. Reading is checked from
// both sides: what is tolerated, such as unknown members and nulls for optional values, and what
// is refused, with the error code, path and key. The container's listing gets tests of its own,
// because it repeats facts held by the carried entries and must agree with them.
QJsonObject object(const char *json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// A document that sets every field, optional ones included, at several depths.
// One attribute the model does not interpret, kept from a file.
UDFPreservedAttributes kept(const char *name, const char *value) {
  return UDFPreservedAttributes{{{QString::fromUtf8(name), QString::fromUtf8(value)}}};
}

// Built from the inside out: a styled run and a list paragraph go into a cell, the cell into a
// table, the table into the document. Other tests reach into the result by position, so the order
// of blocks, rows, cells and carried entries must be kept when adding to it.
UDFDocument richDocument() {
  UDFTextRun styled{.text = QStringLiteral("Çalışma"),
                    .family = QStringLiteral("Arial"),
                    .size = 11.5,
                    .bold = true,
                    .italic = true,
                    .underline = true,
                    .strikethrough = true,
                    .isSubscript = true,
                    .isSuperscript = false,
                    .foreground = UDFARGBColor{1, 2, 3, 4},
                    .background = UDFARGBColor::white(),
                    .resolver = QStringLiteral("hvl-default")};
  // The list id is 2^53 + 1, the first whole number a double cannot hold; passing through a double
  // would turn it into 9007199254740992 and break the round trip. The inline nodes include two
  // tabs, one bare and one with a payload, since both forms must survive.
  UDFParagraph listItem{
      .alignment = UDFAlignment::justify,
      .leftIndent = 10.25,
      .rightIndent = 1.5,
      .firstLineIndent = -3.0,
      .lineSpacing = 1.15,
      .spaceAbove = 2.0,
      .spaceBelow = 4.0,
      .tabSet = {{36.0, 1, 2}, {72.5, 0, 0}},
      .numbered = true,
      .numberType = UDFNumberType::romanBigParenthesis,
      .bulleted = true,
      .bulletType = UDFBulletType::diamondOutline,
      .listId = 9007199254740993LL,
      .listLevel = 3,
      .resolver = QStringLiteral("default"),
      .family = QStringLiteral("Times New Roman"),
      .size = 12.0,
      .inlines = {
          UDFInlineNode::text(styled),
          UDFInlineNode::image(UDFInlineImage{.base64Data = QStringLiteral("iVBORw0KGgo="),
                                              .mimeType = QStringLiteral("image/png"),
                                              .width = 100.0,
                                              .height = 50.5,
                                              .altText = QStringLiteral("logo")}),
          UDFInlineNode::tab(),
          UDFInlineNode::tab(
              UDFInlineTab{.family = QStringLiteral("Dialog"), .size = 9.0, .preservedAttributes = kept("resolver", "default")}),
          UDFInlineNode::space(UDFInlineSpace{
              .text = QStringLiteral("  "), .family = std::nullopt, .size = 8.0, .preservedAttributes = kept("isList", "false")}),
          UDFInlineNode::field(UDFField{.name = QStringLiteral("Ad"),
                                        .type = QStringLiteral("text"),
                                        .value = QString(),
                                        .family = QStringLiteral("Calibri"),
                                        .size = 10.0,
                                        .bold = true,
                                        .italic = false,
                                        .underline = true,
                                        .foreground = UDFARGBColor::black()})}};
  listItem.preservedAttributes = kept("RepeatingLabel", "Ek-1");
  // The number beside each preserved element is given a value other than zero in several places,
  // so that losing it would show.
  listItem.preservedElements = {{QStringLiteral("<bookmark ad='a'/>"), 1}};
  listItem.lineFeed = UDFLineFeedPlacement::none;
  UDFTableCell filled = cell({UDFBlock::paragraph(listItem), UDFBlock::pageBreak()});
  filled.preservedAttributes = kept("cellName", "c1");
  filled.preservedElements = {{QStringLiteral("<not>x</not>"), 0}};
  // Set on the fields directly, since UDFTableCell::make would raise both spans to 1. Such values
  // must pass through JSON unchanged.
  filled.colSpan = 0;
  filled.rowSpan = -3;
  filled.verticalAlign = UDFCellVerticalAlign::vcenter;
  filled.fillColor = UDFARGBColor{200, 100, 50, 255};
  filled.border = QStringLiteral("borderNone");
  filled.borderStyle = UDFCellBorderStyle::doubleLine;
  filled.borderWidth = 1.25;
  filled.borderColor = UDFARGBColor::uyapDefaultDark();
  filled.borderSpec = 0;
  // The second cell holds a table of its own, which takes the recursion through blocks, rows and
  // cells a level deeper.
  UDFTableRow header = row({filled, cell({tableBlock({row({cell({textBlock(QStringLiteral("iç"))})})})})});
  header.rowName = QStringLiteral("r1");
  header.rowType = QStringLiteral("headerRow");
  header.height = 20.0;
  header.border = QStringLiteral("borderCell");
  header.preservedElements = {{QStringLiteral("<rowNote/>"), 1}};
  // The column count of 0 also bypasses make and its clamping to 1, and the second row has no
  // cells, so an empty list is covered too.
  UDFTable table{.tableName = QStringLiteral("Sabit"),
                 .columnCount = 0,
                 .columnSpans = {100.0, 200.5},
                 .border = QStringLiteral("borderCell"),
                 .rows = {header, row({})}};
  table.preservedElements = {{QStringLiteral("<tableNote/>"), 2}};

  UDFDocument d;
  d.formatID = QStringLiteral("1.7");
  d.pageFormat = UDFPageFormat{QStringLiteral("iso-a5"), 1, 2, 3, 4, UDFPaperOrientation::landscape, 5, 6};
  d.backgroundImage = UDFBackgroundImage{QStringLiteral("arka.png"), QStringLiteral("Qk0="), 1, 2, 3, 4};
  // Appended after the styles the document starts with, which is why the round-trip test finds
  // this one with back().
  d.styles.push_back(UDFStyleDefinition{.name = QStringLiteral("özel"),
                                        .description = QStringLiteral("Özel"),
                                        .family = QStringLiteral("Arial"),
                                        .size = 14.0,
                                        .bold = true,
                                        .italic = true,
                                        .underline = true,
                                        .foreground = std::nullopt,
                                        .background = UDFARGBColor{9, 9, 9, 9},
                                        .fontAttributeKey = std::nullopt});
  d.elementsResolver = QStringLiteral("default");
  d.header = UDFHeader{{textBlock(QStringLiteral("Başlık"))}, QStringLiteral("2"), kept("id", "ust")};
  d.blocks = {UDFBlock::table(table), UDFBlock::pageBreak(), textBlock(QStringLiteral("son"))};
  // Reaches through the optional header, so it has to come after the header has been set.
  d.header->preservedElements = {{QStringLiteral("<headerNote/>"), 0}};
  // Elements are kept separately for four places in the file, and each place gets at least one
  // here, so a mix-up between the lists would be seen.
  d.preservedElements = {.inTemplate = {{QStringLiteral("<data><dosyaNo>1</dosyaNo></data>"), 3},
                                        {QStringLiteral("<webID id=\"x\" >\n</webID>"), 4}},
                         .inProperties = {{QStringLiteral("<tabLength length=\"7.58\"/>"), 1}},
                         .inElements = {{QStringLiteral("<x/>"), 2}},
                         .inStyles = {{QStringLiteral("<y/>"), 0}}};
  d.footer = UDFFooter{.blocks = {textBlock(QStringLiteral("alt"))},
                       .pageNumberSpec = QStringLiteral("{page}"),
                       .pageNumberFontFace = QStringLiteral("Arial"),
                       .pageNumberFontSize = 9.0,
                       .pageNumberFontBold = true,
                       .pageNumberFontItalic = true,
                       .pageNumberColor = UDFARGBColor{0, 0, 255, 255},
                       .pageNumberSeparator = QStringLiteral("/"),
                       .pageNumberForeStr = QString()};
  d.rawContentXML = QStringLiteral("<?xml version=\"1.0\"?><template/>");
  // The length of 13 is needed because the data starts with a zero byte: two bytes plus the eleven
  // of the tag. The byte FF cannot occur in UTF-8, so these bytes would not survive being stored
  // as text.
  d.rawContentXMLData = QByteArray("\x00\xFF<template/>", 13);
  d.wasRawXMLFallback = true;
  // The members after the data are the place flag, the stored size and the CRC. The true flag on
  // mimetype puts it ahead of content.xml in the listing, while the other two follow. CRCs above
  // 2^31 show that the value has to stay unsigned.
  d.carriedEntries = {{QStringLiteral("mimetype"), QByteArray("x"), true, 3, 0x8CDC1683},
                      {QStringLiteral("sign.sgn"), QByteArray("\x30\x82", 2), false, 4, 0xFFFFFFFF},
                      {QStringLiteral("documentproperties.xml"), QByteArray("yazar=Ali\ntarih=\n"), false, 9, 0x1}};
  // Gives the listing its content.xml entry, which is not among the carried entries.
  d.contentEntry = UDFArchiveEntrySummary::make(QStringLiteral("content.xml"), 10, 20, 0x1A2B);
  d.uncoveredText = QStringLiteral("Av. Deneme\n");
  return d;
}

// Takes a value to text and back and compares it with the original, then writes the value read and
// compares the JSON too. The second comparison catches a member whose written form changes
// although the model's equality does not see it, as with canonically equivalent text.
template <typename T> void expectRoundTrip(const T &value, const char *what) {
  const QByteArray text = UDFJson::encode(value);
  const auto back = UDFJson::decode<T>(text);
  // Leaves this helper and not the calling test, so the result is not dereferenced after an error
  // and the remaining values are still tried.
  ASSERT_TRUE(back.ok()) << what << ": " << back.error().describe().toStdString();
  EXPECT_TRUE(*back == value) << what << ": " << text.toStdString();
  // Writing the value read back gives the same members.
  EXPECT_EQ(UDFJson::write(*back), UDFJson::write(value)) << what;
}

// Tries the parts one by one as well as the whole document, since each type can be read and
// written by itself and a failure in a part is easier to place than one in the whole.
TEST(Json_roundTrip, everyRecordAndVariant) {
  const UDFDocument d = richDocument();
  // The indexes follow the layout of richDocument: block 0 is the table, block 1 the page break,
  // and the list paragraph is the first block of the first cell. These references point into d,
  // which must stay alive and unchanged.
  const UDFTable &table = *d.blocks[0].asTable();
  const UDFParagraph &listItem = *table.rows[0].cells[0].blocks[0].asParagraph();
  expectRoundTrip(d, "document");
  expectRoundTrip(UDFDocument{}, "default document");
  expectRoundTrip(d.pageFormat, "page format");
  expectRoundTrip(*d.backgroundImage, "background image");
  expectRoundTrip(d.styles.back(), "style");
  expectRoundTrip(*d.header, "header");
  expectRoundTrip(*d.footer, "footer");
  expectRoundTrip(table, "table");
  expectRoundTrip(table.rows[0], "row");
  expectRoundTrip(table.rows[0].cells[0], "cell");
  expectRoundTrip(listItem, "paragraph");
  for (const UDFInlineNode &node : listItem.inlines) {
    expectRoundTrip(node, "inline node");
  }
  expectRoundTrip(d.blocks[1], "page break");
  expectRoundTrip(UDFTabStop{72.5, 2, 1}, "tab stop");
  expectRoundTrip(UDFARGBColor{0, 128, 255, 7}, "colour");
  expectRoundTrip(d.archiveEntries()[0], "archive entry");
  expectRoundTrip(d.stats(), "stats");
}

// Enumerations are written as the raw value itself, with no object around it. Alignment and
// orientation become numbers, the others text; the paper size is the text "5" although it looks
// like a number.
TEST(Json_roundTrip, enumerationsAreBareRawValues) {
  EXPECT_EQ(UDFJson::write(UDFAlignment(UDFAlignment::justify)), QJsonValue(3));
  EXPECT_EQ(UDFJson::write(UDFPaperOrientation(UDFPaperOrientation::landscape)), QJsonValue(0));
  EXPECT_EQ(UDFJson::write(UDFPaperSize(UDFPaperSize::a3)), QJsonValue(QStringLiteral("5")));
  EXPECT_EQ(UDFJson::write(UDFNumberType(UDFNumberType::numberTre)), QJsonValue(QStringLiteral("NUMBER_TYPE_NUMBER_TRE")));
  EXPECT_EQ(UDFJson::write(UDFBulletType(UDFBulletType::arrow)), QJsonValue(QStringLiteral("BULLET_TYPE_ARROW")));
  EXPECT_EQ(UDFJson::write(UDFCellBorderStyle(UDFCellBorderStyle::none)), QJsonValue(QStringLiteral("borderStyle-none")));
  EXPECT_EQ(UDFJson::write(UDFCellVerticalAlign(UDFCellVerticalAlign::vcenter)), QJsonValue(QStringLiteral("vcenter")));
  EXPECT_EQ(UDFJson::write(UDFLineFeedPlacement(UDFLineFeedPlacement::inLastRun)), QJsonValue(QStringLiteral("inLastRun")));
  // Goes through allCases, so a paper size added later is covered without touching the test.
  for (const auto size : UDFPaperSize::allCases()) {
    const auto back = UDFJson::read<UDFPaperSize>(UDFJson::write(size));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, size);
  }
  for (const auto type : UDFNumberType::allCases()) {
    const auto back = UDFJson::read<UDFNumberType>(UDFJson::write(type));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, type);
  }
  // The JSON type has to match as well: the text "0" is not an alignment and the number 1 is not a
  // paper size.
  EXPECT_FALSE(UDFJson::read<UDFAlignment>(QJsonValue(QStringLiteral("0"))).ok());
  EXPECT_FALSE(UDFJson::read<UDFPaperSize>(QJsonValue(1)).ok());
}

// Fixes the shape other readers of the JSON depend on. A variant is an object with one member
// named after its case, optional values that are absent are left out, and bytes are Base64.
TEST(Json_write, formOfVariantsOptionalsAndBytes) {
  // A case without a payload still gets an empty object as its value, not null or true.
  EXPECT_EQ(UDFJson::write(UDFBlock::pageBreak()).toObject(), object(R"({"pageBreak":{}})"));
  EXPECT_EQ(UDFJson::write(UDFInlineNode::tab()).toObject(), object(R"({"tab":{}})"));
  // The members of a space stand directly in the case's object, whereas a text run is wrapped once
  // more under _0. Flags are written even when false, unlike the absent optional values.
  EXPECT_EQ(UDFJson::write(UDFInlineNode::space(UDFInlineSpace{.text = QStringLiteral("  ")})).toObject(),
            object(R"({"space":{"text":"  "}})"));
  EXPECT_EQ(UDFJson::write(run(QStringLiteral("a"))).toObject(),
            object(R"({"text":{"_0":{"text":"a","bold":false,"italic":false,"underline":false,
                       "strikethrough":false,"isSubscript":false,"isSuperscript":false}}})"));
  EXPECT_EQ(UDFJson::write(UDFArchiveEntrySummary::make(QStringLiteral("sign.sgn"), 5, 7, 255)).toObject(),
            object(R"({"name":"sign.sgn","compressedSize":5,"uncompressedSize":7,"crc32Hex":"000000FF"})"));
  UDFDocument d;
  d.carriedEntries = {{QStringLiteral("sign.sgn"), QByteArray("\x01\x02\x03", 3)}};
  const QJsonObject json = UDFJson::write(d).toObject();
  EXPECT_EQ(json.value(QStringLiteral("signatureData")), QJsonValue(QStringLiteral("AQID")));
  // No raw bytes were set, so the member is missing instead of being an empty string.
  EXPECT_FALSE(json.contains(QStringLiteral("rawContentXMLData")));
  EXPECT_FALSE(json.contains(QStringLiteral("header")));
  // The nine members of a document no file holds, and the entry the signature is carried in.
  EXPECT_EQ(json.keys().size(), 10);
}

// The properties, the signature and the listing are members of their own, each as the carried
// entries and the content.xml entry give it.
TEST(Json_write, theContainersFactsAsTheCarriedEntriesGiveThem) {
  const QJsonObject json = UDFJson::write(richDocument()).toObject();
  // The properties are read out of the carried documentproperties.xml, whose lines are name=value.
  // A name with nothing after the equals sign is kept with an empty value.
  EXPECT_EQ(json.value(QStringLiteral("documentProperties")).toObject(), object(R"({"yazar":"Ali","tarih":""})"));
  // Two bytes, 30 82, give three Base64 characters and one padding sign.
  EXPECT_EQ(json.value(QStringLiteral("signatureData")), QJsonValue(QStringLiteral("MII=")));
  // The uncompressed sizes of carried entries are the lengths of their data: 1, 2 and 17, the last
  // being the ten and seven bytes of the two property lines. The compressed sizes are the stored
  // ones. For content.xml both come from its own summary.
  EXPECT_EQ(json.value(QStringLiteral("archiveEntries")).toArray(), QJsonDocument::fromJson(R"([
      {"name":"mimetype","compressedSize":3,"uncompressedSize":1,"crc32Hex":"8CDC1683"},
      {"name":"content.xml","compressedSize":10,"uncompressedSize":20,"crc32Hex":"00001A2B"},
      {"name":"sign.sgn","compressedSize":4,"uncompressedSize":2,"crc32Hex":"FFFFFFFF"},
      {"name":"documentproperties.xml","compressedSize":9,"uncompressedSize":17,"crc32Hex":"00000001"}])")
                                                                        .array());
}

// Read back, the listing gives the content.xml entry and how each carried entry was stored; a
// listing that is not of the carried entries and one content.xml cannot be taken.
TEST(Json_read, takesTheListingOnlyWhereItListsTheCarriedEntries) {
  const QJsonObject rich = UDFJson::write(richDocument()).toObject();
  // Starts from the same good JSON for each case and alters the listing alone, so an error can be
  // traced to that change. The array taken out is a copy, so it has to be inserted again for the
  // change to count.
  const auto listingWith = [&](const std::function<void(QJsonArray &)> &change) {
    QJsonObject json = rich;
    QJsonArray listing = json.value(QStringLiteral("archiveEntries")).toArray();
    change(listing);
    json.insert(QStringLiteral("archiveEntries"), listing);
    return UDFJson::read<UDFDocument>(json);
  };
  // An object taken from a QJsonArray is a copy too, hence the replace at the end.
  const auto entryWith = [](QJsonArray &listing, int index, const char *key, const QJsonValue &value) {
    QJsonObject entry = listing.at(index).toObject();
    entry.insert(QLatin1String(key), value);
    listing.replace(index, entry);
  };
  // Positions follow the listing of richDocument: 0 is mimetype, 1 content.xml, 2 sign.sgn and 3
  // documentproperties.xml. The size case claims 2 bytes for mimetype, whose data has 1, so the
  // listing is held against the data and not just against the names.
  const struct {
    const char *what;
    std::function<void(QJsonArray &)> change;
  } refused[] = {
      {"an entry missing", [](QJsonArray &listing) { listing.removeLast(); }},
      {"an entry too many", [](QJsonArray &listing) { listing.append(listing.at(0)); }},
      {"another name", [&](QJsonArray &listing) { entryWith(listing, 2, "name", QStringLiteral("eski.sgn")); }},
      {"another size", [&](QJsonArray &listing) { entryWith(listing, 0, "uncompressedSize", 2); }},
      {"a CRC that is no number", [&](QJsonArray &listing) { entryWith(listing, 3, "crc32Hex", QStringLiteral("xyz")); }},
  };
  for (const auto &c : refused) {
    const auto read = listingWith(c.change);
    ASSERT_FALSE(read.ok()) << c.what;
    // The five refusals share one code and one path, which names the listing as a whole and not
    // the entry at fault.
    EXPECT_EQ(read.error().code, UDFJsonError::Code::dataCorrupted) << c.what;
    EXPECT_EQ(read.error().path, QStringLiteral("archiveEntries")) << c.what;
  }
  // An empty listing is accepted where an incomplete one is not. The entries' names and data are
  // still read, but there is no content.xml entry, the stored sizes are 0 and archiveEntries lists
  // nothing.
  const auto unlisted = listingWith([](QJsonArray &listing) { listing = QJsonArray(); });
  ASSERT_TRUE(unlisted.ok());
  EXPECT_FALSE(unlisted->contentEntry.has_value());
  EXPECT_TRUE(unlisted->archiveEntries().empty());
  EXPECT_EQ(unlisted->carriedEntries.at(1).data, QByteArray("\x30\x82", 2));
  EXPECT_EQ(unlisted->carriedEntries.at(1).storedSize, 0);
}

// Reading fills the fields as they stand in the JSON. A colSpan of 0 stays 0 although
// UDFTableCell::make would give 1, and an empty style list stays empty although UDFDocument::make
// would put in the built-in styles. Routing the reader through make would change documents on
// their way through JSON.
TEST(Json_read, keepsValuesTheInitializersWouldClamp) {
  const auto cellRead = UDFJson::read<UDFTableCell>(object(
      R"({"colSpan":0,"rowSpan":-3,"verticalAlign":"top","border":"borderCell","borderStyle":"borderStyle-solid",
          "borderWidth":0.75,"borderSpec":15,"blocks":[]})"));
  ASSERT_TRUE(cellRead.ok()) << cellRead.error().describe().toStdString();
  EXPECT_EQ(cellRead->colSpan, 0);
  EXPECT_EQ(cellRead->rowSpan, -3);

  UDFDocument noStyles;
  noStyles.styles.clear();
  const auto back = UDFJson::decode<UDFDocument>(UDFJson::encode(noStyles));
  ASSERT_TRUE(back.ok()) << back.error().describe().toStdString();
  EXPECT_TRUE(back->styles.empty());
}

// Members the reader does not know are ignored at three places: inside a page break, beside the
// variant's case and inside a text run. This lets JSON with additional members still be read.
TEST(Json_read, lenientWhereAllowed) {
  const struct {
    const char *what;
    const char *json;
    UDFBlock expected;
  } cases[] = {
      {"page break with members", R"({"pageBreak":{"x":1}})", UDFBlock::pageBreak()},
      {"paragraph and another member",
       R"({"paragraph":{"_0":{"alignment":0,"leftIndent":0,"rightIndent":0,"firstLineIndent":0,"lineSpacing":1,
           "spaceAbove":0,"spaceBelow":0,"tabSet":[],"numbered":false,"bulleted":false,"listLevel":0,
           "inlines":[{"text":{"_0":{"text":"a","family":null,"size":null,"bold":false,"italic":false,
           "underline":false,"strikethrough":false,"isSubscript":false,"isSuperscript":false,"foreground":null,
           "unknown":5}}}],"numberType":null}},"other":true})",
       textBlock(QStringLiteral("a"))},
  };
  for (const auto &c : cases) {
    const auto block = UDFJson::read<UDFBlock>(object(c.json));
    ASSERT_TRUE(block.ok()) << c.what << ": " << block.error().describe().toStdString();
    EXPECT_EQ(*block, c.expected) << c.what;
  }
  // A tab's payload has optional members alone, so an empty object is a complete tab.
  const auto tab = UDFJson::read<UDFInlineNode>(object(R"({"tab":{}})"));
  ASSERT_TRUE(tab.ok());
  EXPECT_EQ(*tab, UDFInlineNode::tab());
}

// Each row names the code, path and key expected of one faulty input. The path says where reading
// failed, with dots and zero-based indexes; the key is filled in when a member is missing, and the
// path then names the object lacking it.
TEST(Json_read, failures) {
  using Code = UDFJsonError::Code;
  const QString variantText = QStringLiteral("Invalid number of keys found, expected one.");
  // Lacks both listLevel and inlines, and the error names listLevel, so members are read in a
  // fixed order and the first problem ends the reading.
  const char *paragraphWithout = R"({"alignment":0,"leftIndent":0,"rightIndent":0,"firstLineIndent":0,"lineSpacing":1,
      "spaceAbove":0,"spaceBelow":0,"tabSet":[],"numbered":false,"bulleted":false})";
  // The placeholder takes a number or a quoted text, giving four faulty values for red. A value
  // out of range or with a fraction is corrupted data, while a text is a type mismatch.
  const char *colour = R"({"red":%1,"green":0,"blue":0,"alpha":255})";
  const struct {
    const char *what;
    std::function<UDFJsonError()> read;
    Code code;
    QString path;
    QString key;
  } cases[] = {
      {"block with two cases", [] { return UDFJson::read<UDFBlock>(object(R"({"paragraph":{},"table":{}})")).error(); },
       Code::typeMismatch, QString(), QString()},
      {"empty block object", [] { return UDFJson::read<UDFBlock>(QJsonObject()).error(); }, Code::typeMismatch, QString(),
       QString()},
      {"block that is a string", [] { return UDFJson::read<UDFBlock>(QJsonValue(QStringLiteral("x"))).error(); },
       Code::typeMismatch, QString(), QString()},
      {"case value not an object", [] { return UDFJson::read<UDFBlock>(object(R"({"pageBreak":1})")).error(); },
       Code::typeMismatch, QStringLiteral("pageBreak"), QString()},
      {"payload without _0", [] { return UDFJson::read<UDFBlock>(object(R"({"table":{}})")).error(); }, Code::keyNotFound,
       QStringLiteral("table"), QStringLiteral("_0")},
      {"space without text", [] { return UDFJson::read<UDFInlineNode>(object(R"({"space":{"size":3}})")).error(); },
       Code::keyNotFound, QStringLiteral("space"), QStringLiteral("text")},
      {"paragraph without listLevel and inlines", [=] { return UDFJson::read<UDFParagraph>(object(paragraphWithout)).error(); },
       Code::keyNotFound, QString(), QStringLiteral("listLevel")},
      {"alignment 7",
       [=] {
         QJsonObject p = object(paragraphWithout);
         // Replaces the valid alignment. The error is about alignment although listLevel is
         // missing as well, so alignment must be read first.
         p.insert(QStringLiteral("alignment"), 7);
         return UDFJson::read<UDFParagraph>(p).error();
       },
       Code::dataCorrupted, QStringLiteral("alignment"), QString()},
      {"number type in the wrong letter case",
       [=] {
         QJsonObject p = object(paragraphWithout);
         // JSON is held to the exact spelling, unlike UDFNumberType::fromRaw, which would accept
         // lower case.
         p.insert(QStringLiteral("numberType"), QStringLiteral("number_type_number_dot"));
         return UDFJson::read<UDFParagraph>(p).error();
       },
       Code::dataCorrupted, QStringLiteral("numberType"), QString()},
      {"red 256", [=] { return UDFJson::read<UDFARGBColor>(object(QString::fromLatin1(colour).arg(256).toUtf8())).error(); },
       Code::dataCorrupted, QStringLiteral("red"), QString()},
      {"red -1", [=] { return UDFJson::read<UDFARGBColor>(object(QString::fromLatin1(colour).arg(-1).toUtf8())).error(); },
       Code::dataCorrupted, QStringLiteral("red"), QString()},
      {"red 1.5", [=] { return UDFJson::read<UDFARGBColor>(object(QString::fromLatin1(colour).arg(1.5).toUtf8())).error(); },
       Code::dataCorrupted, QStringLiteral("red"), QString()},
      {"red as text",
       [=] { return UDFJson::read<UDFARGBColor>(object(QString::fromLatin1(colour).arg("\"1\"").toUtf8())).error(); },
       Code::typeMismatch, QStringLiteral("red"), QString()},
      {"required null", [] { return UDFJson::read<UDFTabStop>(object(R"({"position":null,"alignment":0,"leader":0})")).error(); },
       Code::valueNotFound, QStringLiteral("position"), QString()},
      {"whole number too large",
       [] { return UDFJson::read<UDFTabStop>(object(R"({"position":1,"alignment":1e300,"leader":0})")).error(); },
       Code::dataCorrupted, QStringLiteral("alignment"), QString()},
      {"nested failure names its path",
       [] {
         // The second block has two cases, which is noticed before its empty paragraph is read.
         // The error therefore points to blocks[1] and not to something inside the paragraph.
         return UDFJson::read<UDFHeader>(object(R"({"blocks":[{"pageBreak":{}},{"paragraph":{"_0":{}},"table":{}}]})")).error();
       },
       Code::typeMismatch, QStringLiteral("blocks[1]"), QString()},
      {"bytes that are not Base64",
       [] {
         // Begins with the JSON of a default document, so the signature is the single thing wrong
         // with it.
         QJsonObject d = UDFJson::write(UDFDocument{}).toObject();
         d.insert(QStringLiteral("signatureData"), QStringLiteral("@@@"));
         return UDFJson::read<UDFDocument>(d).error();
       },
       Code::dataCorrupted, QStringLiteral("signatureData"), QString()},
      {"property value not text",
       [] {
         QJsonObject d = UDFJson::write(UDFDocument{}).toObject();
         // The path continues into the object with a dot and the property's name, so the faulty
         // property can be found.
         d.insert(QStringLiteral("documentProperties"), object(R"({"a":1})"));
         return UDFJson::read<UDFDocument>(d).error();
       },
       Code::typeMismatch, QStringLiteral("documentProperties.a"), QString()},
      {"not JSON", [] { return UDFJson::decode<UDFDocument>("{").error(); }, Code::invalidJson, QString(), QString()},
  };
  // The reads are stored as functions and run here, one per row, so a failure is reported under
  // its own label.
  for (const auto &c : cases) {
    const UDFJsonError error = c.read();
    EXPECT_EQ(error.code, c.code) << c.what << ": " << error.describe().toStdString();
    EXPECT_EQ(error.path, c.path) << c.what;
    EXPECT_EQ(error.key, c.key) << c.what;
  }
  // No case at all and two cases give the same message, for blocks and inline nodes alike.
  EXPECT_EQ(UDFJson::read<UDFBlock>(QJsonObject()).error().detail, variantText);
  EXPECT_EQ(UDFJson::read<UDFInlineNode>(object(R"({"text":{},"tab":{}})")).error().detail, variantText);
}

// For an optional member, missing and null mean the same, and both read as absent. A required
// member is treated differently: null there is an error, as the failures test shows for a tab
// stop's position.
TEST(Json_read, optionalMembersMissingOrNullAreAbsent) {
  const char *bare = R"({"text":"a","bold":false,"italic":false,"underline":false,"strikethrough":false,
      "isSubscript":false,"isSuperscript":false})";
  const char *nulls = R"({"text":"a","family":null,"size":null,"bold":false,"italic":false,"underline":false,
      "strikethrough":false,"isSubscript":false,"isSuperscript":false,"foreground":null,"background":null,
      "resolver":null})";
  for (const char *json : {bare, nulls}) {
    const auto read = UDFJson::read<UDFTextRun>(object(json));
    ASSERT_TRUE(read.ok()) << json;
    EXPECT_EQ(*read, UDFTextRun{.text = QStringLiteral("a")});
    // Both inputs are written back in the short form, so nulls disappear after one pass through
    // the model.
    EXPECT_EQ(UDFJson::write(*read).toObject(), object(bare));
  }
}

}
