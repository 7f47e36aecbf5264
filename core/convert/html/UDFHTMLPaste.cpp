// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/convert/html/UDFHTMLPaste.h"

#include "core/convert/html/UDFHTMLPictures.h"
#include "core/convert/html/UDFHTMLReader.h"
#include "core/model/UDFPageFormat.h"
#include "core/model/UDFStyleDefinition.h"
#include "core/render/UDFHTMLRenderer.h"

namespace UDFHTMLPaste {
namespace {

// The paragraph that pasted blocks start from. Missing or non-positive font and line values get
// defaults and negative spacing becomes zero. Family and size are always set, which render()
// depends on.
UDFParagraph paragraphOf(const UDFHTMLPasteContext &context) {
  UDFParagraph p;
  p.family = context.family.isEmpty() ? QStringLiteral("Times New Roman") : context.family;
  p.size = context.size > 0 ? context.size : 12.0;
  p.lineSpacing = context.lineSpacing > 0 ? context.lineSpacing : 1.0;
  p.spaceAbove = std::max(0.0, context.spaceAbove);
  p.spaceBelow = std::max(0.0, context.spaceBelow);
  return p;
}

// Pictures without markup (a screenshot, a picture copied alone) as one line of them.
UDFHTMLReading picturesAlone(const std::vector<QByteArray> &pictures, const UDFParagraph &base) {
  UDFHTMLReading reading;
  UDFParagraph p = base;
  for (const QByteArray &bytes : pictures) {
    const std::optional<QString> type = UDFHTMLPictures::pictureType(bytes);
    // The type is judged from the bytes. A picture of no known type is counted and reported, and
    // the rest are still pasted.
    if (!type) {
      ++reading.picturesLeftOut;
      UDFImportWarning::add(reading.warnings, UDFImportWarning::Kind::imageDropped);
      continue;
    }
    UDFInlineImage image;
    image.base64Data = QString::fromLatin1(bytes.toBase64());
    image.mimeType = *type;
    p.inlines.push_back(UDFInlineNode::image(std::move(image)));
  }
  // When no picture is usable there is no block at all, rather than an empty paragraph.
  if (!p.inlines.empty()) {
    reading.blocks.push_back(UDFBlock::paragraph(std::move(p)));
  }
  return reading;
}

}

UDFHTMLReading read(const QString &html, const std::vector<QByteArray> &pictures, const UDFHTMLPasteContext &context) {
  UDFHTMLReadOptions options;
  options.paragraph = paragraphOf(context);
  // An empty family or a size that is not positive leaves the option unset, as if the caret had
  // stated none.
  if (context.textFamily && !context.textFamily->isEmpty()) {
    options.textFamily = context.textFamily;
  }
  if (context.textSize && *context.textSize > 0) {
    options.textSize = context.textSize;
  }
  // Without a positive width from the page, the content width of a default page format is used.
  options.textWidth = context.textWidth > 0 ? context.textWidth : UDFPageFormat{}.contentWidthPt();
  options.firstListId = context.firstListId;
  options.clipboard = true;
  options.clipboardPictures = pictures;
  // Markup of nothing but white space counts as none, so that the pictures are still pasted.
  return html.trimmed().isEmpty() ? picturesAlone(pictures, options.paragraph) : UDFHTMLReader::read(html, options);
}

// Reads the clipboard with read() and writes the blocks as markup, passing on the count of
// pictures left out and the warnings.
UDFHTMLPasted render(const QString &html, const std::vector<QByteArray> &pictures, const UDFHTMLPasteContext &context) {
  UDFHTMLReading reading = read(html, pictures, context);
  // Made again from the same context, because read() returns the blocks but not the paragraph they
  // started from.
  const UDFParagraph base = paragraphOf(context);
  UDFStyleDefinition style;
  style.family = *base.family;
  style.size = *base.size;
  return UDFHTMLPasted{UDFHTMLRenderer::renderBlocksHTML(reading.blocks, style, true), reading.picturesLeftOut,
                       std::move(reading.warnings)};
}
}
