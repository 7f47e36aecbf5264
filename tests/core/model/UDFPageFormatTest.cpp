// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/model/UDFPageFormat.h"
#include "core/model/UDFInlineImage.h"

#include <gtest/gtest.h>

namespace {

// Paper names are followed from stored string to paper case to page geometry, and the type of
// embedded images is read from the start of their base64 text. Two lookups are held apart: the
// raw-value one accepts exact codes and otherwise yields nothing, while the media-name one
// tolerates variants and falls back to A4. A page format keeps the name as text, resolves it when
// asked for its size, swaps the sides for landscape and takes the margins off the width.
TEST(PaperSize_cases, codesNamesAndPortraitSizes) {
  const struct {
    UDFPaperSize::Case size;
    const char *code;
    const char *name;
    double width, height;
  } cases[] = {{UDFPaperSize::a4, "1", "A4 (210 × 297 mm)", 595.28, 841.89},
               {UDFPaperSize::a5, "2", "A5 (148 × 210 mm)", 419.53, 595.28},
               {UDFPaperSize::letter, "3", "Letter (216 × 279 mm)", 612.0, 792.0},
               {UDFPaperSize::legal, "4", "Legal (216 × 356 mm)", 612.0, 1008.0},
               {UDFPaperSize::a3, "5", "A3 (297 × 420 mm)", 841.89, 1190.55}};
  const auto all = UDFPaperSize::allCases();
  // This has to be an ASSERT, because the loop below runs to the length of the returned list and
  // indexes the local table with it; a longer list would read past the table.
  ASSERT_EQ(all.size(), std::size(cases));
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto &c = cases[i];
    EXPECT_EQ(all[i], c.size);
    EXPECT_EQ(all[i].rawValue().toStdString(), c.code);
    EXPECT_EQ(all[i].id().toStdString(), c.code);
    EXPECT_EQ(all[i].displayName().toStdString(), c.name);
    EXPECT_EQ(all[i].portraitSizePt(), (UDFPageDimensions{c.width, c.height})) << c.code;
    EXPECT_EQ(UDFPaperSize::fromRawValue(QString::fromLatin1(c.code)), c.size);
  }
  // The strict lookup neither trims nor accepts names: "1" is A4, but " 1", "1 " and "a4" give no
  // value.
  for (const char *other : {"a4", " 1", "1 ", "0", "6", ""}) {
    EXPECT_FALSE(UDFPaperSize::fromRawValue(QString::fromLatin1(other)).has_value()) << other;
  }
}

TEST(PaperSize_fromUYAPMediaSize, tolerantNames) {
  const struct {
    std::optional<QString> name;
    // Surrounding white space and letter case are ignored, and short names, ISO or NA names and
    // number codes are accepted. The whole name must match: "na-letter" is Letter, but
    // "letter-size" falls back to A4, as do an absent name and the unknown code "6".
    UDFPaperSize::Case expected;
  } cases[] = {{QStringLiteral(" ISO-A5\n"), UDFPaperSize::a5},
               {QStringLiteral("Na-Legal"), UDFPaperSize::legal},
               {QStringLiteral("a4 "), UDFPaperSize::a4},
               {std::nullopt, UDFPaperSize::a4},
               {QStringLiteral(""), UDFPaperSize::a4},
               {QStringLiteral("6"), UDFPaperSize::a4},
               {QStringLiteral("A4 kağıt"), UDFPaperSize::a4},
               {QStringLiteral("A3"), UDFPaperSize::a3},
               {QStringLiteral("5"), UDFPaperSize::a3},
               {QStringLiteral("na-letter"), UDFPaperSize::letter},
               {QStringLiteral("letter-size"), UDFPaperSize::a4},
               {QStringLiteral("\t3\t"), UDFPaperSize::letter},
               {QStringLiteral("iso-a3"), UDFPaperSize::a3},
               {QStringLiteral("B5"), UDFPaperSize::a4}};
  for (const auto &c : cases) {
    EXPECT_EQ(UDFPaperSize::fromUYAPMediaSize(c.name), c.expected) << c.name.value_or(QStringLiteral("<absent>")).toStdString();
  }
}

TEST(PaperOrientation_rawValue, exactlyZeroAndOne) {
  // Landscape is 0 and portrait is 1, and other integers give no value rather than a default.
  EXPECT_EQ(UDFPaperOrientation::fromRawValue(0), UDFPaperOrientation::landscape);
  EXPECT_EQ(UDFPaperOrientation::fromRawValue(1), UDFPaperOrientation::portrait);
  EXPECT_FALSE(UDFPaperOrientation::fromRawValue(2).has_value());
  EXPECT_FALSE(UDFPaperOrientation::fromRawValue(-1).has_value());
  const auto all = UDFPaperOrientation::allCases();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], UDFPaperOrientation::landscape);
  EXPECT_EQ(all[1].rawValue(), 1);
}

TEST(PageFormat_sizes, pageAndContentWidth) {
  const struct {
    const char *media;
    UDFPaperOrientation::Case orientation;
    double left, right;
    // Width and height are expected after orientation is applied, so A5 landscape is 595.28 wide.
    // The content width is the page width less both margins, but it does not fall below 120: A5
    // portrait with two margins of 200 would leave 19.53, and 120 is expected.
    double width, height, content;
  } cases[] = {{"2", UDFPaperOrientation::landscape, 0, 0, 595.28, 419.53, 595.28},
               {"1", UDFPaperOrientation::landscape, 0, 0, 841.89, 595.28, 841.89},
               {"B5", UDFPaperOrientation::portrait, 0, 0, 595.28, 841.89, 595.28},
               {"2", UDFPaperOrientation::portrait, 200, 200, 419.53, 595.28, 120.0},
               {"1", UDFPaperOrientation::portrait, 70, 70, 595.28, 841.89, 455.28},
               {"4", UDFPaperOrientation::portrait, 10, 2, 612.0, 1008.0, 600.0}};
  for (const auto &c : cases) {
    UDFPageFormat format;
    format.mediaSizeName = QString::fromLatin1(c.media);
    format.paperOrientation = c.orientation;
    format.leftMargin = c.left;
    format.rightMargin = c.right;
    EXPECT_EQ(format.pageWidthPt(), c.width) << c.media;
    EXPECT_EQ(format.pageHeightPt(), c.height) << c.media;
    // The content width comes from a subtraction, such as 595.28 - 70 - 70, so it is compared with
    // a tolerance for rounding.
    EXPECT_DOUBLE_EQ(format.contentWidthPt(), c.content) << c.media;
  }
}

TEST(PageFormat_paperSize, writingNormalisesTheName) {
  UDFPageFormat format;
  format.mediaSizeName = QStringLiteral("B5");
  // Reading an unknown name yields A4, while setting a size stores its code, here "4" for Legal.
  EXPECT_EQ(format.paperSize(), UDFPaperSize::a4);
  format.setPaperSize(UDFPaperSize::legal);
  EXPECT_EQ(format.mediaSizeName, QStringLiteral("4"));
  format.mediaSizeName = QStringLiteral("A5");
  EXPECT_EQ(format.paperSize(), UDFPaperSize::a5);
  // Reading the size must leave the stored name as it was: "A5" resolves to A5 but is not
  // rewritten to "2".
  EXPECT_EQ(format.mediaSizeName, QStringLiteral("A5"));
}

TEST(InlineImage_detectMimeType, signatures) {
  const struct {
    const char *base64;
    // Leading white space is skipped, and a few characters are enough, even an incomplete base64
    // group such as "Qk0". PNG is the answer for whatever is not recognised, including a data URL,
    // whose prefix is not stripped.
    const char *mime;
  } cases[] = {{"/9j/4AAQ", "image/jpeg"},
               {"   R0lGODlh", "image/gif"},
               {"Qk0", "image/bmp"},
               {"", "image/png"},
               {"iVBORw0KGgoAAAANSUhEUg", "image/png"},
               {"UklGRiQAAABXRUJQ", "image/webp"},
               {"\n\t/9j/", "image/jpeg"},
               {"data:image/jpeg;base64,/9j/", "image/png"},
               {"AAAA", "image/png"},
               {"Q", "image/png"}};
  for (const auto &c : cases) {
    EXPECT_EQ(UDFInlineImage::detectMimeType(QString::fromLatin1(c.base64)).toStdString(), c.mime) << c.base64;
  }
}

}
