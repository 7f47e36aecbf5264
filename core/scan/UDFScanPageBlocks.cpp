// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/scan/UDFScanPageBlocks.h"

#include "core/scan/UDFScanImageOps.h"
#include "core/scan/UDFScanImportConstants.h"

namespace UDFScanPageBlocks {

namespace {

// Builds the blocks and the surrounding document for a scan. Both modes start from the same
// paragraph layout, to which a page adds either one picture or one text run per line. The finished
// blocks are moved into a document with fixed page settings, and nothing is kept between calls.
const QString kTimes = QStringLiteral("Times New Roman");
constexpr double kFontSize = 12.0;

// The layout every paragraph of a scan shares.
UDFParagraph pageParagraph(UDFAlignment alignment) {
  UDFParagraph paragraph;
  paragraph.alignment = alignment;
  paragraph.lineSpacing = 1.15;
  paragraph.spaceAbove = 0.0;
  paragraph.spaceBelow = 4.0;
  return paragraph;
}

// Sets the font on the paragraph itself as well, which matters for the notice below, whose run
// names neither family nor size.
UDFParagraph textParagraph(UDFTextRun run) {
  UDFParagraph paragraph = pageParagraph(UDFAlignment::left);
  paragraph.family = kTimes;
  paragraph.size = kFontSize;
  paragraph.inlines.push_back(UDFInlineNode::text(std::move(run)));
  return paragraph;
}

}

UDFBlock embeddedPage(const QImage &page, int pageNumber) {
  using namespace UDFScanImportConstants;
  const QImage scaled = UDFScanImageOps::downscaleIfHuge(page, maxEmbeddedLongEdge);
  // Measured on the scaled image, though only the proportions count: 1061 by 1500 pixels gives 465
  // points wide and about 657 high.
  const QSizeF size = UDFScanImageOps::embeddedPictureSize(scaled.size());
  UDFInlineImage picture;
  picture.base64Data = QString::fromLatin1(UDFScanImageOps::encodeJPEG(scaled, jpegQuality).toBase64());
  // Must match the encoder used for the data in the line above.
  picture.mimeType = QStringLiteral("image/jpeg");
  picture.width = size.width();
  picture.height = size.height();
  picture.altText = QStringLiteral("Sayfa ") + QString::number(pageNumber);
  UDFParagraph paragraph = pageParagraph(UDFAlignment::center);
  paragraph.inlines.push_back(UDFInlineNode::image(std::move(picture)));
  return UDFBlock::paragraph(std::move(paragraph));
}

std::vector<UDFBlock> recognisedPage(const QStringList &lines, int pageNumber) {
  std::vector<UDFBlock> blocks;
  for (const QString &line : lines) {
    UDFTextRun run;
    run.text = line;
    run.family = kTimes;
    run.size = kFontSize;
    run.foreground = UDFARGBColor::black();
    blocks.push_back(UDFBlock::paragraph(textParagraph(std::move(run))));
  }
  // The recognizer leaves out empty lines, so a blank page arrives as an empty list. The notice
  // keeps such a page visible between its page breaks and tells the reader which one it was.
  if (blocks.empty()) {
    UDFTextRun notice;
    notice.text = QStringLiteral("[Sayfa ") + QString::number(pageNumber) + QStringLiteral(" \u2014 metin algılanmadı]");
    notice.italic = true;
    blocks.push_back(UDFBlock::paragraph(textParagraph(std::move(notice))));
  }
  return blocks;
}

// Takes `body` by value so that the importer can move a long scan's blocks, pictures included,
// through to the document.
UDFDocument scanDocument(std::vector<UDFBlock> body) {
  UDFPageFormat format;
  format.mediaSizeName = QStringLiteral("1");
  // The margins are in points: 56.69 is 20 mm at the sides, and 42.52 is 15 mm at the top and
  // bottom.
  format.leftMargin = 56.69;
  format.rightMargin = 56.69;
  format.topMargin = 42.52;
  format.bottomMargin = 42.52;
  format.paperOrientation = UDFPaperOrientation::portrait;
  format.headerFOffset = 20.0;
  format.footerFOffset = 20.0;
  return UDFDocument::make(QStringLiteral("1.8"), format, std::nullopt, UDFStyleDefinition::defaultStyles(),
                           QStringLiteral("hvl-default"), std::nullopt, std::move(body), std::nullopt);
}

}
