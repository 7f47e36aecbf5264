// SPDX-License-Identifier: LicenseRef-Proprietary
// Snapshots that name blocks of the page's load instead of stating them: each name is found in
// the document of that very load or the snapshot fails asking for a full one; it never yields
// another block.
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "tests/core/render/RenderFixturesSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace RenderFixtures;

UDFDocument loadedDocument() {
  UDFDocument document;
  document.header = UDFHeader{{paragraphBlock(textParagraph(u"üst bilgi"))}};
  document.blocks = {paragraphBlock(textParagraph(u"birinci")), UDFBlock::pageBreak(), paragraphBlock(textParagraph(u"üçüncü"))};
  UDFFooter footer;
  footer.blocks = {paragraphBlock(textParagraph(u"alt bilgi"))};
  document.footer = footer;
  return document;
}

UDFEditorLoadedPage loadedPage(const UDFDocument &document, const QString &stamp = QStringLiteral("yukleme-1")) {
  return UDFEditorLoadedPage{stamp, std::make_shared<const UDFDocument>(document)};
}

const QString typedParagraph = QStringLiteral(R"({"kind":"paragraph","paragraph":{"inlines":[{"kind":"text","text":"yeni"}]}})");

// A snapshot whose body names loaded blocks 2 and 0 around one typed paragraph, with the
// header and footer named too.
QString referencingSnapshot(const QString &stamp) {
  return QStringLiteral(R"({"loadStamp":"%1","headerBlocks":[{"kind":"loaded","index":0}],)"
                        R"("bodyBlocks":[{"kind":"loaded","index":2},%2,{"kind":"loaded","index":0}],)"
                        R"("footerBlocks":[{"kind":"loaded","index":0}]})")
      .arg(stamp, typedParagraph);
}

TEST(EditorLoadedBlocks, namedBlocksAreCopiedFromTheirLoad) {
  const UDFDocument loaded = loadedDocument();
  // The document the snapshot goes into has moved on (an earlier save); the names still mean
  // the load's blocks.
  UDFDocument current = loaded;
  current.blocks = {paragraphBlock(textParagraph(u"başka"))};
  const UDFEditorLoadedPage page = loadedPage(loaded);
  const auto applied = UDFEditorBridgeCodec::apply(referencingSnapshot(page.stamp), current, &page);
  ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
  ASSERT_EQ(applied->blocks.size(), 3u);
  EXPECT_EQ(applied->blocks[0], loaded.blocks[2]);
  EXPECT_EQ(applied->blocks[1].plainText(), QStringLiteral("yeni"));
  EXPECT_EQ(applied->blocks[2], loaded.blocks[0]);
  EXPECT_EQ(applied->header, loaded.header);
  EXPECT_EQ(applied->footer->blocks, loaded.footer->blocks);
  EXPECT_EQ(applied->rawContentXML, UDFXMLSerializer::serialize(*applied));
}

// A run of names: the page names untouched neighbours by the first index and a count.
TEST(EditorLoadedBlocks, aRunOfNamesCopiesEachBlockOfTheRun) {
  const UDFDocument loaded = loadedDocument();
  const UDFEditorLoadedPage page = loadedPage(loaded);
  const auto applied = UDFEditorBridgeCodec::apply(
      QStringLiteral(R"({"loadStamp":"yukleme-1","bodyBlocks":[{"kind":"loaded","index":1,"count":2},%1,)"
                     R"({"kind":"loaded","index":0,"count":3}]})")
          .arg(typedParagraph),
      loaded, &page);
  ASSERT_TRUE(applied.ok()) << applied.error().description.toStdString();
  ASSERT_EQ(applied->blocks.size(), 6u);
  EXPECT_EQ(applied->blocks[0], loaded.blocks[1]);
  EXPECT_EQ(applied->blocks[1], loaded.blocks[2]);
  EXPECT_EQ(applied->blocks[2].plainText(), QStringLiteral("yeni"));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(applied->blocks[3 + i], loaded.blocks[i]) << i;
  }
}

// The same content stated in full gives the same document.
TEST(EditorLoadedBlocks, namingABlockEqualsStatingIt) {
  UDFDocument loaded;
  loaded.blocks = {paragraphBlock(textParagraph(u"birinci")), paragraphBlock(textParagraph(u"ikinci"))};
  const UDFDocument settled = *UDFEditorBridgeCodec::apply(
      QStringLiteral(R"({"bodyBlocks":[)"
                     R"({"kind":"paragraph","paragraph":{"inlines":[{"kind":"text","text":"birinci"}]}},)"
                     R"({"kind":"paragraph","paragraph":{"inlines":[{"kind":"text","text":"ikinci"}]}}]})"),
      loaded);
  const UDFEditorLoadedPage page = loadedPage(settled);
  const auto named = UDFEditorBridgeCodec::apply(
      QStringLiteral(R"({"loadStamp":"yukleme-1","bodyBlocks":[{"kind":"loaded","index":0},{"kind":"loaded","index":1}]})"),
      settled, &page);
  ASSERT_TRUE(named.ok());
  EXPECT_TRUE(*named == settled);
}

TEST(EditorLoadedBlocks, unresolvableNamesAskForAFullSnapshot) {
  const UDFDocument loaded = loadedDocument();
  UDFDocument withoutHeader = loaded;
  withoutHeader.header.reset();
  const UDFEditorLoadedPage page = loadedPage(loaded);
  const UDFEditorLoadedPage headerless = loadedPage(withoutHeader);
  const UDFEditorLoadedPage unstamped = loadedPage(loaded, QString());
  const UDFEditorLoadedPage empty{QStringLiteral("yukleme-1"), nullptr};
  const QString body = QStringLiteral(R"({"loadStamp":"yukleme-1","bodyBlocks":[%1]})");
  const QString inCell = QStringLiteral(
      R"({"kind":"table","table":{"rows":[{"cells":[{"blocks":[{"kind":"loaded","index":0}]}]}]}})");
  const struct {
    const char *name;
    QString json;
    const UDFEditorLoadedPage *loaded;
  } cases[] = {
      {"index past the end", body.arg(QStringLiteral(R"({"kind":"loaded","index":3})")), &page},
      {"negative index", body.arg(QStringLiteral(R"({"kind":"loaded","index":-1})")), &page},
      {"a run past the end", body.arg(QStringLiteral(R"({"kind":"loaded","index":1,"count":3})")), &page},
      {"a run of a huge count", body.arg(QStringLiteral(R"({"kind":"loaded","index":2,"count":9223372036854775807})")), &page},
      {"another load's stamp", referencingSnapshot(QStringLiteral("yukleme-2")), &page},
      {"no stamp in the snapshot", QStringLiteral(R"({"bodyBlocks":[{"kind":"loaded","index":0}]})"), &page},
      {"no loaded page", referencingSnapshot(QStringLiteral("yukleme-1")), nullptr},
      {"a load without a stamp", referencingSnapshot(QString()), &unstamped},
      {"a load without its document", referencingSnapshot(QStringLiteral("yukleme-1")), &empty},
      {"a zone the load did not have", referencingSnapshot(QStringLiteral("yukleme-1")), &headerless},
      {"a name inside a table cell", body.arg(inCell), &page},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const auto applied = UDFEditorBridgeCodec::apply(c.json, loaded, c.loaded);
    ASSERT_FALSE(applied.ok());
    EXPECT_TRUE(applied.error().needsFullSnapshot) << applied.error().description.toStdString();
  }
  // A name without its index, or a run of no blocks, is a broken snapshot, not one to look up.
  for (const QString &broken :
       {QStringLiteral(R"({"kind":"loaded"})"), QStringLiteral(R"({"kind":"loaded","index":0,"count":0})"),
        QStringLiteral(R"({"kind":"loaded","index":0,"count":1.5})")}) {
    SCOPED_TRACE(broken.toStdString());
    const auto applied = UDFEditorBridgeCodec::apply(body.arg(broken), loaded, &page);
    ASSERT_FALSE(applied.ok());
    EXPECT_FALSE(applied.error().needsFullSnapshot);
  }
  // Without a loaded page at all, the plain entry point refuses names the same way.
  const auto plain = UDFEditorBridgeCodec::apply(referencingSnapshot(QStringLiteral("yukleme-1")), loaded);
  ASSERT_FALSE(plain.ok());
  EXPECT_TRUE(plain.error().needsFullSnapshot);
}

// A snapshot that names nothing applies as it always did, whatever loaded page comes with it,
// and a broken one is an ordinary decode failure.
TEST(EditorLoadedBlocks, snapshotsWithoutNamesApplyAsBefore) {
  const UDFDocument loaded = loadedDocument();
  const UDFEditorLoadedPage page = loadedPage(loaded);
  const QString full = QStringLiteral(R"({"loadStamp":"yukleme-9","bodyBlocks":[%1]})").arg(typedParagraph);
  const auto withPage = UDFEditorBridgeCodec::apply(full, loaded, &page);
  const auto without = UDFEditorBridgeCodec::apply(full, loaded);
  ASSERT_TRUE(withPage.ok());
  ASSERT_TRUE(without.ok());
  EXPECT_TRUE(*withPage == *without);
  const auto broken = UDFEditorBridgeCodec::apply(QStringLiteral(R"({"bodyBlocks":[{"kind":1}]})"), loaded, &page);
  ASSERT_FALSE(broken.ok());
  EXPECT_FALSE(broken.error().needsFullSnapshot);
}

}

namespace {

// Every run of a long snapshot passes through here; the first name of the list, unquoted.
TEST(EditorBridgeCodec_fontFamily, firstNameOfTheList) {
  const struct {
    std::optional<QString> given;
    std::optional<QString> expected;
  } cases[] = {
      {std::nullopt, std::nullopt},
      {QString(), std::nullopt},
      {QStringLiteral("Times New Roman"), QStringLiteral("Times New Roman")},
      {QStringLiteral("'Times New Roman', serif"), QStringLiteral("Times New Roman")},
      {QStringLiteral(",\"Liberation Serif\", serif"), QStringLiteral("Liberation Serif")},
      {QStringLiteral(",,Arial,,"), QStringLiteral("Arial")},
      {QStringLiteral(" \" ' "), std::nullopt},
      {QStringLiteral(", ,Arial"), std::nullopt},
      {QStringLiteral(",,,"), QStringLiteral(",,,")},
      {QStringLiteral("\tArial\n"), QStringLiteral("\tArial\n")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.given.value_or(QStringLiteral("<none>")).toStdString());
    EXPECT_EQ(UDFEditorBridgeCodec::cleanFontFamily(c.given), c.expected);
  }
}

}
