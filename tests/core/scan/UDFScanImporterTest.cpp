// SPDX-License-Identifier: LicenseRef-Proprietary
#include "ScanFixturesSupport.h"

#include "core/format/UDFXMLSerializer.h"
#include "core/scan/UDFScanImporter.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

namespace {

using ProgressCalls = QList<std::pair<int, int>>;

// Hands the test a plain document instead of a result. A helper that returns a value cannot use
// the ASSERT macros, so a failed import is recorded as a non-fatal failure and an empty document
// comes back. The test then runs on, which is why the callers go on to assert the number or shape
// of the blocks.
UDFDocument importOrFail(const QString &path, UDFScanImportMode mode, ProgressCalls *calls = nullptr) {
  UDFScanImporter::Progress progress;
  // Without a list to fill, the importer is given a default-constructed callback.
  if (calls)
    progress = [calls](int done, int total) { calls->append({done, total}); };
  auto result = UDFScanImporter::importScan(path, mode, progress);
  if (!result.ok()) {
    ADD_FAILURE() << path.toStdString() << ": " << result.error().describe().toStdString();
    return {};
  }
  return std::move(result).value();
}

// Looks a block up without ending the test: a bad index or a block of another kind records a
// failure and yields an empty paragraph. The returned reference points into the document, so the
// document has to outlive it.
const UDFParagraph &paragraphAt(const UDFDocument &document, size_t index) {
  // Static, because the function returns a reference to it.
  static const UDFParagraph none;
  if (index >= document.blocks.size() || !document.blocks[index].asParagraph()) {
    ADD_FAILURE() << "block " << index << " is no paragraph";
    return none;
  }
  return *document.blocks[index].asParagraph();
}

// Null when the paragraph holds no inline or more than one, so callers assert on the pointer
// before reading the run. The pointer belongs to the paragraph.
const UDFTextRun *onlyRun(const UDFParagraph &paragraph) {
  if (paragraph.inlines.size() != 1)
    return nullptr;
  return paragraph.inlines[0].asText();
}

const UDFInlineImage *onlyImage(const UDFParagraph &paragraph) {
  if (paragraph.inlines.size() != 1)
    return nullptr;
  return paragraph.inlines[0].asImage();
}

// The block kinds of the body as one letter each: p paragraph, b page break, t table.
std::string shape(const UDFDocument &document) {
  std::string out;
  // Page breaks are tested first, and whatever is neither a break nor a paragraph counts as t.
  // Three pages with a break between neighbours read pbpbp.
  for (const UDFBlock &block : document.blocks)
    out += block.isPageBreak() ? 'b' : block.asParagraph() ? 'p' : 't';
  return out;
}

// Shared by recognised lines and by the notice for a page without text: both kinds of paragraph
// must have the same layout and differ only in their runs.
void expectTextParagraphLayout(const UDFParagraph &paragraph) {
  EXPECT_EQ(paragraph.alignment, UDFAlignment::left);
  EXPECT_EQ(paragraph.leftIndent, 0.0);
  EXPECT_EQ(paragraph.rightIndent, 0.0);
  EXPECT_EQ(paragraph.firstLineIndent, 0.0);
  EXPECT_DOUBLE_EQ(paragraph.lineSpacing, 1.15);
  EXPECT_EQ(paragraph.spaceAbove, 0.0);
  EXPECT_EQ(paragraph.spaceBelow, 4.0);
  EXPECT_TRUE(paragraph.tabSet.empty());
  EXPECT_FALSE(paragraph.numbered);
  EXPECT_FALSE(paragraph.bulleted);
  EXPECT_FALSE(paragraph.listId.has_value());
  EXPECT_EQ(paragraph.listLevel, 0);
  EXPECT_FALSE(paragraph.resolver.has_value());
  // The font is also expected on the paragraph itself, not just on its run; an unset family or
  // size fails these comparisons.
  EXPECT_EQ(paragraph.family, QStringLiteral("Times New Roman"));
  EXPECT_EQ(paragraph.size, 12.0);
}

// The width and height stored with a picture are layout sizes, so the pixel size has to be read
// from the decoded data. For example, a page of 1190 x 1684 pixels limited to a long edge of 1500
// gets 1190 * 1500 / 1684 = 1059.98, so 1060 pixels of width.
QImage decodedPicture(const UDFInlineImage &image) {
  return QImage::fromData(QByteArray::fromBase64(image.base64Data.toLatin1()), "JPEG");
}

}

TEST(ScanImport_modes, haveStableNamesInOrder) {
  struct Case {
    UDFScanImportMode mode;
    const char *raw;
  };
  const Case cases[] = {{UDFScanImportMode::ocrEditableText, "ocrEditableText"},
                        {UDFScanImportMode::embeddedScannedPages, "embeddedScannedPages"}};
  // Fatal, because the loop indexes both lists with the same counter.
  ASSERT_EQ(UDFScanImportModes::allCases.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(UDFScanImportModes::allCases[i], cases[i].mode);
    EXPECT_EQ(UDFScanImportModes::rawValue(cases[i].mode), QLatin1String(cases[i].raw));
    EXPECT_EQ(UDFScanImportModes::id(cases[i].mode), QLatin1String(cases[i].raw));
    // Reading a raw name must lead back to the mode that produced it.
    EXPECT_EQ(UDFScanImportModes::fromRawValue(QLatin1String(cases[i].raw)), cases[i].mode);
  }
  // Differs from a valid name only in the case of its first letters, so the lookup has to be
  // case-sensitive and report an unknown name as no value.
  EXPECT_FALSE(UDFScanImportModes::fromRawValue(QStringLiteral("OCREditableText")).has_value());
}

// Runs the same drawn lines through both kinds of source, an image file and a PDF, and expects the
// same paragraphs and formatting from each.
TEST(ScanImport_text, recognisesTurkishTextFromAnImageAndAPdf) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("dilekce.png"));
  const QString pdf = dir.filePath(QStringLiteral("dilekce.pdf"));
  ASSERT_TRUE(ScanFixtures::textPage(ScanFixtures::turkishLines()).save(png));
  ASSERT_TRUE(ScanFixtures::writeTextPdf(pdf, {ScanFixtures::turkishLines()}));
  const QStringList words = {
      QStringLiteral("İSTANBUL"),   QStringLiteral("Davacı"),    QStringLiteral("dilekçesini"), QStringLiteral("süresinde"),
      QStringLiteral("Şahitlerin"), QStringLiteral("ağırlıklı"), QStringLiteral("görüşüldü"),   QStringLiteral("Öğrenci"),
      QStringLiteral("Çağla"),      QStringLiteral("Ümit"),      QStringLiteral("court"),
  };
  // The trace names the path in every failure below, since both sources share the same checks.
  for (const QString &path : {png, pdf}) {
    SCOPED_TRACE(path.toStdString());
    const UDFDocument document = importOrFail(path, UDFScanImportMode::ocrEditableText);
    const QString text = document.plainText();
    for (const QString &word : words)
      EXPECT_TRUE(ScanFixtures::containsWord(text, word)) << word.toStdString() << " not in:\n" << text.toStdString();
    // Each drawn line is its own paragraph, in reading order.
    ASSERT_EQ(document.blocks.size(), size_t(ScanFixtures::turkishLines().size())) << shape(document);
    // The first and fifth paragraphs pin the order: lines that were swapped or merged would put
    // other words at these places. The fifth is English, so recognition must cope with both
    // languages in one page.
    EXPECT_TRUE(paragraphAt(document, 0).plainText().startsWith(QStringLiteral("İSTANBUL")));
    EXPECT_TRUE(paragraphAt(document, 4).plainText().startsWith(QStringLiteral("The")));
    for (size_t i = 0; i < document.blocks.size(); ++i) {
      const UDFParagraph &paragraph = paragraphAt(document, i);
      expectTextParagraphLayout(paragraph);
      const UDFTextRun *run = onlyRun(paragraph);
      // Stops here on a null pointer, which the checks below would read through.
      ASSERT_NE(run, nullptr);
      EXPECT_EQ(run->family, QStringLiteral("Times New Roman"));
      EXPECT_EQ(run->size, 12.0);
      EXPECT_FALSE(run->bold || run->italic || run->underline || run->strikethrough || run->isSubscript || run->isSuperscript);
      // The extra parentheses keep the macro from splitting the braced colour at its commas.
      EXPECT_EQ(run->foreground, (UDFARGBColor{0, 0, 0, 255}));
      EXPECT_FALSE(run->background.has_value());
      EXPECT_FALSE(run->resolver.has_value());
    }
  }
}

// A page without text must still take up its place. Frames one and three are blank and frame two
// holds a word, so the notice is checked both before and after real text.
TEST(ScanImport_text, aBlankPageSaysNoTextWasFoundAndTheBreakStillFollows) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("scan.tif"));
  ASSERT_TRUE(ScanFixtures::writeFile(
      path, ScanFixtures::multiFrameTiff(
                {ScanFixtures::blankPage(), ScanFixtures::textPage({QStringLiteral("Tutanak")}), ScanFixtures::blankPage()})));
  const UDFDocument document = importOrFail(path, UDFScanImportMode::ocrEditableText);
  // Must hold before blocks are picked by number: with one paragraph per page and a break between
  // pages, page n sits at block 2 * (n - 1), so page 3 is block 4.
  ASSERT_EQ(shape(document), "pbpbp");
  const struct {
    size_t block;
    QString text;
  } notices[] = {{0, QStringLiteral("[Sayfa 1 \u2014 metin algılanmadı]")},
                 {4, QStringLiteral("[Sayfa 3 \u2014 metin algılanmadı]")}};
  for (const auto &notice : notices) {
    const UDFParagraph &paragraph = paragraphAt(document, notice.block);
    expectTextParagraphLayout(paragraph);
    const UDFTextRun *run = onlyRun(paragraph);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->text, notice.text);
    EXPECT_TRUE(run->italic);
    // Unlike a recognised run, the notice sets no font or colour of its own; the family and size
    // come with the paragraph checked above.
    EXPECT_FALSE(run->family.has_value() || run->size.has_value() || run->foreground.has_value() || run->background.has_value());
  }
  EXPECT_EQ(paragraphAt(document, 2).plainText(), QStringLiteral("Tutanak"));
}

TEST(ScanImport_embedded, everyTiffFrameIsOnePictureBetweenPageBreaks) {
  QTemporaryDir dir;
  // The upper-case extension shows that the import does not depend on the case of the name.
  const QString path = dir.filePath(QStringLiteral("scan.TIF"));
  // One frame limited by the layout width, one by the layout height, and one that also exceeds the
  // pixel limit.
  const QList<QSize> sizes = {{1000, 1414}, {600, 1200}, {3000, 6000}};
  QList<QImage> frames;
  for (QSize size : sizes)
    frames.append(ScanFixtures::whiteFrame(size));
  ASSERT_TRUE(ScanFixtures::writeFile(path, ScanFixtures::multiFrameTiff(frames)));
  ProgressCalls calls;
  const UDFDocument document = importOrFail(path, UDFScanImportMode::embeddedScannedPages, &calls);
  ASSERT_EQ(shape(document), "pbpbp");
  EXPECT_EQ(calls, (ProgressCalls{{1, 3}, {2, 3}, {3, 3}}));
  // The layout size keeps the proportions within 465 by 700. A 1000 x 1414 frame becomes 465 wide
  // and 465 * 1.414 = 657.51 high. At 465 wide a 600 x 1200 frame would be 930 high, so the height
  // of 700 decides and the width is 350. The third frame has the same proportions and so the same
  // layout size, though its pixels shrink from 3000 x 6000 to 750 x 1500. The smaller frames are
  // not enlarged.
  const struct {
    QSize jpegPixels; // after scaling down to the longest-edge limit
    double width;
    double height;
  } expected[] = {{{1000, 1414}, 465.0, 657.51}, {{600, 1200}, 350.0, 700.0}, {{750, 1500}, 350.0, 700.0}};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    // Page breaks occupy the odd blocks, so pages 0, 1 and 2 are blocks 0, 2 and 4.
    const UDFParagraph &paragraph = paragraphAt(document, size_t(page) * 2);
    EXPECT_EQ(paragraph.alignment, UDFAlignment::center);
    EXPECT_DOUBLE_EQ(paragraph.lineSpacing, 1.15);
    EXPECT_EQ(paragraph.spaceAbove, 0.0);
    EXPECT_EQ(paragraph.spaceBelow, 4.0);
    // A picture paragraph carries no font, in contrast to the text paragraphs.
    EXPECT_FALSE(paragraph.resolver || paragraph.family || paragraph.size);
    const UDFInlineImage *image = onlyImage(paragraph);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mimeType, QStringLiteral("image/jpeg"));
    EXPECT_EQ(image->altText, QStringLiteral("Sayfa ") + QString::number(page + 1));
    // The Base64 text must be one unbroken string, without line wrapping.
    EXPECT_FALSE(image->base64Data.contains(QLatin1Char('\n')));
    EXPECT_EQ(decodedPicture(*image).size(), expected[page].jpegPixels);
    // Both sizes are optional and are dereferenced next.
    ASSERT_TRUE(image->width && image->height);
    // The sizes come from a scaling, so a tiny rounding difference is allowed.
    EXPECT_NEAR(*image->width, expected[page].width, 1e-9);
    EXPECT_NEAR(*image->height, expected[page].height, 1e-9);
  }
}

TEST(ScanImport_embedded, aPageBeyondThePixelCapIsLeftOutAndTheNumbersCloseUp) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("scan.pdf"));
  // Pages are rendered at twice their size in points, so the middle one would need 28800 x 28800
  // pixels, about 829 million, while its neighbours need 1190 x 1684.
  ASSERT_TRUE(ScanFixtures::writeTextPdf(path, {{QStringLiteral("bir")}, {QStringLiteral("iki")}, {QStringLiteral("üç")}},
                                         {QSizeF(595, 842), QSizeF(14400, 14400), QSizeF(595, 842)}));
  // The page left out gets no progress call of its own: three pages in the file lead to two calls.
  ProgressCalls calls;
  const UDFDocument document = importOrFail(path, UDFScanImportMode::embeddedScannedPages, &calls);
  // The break goes along with the dropped page, so two breaks never stand next to each other.
  ASSERT_EQ(shape(document), "pbp");
  EXPECT_EQ(onlyImage(paragraphAt(document, 0))->altText, QStringLiteral("Sayfa 1"));
  // This is the third page of the PDF; numbering counts the pages kept, not their place in the
  // source.
  EXPECT_EQ(onlyImage(paragraphAt(document, 2))->altText, QStringLiteral("Sayfa 2"));
  // The total shrinks once the oversized page proves unreadable.
  EXPECT_EQ(calls, (ProgressCalls{{1, 3}, {2, 2}}));
  // The A4 page rendered at 1190 x 1684 pixels is scaled to the 1500-pixel long edge.
  EXPECT_EQ(decodedPicture(*onlyImage(paragraphAt(document, 0))).size(), QSize(1060, 1500));
}

// Checks everything around the pages: format, margins, styles and the fields that describe where a
// document came from. Picture mode is used, so no text recognition is involved.
TEST(ScanImport_document, isAFreshA4DocumentWithTheDefaultStyles) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.png"));
  ASSERT_TRUE(ScanFixtures::whiteFrame(QSize(200, 300)).save(path));
  const UDFDocument document = importOrFail(path, UDFScanImportMode::embeddedScannedPages);
  EXPECT_EQ(document.formatID, QStringLiteral("1.8"));
  const UDFPageFormat &format = document.pageFormat;
  EXPECT_EQ(format.mediaSizeName, QStringLiteral("1"));
  EXPECT_EQ(format.leftMargin, 56.69);
  EXPECT_EQ(format.rightMargin, 56.69);
  EXPECT_EQ(format.topMargin, 42.52);
  EXPECT_EQ(format.bottomMargin, 42.52);
  EXPECT_EQ(format.paperOrientation, UDFPaperOrientation::portrait);
  EXPECT_EQ(format.headerFOffset, 20.0);
  EXPECT_EQ(format.footerFOffset, 20.0);
  EXPECT_FALSE(document.backgroundImage.has_value());
  EXPECT_EQ(document.styles, UDFStyleDefinition::defaultStyles());
  EXPECT_EQ(document.elementsResolver, QStringLiteral("hvl-default"));
  EXPECT_FALSE(document.header.has_value());
  EXPECT_FALSE(document.footer.has_value());
  // A single page has no page break before or after it.
  EXPECT_EQ(shape(document), "p");
  EXPECT_TRUE(document.documentProperties.isEmpty());
  // content.xml is written for exactly this document; no stored bytes pretend it was read.
  EXPECT_EQ(document.rawContentXML, UDFXMLSerializer::serialize(document));
  EXPECT_FALSE(document.rawContentXMLData.has_value());
  EXPECT_FALSE(document.signatureData.has_value());
  EXPECT_TRUE(document.archiveEntries.empty());
  EXPECT_FALSE(document.wasRawXMLFallback);
}

TEST(ScanImport_document, contentXmlIsWellFormedAndHoldsThePicture) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.png"));
  ASSERT_TRUE(ScanFixtures::textPage({QStringLiteral("Ek")}).save(path));
  const UDFDocument document = importOrFail(path, UDFScanImportMode::embeddedScannedPages);
  // Fatal, because the optional XML is dereferenced below.
  ASSERT_TRUE(document.rawContentXML.has_value());
  const UDFInlineImage *picture = onlyImage(paragraphAt(document, 0));
  ASSERT_NE(picture, nullptr);
  // The picture is embedded in the XML itself, character for character as the model holds it.
  EXPECT_TRUE(document.rawContentXML->contains(picture->base64Data));
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
  ASSERT_TRUE(archive.ok());
  const QString xmlPath = dir.filePath(QStringLiteral("content.xml"));
  const QString udfPath = dir.filePath(QStringLiteral("scan.udf"));
  ASSERT_TRUE(ScanFixtures::writeFile(xmlPath, document.rawContentXML->toUtf8()));
  ASSERT_TRUE(ScanFixtures::writeFile(udfPath, *archive));
  // Independent tools judge the output: xmllint parses the XML and prints only errors, and unzip
  // tests the integrity of the archive's entries without extracting them to disk.
  const struct {
    const char *tool;
    QStringList arguments;
  } checks[] = {{"xmllint", {QStringLiteral("--noout"), xmlPath}}, {"unzip", {QStringLiteral("-t"), udfPath}}};
  for (const auto &check : checks) {
    const QString tool = QStandardPaths::findExecutable(QLatin1String(check.tool));
    // A missing tool counts as a failure rather than a skip, and the loop goes on so that the
    // other tool still runs.
    if (tool.isEmpty()) {
      ADD_FAILURE() << check.tool << " not installed";
      continue;
    }
    QProcess process;
    process.start(tool, check.arguments);
    // Also false when the process could not be started; the limit is 60 seconds.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << check.tool << ": " << process.readAllStandardError().toStdString();
  }
}

TEST(ScanImport_errors, describeThemselvesInTurkish) {
  QTemporaryDir dir;
  struct Case {
    QString name;
    QByteArray bytes; // nothing written when null
    QString description;
  };
  // Files that cannot be read and files that cannot be decoded have different opening words. The
  // name "." stands for the temporary directory itself. The TIFF bytes contain a NUL, so their
  // length of 11 is given explicitly; without it the array would end after the first three bytes.
  const Case cases[] = {
      {QStringLiteral("missing.pdf"), QByteArray(), QStringLiteral("Dosya okunamadı: Böyle bir dosya ya da klasör yok")},
      // Named as a PDF, but a picture's header by its bytes with no picture after it.
      {QStringLiteral("fake.Pdf"), QByteArray("GIF89a"),
       QStringLiteral("Belge dışa aktarılamadı: Taranmış dosya içerisinde görüntü sayfası bulunamadı.")},
      // A PDF by its bytes, whatever its name says, that holds nothing a reader can open.
      {QStringLiteral("kirik.png"), QByteArray("%PDF-1.4\n%%EOF\n"),
       QStringLiteral("Belge dışa aktarılamadı: PDF dosyası okunamadı.")},
      {QStringLiteral("missing.tiff"), QByteArray(), QStringLiteral("Dosya okunamadı: Böyle bir dosya ya da klasör yok")},
      {QStringLiteral("."), QByteArray(), QStringLiteral("Dosya okunamadı: Bir klasör")},
      {QStringLiteral("notes.txt"), QByteArray("metin"),
       QStringLiteral("Belge dışa aktarılamadı: Görsel / TIFF kaynağı açılamadı.")},
      {QStringLiteral("broken.tif"), QByteArray("II*\0garbage", 11),
       QStringLiteral("Belge dışa aktarılamadı: Taranmış dosya içerisinde görüntü sayfası "
                      "bulunamadı.")},
  };
  for (const Case &c : cases) {
    const QString path = dir.filePath(c.name);
    // Null means that no file is created, which is not the same as creating an empty one.
    if (!c.bytes.isNull()) {
      ASSERT_TRUE(ScanFixtures::writeFile(path, c.bytes));
    }
    // The message must not depend on the mode, as the source itself is at fault.
    for (UDFScanImportMode mode : UDFScanImportModes::allCases) {
      const auto result = UDFScanImporter::importScan(path, mode);
      ASSERT_FALSE(result.ok()) << c.name.toStdString();
      EXPECT_EQ(result.error().describe(), c.description) << c.name.toStdString();
    }
  }
}

// Points the recogniser at a directory without language data. The text import has to fail, while
// the picture import of the same page succeeds because it needs no recogniser.
TEST(ScanImport_errors, aRecognizerThatCannotStartFailsTheTextImportOnly) {
  QTemporaryDir dir;
  QTemporaryDir noModels;
  const QString path = dir.filePath(QStringLiteral("page.png"));
  ASSERT_TRUE(ScanFixtures::blankPage().save(path));
  const QByteArray saved = qgetenv("TESSDATA_PREFIX");
  // The saved value alone cannot tell an unset variable from an empty one, and the two are
  // restored differently.
  const bool hadPrefix = qEnvironmentVariableIsSet("TESSDATA_PREFIX");
  qputenv("TESSDATA_PREFIX", noModels.path().toLocal8Bit());
  const auto text = UDFScanImporter::importScan(path, UDFScanImportMode::ocrEditableText);
  const auto pictures = UDFScanImporter::importScan(path, UDFScanImportMode::embeddedScannedPages);
  // Restored before the first assertion, because a fatal failure returns at once and would leave
  // the changed variable to later tests in this process.
  if (hadPrefix)
    qputenv("TESSDATA_PREFIX", saved);
  else
    qunsetenv("TESSDATA_PREFIX");
  ASSERT_FALSE(text.ok());
  EXPECT_EQ(text.error().code, UDFScanImportErrc::recognitionFailed);
  EXPECT_FALSE(text.error().describe().isEmpty());
  EXPECT_TRUE(pictures.ok());
}
