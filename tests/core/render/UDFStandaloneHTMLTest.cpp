// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFDocumentService.h"
#include "core/render/UDFHTMLRenderer.h"
#include "tests/core/render/RenderFixturesSupport.h"
#include "tests/support/Golden.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using namespace RenderFixtures;

// Checks the HTML rendered for whole documents in two ways. The golden tests hand the UTF-8 bytes
// of the blocks and of the full page to stored files, while the page tests change one part of an
// otherwise default document, render it through this helper and search the text for an exact
// fragment. Those fragments include indentation and line breaks, so a change in whitespace alone
// can fail them.
std::string page(const UDFDocument &document, const QString &title = QStringLiteral("Belge")) {
  return UDFHTMLRenderer::renderStandaloneHTML(document, title).toStdString();
}

bool pageContains(const std::string &haystack, const std::string &needle) { return haystack.find(needle) != std::string::npos; }

TEST(StandaloneHTML_golden, richDocument) {
  const UDFDocument document = richDocument();
  // The blocks have a golden file apart from the page's, so a difference in the page file alone
  // points to the markup around the blocks.
  Golden::check(QStringLiteral("render/rich-blocks.html"),
                UDFHTMLRenderer::renderBlocksHTML(document.blocks, document.defaultStyle(), true).toUtf8());
  Golden::check(QStringLiteral("render/rich-page.html"),
                UDFHTMLRenderer::renderStandaloneHTML(document, QStringLiteral("Dilekçe")).toUtf8());
}

TEST(StandaloneHTML_golden, realSampleWithTableAndImage) {
  VELK_NEEDS_SAMPLES();
  const auto document = UDFDocumentService::openData(TestPaths::readSample(QStringLiteral("authority-table-image.udf")));
  // Must stop the test here: the lines below reach into the opened document, which exists only
  // when opening succeeded.
  ASSERT_TRUE(document.ok()) << describeError(document.error()).toStdString();
  Golden::check(QStringLiteral("render/authority-table-image-blocks.html"),
                UDFHTMLRenderer::renderBlocksHTML(document->blocks, document->defaultStyle(), true).toUtf8());
}

TEST(StandaloneHTML_page, landscapeSwapsThePaper) {
  UDFDocument document;
  document.pageFormat.paperOrientation = UDFPaperOrientation::landscape;
  const std::string html = page(document);
  // Orientation shows up twice: as a word after the paper name, and as swapped sides of the
  // document box. Upright A4 is 595.28 by 841.89 points, so here the longer side becomes the
  // width.
  EXPECT_TRUE(pageContains(html, "    size: A4 landscape;\n"));
  EXPECT_TRUE(pageContains(html, ".udf-document {\n    width: 841.89pt;\n    min-height: 595.28pt;\n"));
}

TEST(StandaloneHTML_page, paperKeywords) {
  const struct {
    const char *code;
    const char *keyword;
  } cases[] = {{"1", "A4"}, {"2", "A5"}, {"3", "letter"}, {"4", "legal"}, {"5", "A3"}};
  for (const auto &c : cases) {
    UDFDocument document;
    document.pageFormat.mediaSizeName = QString::fromLatin1(c.code);
    // Leaves the orientation at its default, so code "3", for example, must give "size: letter
    // portrait;".
    EXPECT_TRUE(pageContains(page(document), std::string("    size: ") + c.keyword + " portrait;\n")) << c.code;
  }
}

TEST(StandaloneHTML_page, zonesAndEmptyBody) {
  UDFDocument document;
  const std::string html = page(document);
  EXPECT_TRUE(pageContains(html, "<div class=\"udf-document\">\n\n<div class=\"udf-body\"></div>\n\n</div>\n</body>\n</html>"));
  EXPECT_EQ(html.substr(html.size() - 7), "</html>");
  // A header that is present but has no content must add no zone. The needle ends in a quote and
  // bracket, so it matches the class attribute of an element and not a style rule of the same
  // name.
  document.header = UDFHeader{};
  EXPECT_FALSE(pageContains(page(document), "udf-header\">"));
}

TEST(StandaloneHTML_page, backgroundOnlyWithBase64Data) {
  UDFDocument document;
  document.backgroundImage = UDFBackgroundImage{};
  EXPECT_TRUE(pageContains(page(document), "    background-color: #ffffff;\n    \n}\n"));
  // The quote and bracket would end the url('...') value and the rest would become a style rule of
  // its own. The expected text is the same as with no data at all.
  document.backgroundImage->base64Data = QStringLiteral("/9j/4AAQ');} body{color:red");
  EXPECT_TRUE(pageContains(page(document), "    background-color: #ffffff;\n    \n}\n")) << "data that is not Base64 is left out";
  document.backgroundImage->base64Data = QStringLiteral("/9j/4AAQ");
  EXPECT_TRUE(pageContains(page(document),
                           "    background-color: #ffffff;\n    background-image: url('data:image/jpeg;base64,/9j/4AAQ');\n"
                           "background-repeat: no-repeat;\nbackground-position: center center;\nbackground-size: contain;\n}\n"));
}

TEST(StandaloneHTML_page, titleAndFamilyAreCleaned) {
  UDFDocument document;
  UDFStyleDefinition style = timesStyle();
  // The quote would end the font name's CSS string and the tag would close the style element.
  // Quote and angle brackets are dropped and the rest is kept, which gives Taho/stylema.
  style.family = QStringLiteral("Ta'ho</style>ma");
  document.styles = {style};
  // Naming the style here makes it the document's default, which is how its family reaches the
  // page's font rule.
  document.elementsResolver = style.name;
  const std::string html = page(document, QStringLiteral("a < b & c"));
  EXPECT_TRUE(pageContains(html, "<title>a &lt; b &amp; c</title>"));
  EXPECT_TRUE(pageContains(html, "    font-family: 'Taho/stylema', 'Times New Roman', Times, Georgia, serif;\n"));
  EXPECT_FALSE(pageContains(page(richDocument()), "contenteditable"));
}

}
