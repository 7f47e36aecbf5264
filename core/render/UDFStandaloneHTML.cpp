// SPDX-License-Identifier: LicenseRef-Proprietary
// The standalone page: a print stylesheet sized to the document's paper and margins around
// the header, body and footer block HTML.
#include "core/render/UDFHTMLRenderer.h"

#include "base/UDFNumberFormat.h"
#include "core/model/UDFDocument.h"

namespace UDFHTMLRenderer {
namespace {

using UDFNumberFormat::fixed2;

// Writes the whole page into one string, in the order it is read: head and stylesheet, then
// header, body and footer. The three block renderings come first, because their lengths set how
// much room the string reserves. The margins are worked out once and used twice, as the page
// margins of the print rule and as the padding of the on-screen sheet, which the print rules set
// back to zero so that they don't add up on paper. The small helpers return finished fragments, or
// an empty string when there is nothing to show, so the caller appends them without checking.
QString paperKeyword(UDFPaperSize paper) {
  switch (paper) {
  case UDFPaperSize::a4:
    return QStringLiteral("A4");
  case UDFPaperSize::a5:
    return QStringLiteral("A5");
  case UDFPaperSize::letter:
    return QStringLiteral("letter");
  case UDFPaperSize::legal:
    return QStringLiteral("legal");
  case UDFPaperSize::a3:
    return QStringLiteral("A3");
  }
  // Reached only for a value that none of the cases names; the paper is then A4.
  return QStringLiteral("A4");
}

// Top, right, bottom, left is the order in which CSS reads four values for both `margin` and
// `padding`, so the same text serves both.
QString marginsText(const UDFPageFormat &format) {
  return fixed2(format.topMargin) + QLatin1String("pt ") + fixed2(format.rightMargin) + QLatin1String("pt ") +
         fixed2(format.bottomMargin) + QLatin1String("pt ") + fixed2(format.leftMargin) + QLatin1String("pt");
}

// The background declarations, or "" when the document has no usable background image.
QString backgroundText(const UDFDocument &document) {
  if (!document.backgroundImage) {
    return {};
  }
  // The data lands unescaped between the quotes of a CSS url(), so only the result of
  // sanitizedBase64 is used, not the raw field. No result and an empty one both mean no
  // background.
  const std::optional<QString> data = sanitizedBase64(document.backgroundImage->base64Data);
  if (!data || data->isEmpty()) {
    return {};
  }
  // The type is detected from the data that is written out, not taken from a stored type. The last
  // declaration carries its own semicolon, since the caller adds only a line break and the closing
  // brace.
  return QLatin1String("background-image: url('data:") + UDFInlineImage::detectMimeType(*data) + QLatin1String(";base64,") +
         *data +
         QLatin1String("');\nbackground-repeat: no-repeat;\nbackground-position: center center;\n"
                       "background-size: contain;");
}

// Both arguments go in as they are, so `html` must already be markup. Empty content gives no div
// at all; an empty one would still take up the margin and padding of its class.
QString zone(const char *cssClass, const QString &html) {
  if (html.isEmpty()) {
    return {};
  }
  return QLatin1String("<div class=\"") + QLatin1String(cssClass) + QLatin1String("\">") + html + QLatin1String("</div>");
}

} // namespace

QString renderStandaloneHTML(const UDFDocument &document, const QString &title) {
  const UDFPageFormat &format = document.pageFormat;
  // This style is the base handed to all three block renderings and also sets the page's CSS font
  // below, so the two must stay the same one.
  const UDFStyleDefinition style = document.defaultStyle();
  const QString margins = marginsText(format);
  const QString orientation = format.paperOrientation == UDFPaperOrientation::landscape ? QStringLiteral("landscape")
                                                                                        : QStringLiteral("portrait");

  const QString headerHTML = document.header ? renderBlocksHTML(document.header->blocks, style, false) : QString();
  const QString bodyHTML = renderBlocksHTML(document.blocks, style, false);
  const QString footerHTML = document.footer ? renderBlocksHTML(document.footer->blocks, style, false) : QString();

  QString page;
  // The 4096 is an allowance for the stylesheet and fixed markup. It is no limit: a large
  // background image simply makes the string grow.
  page.reserve(bodyHTML.size() + headerHTML.size() + footerHTML.size() + 4096);
  page += QLatin1String("<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"UTF-8\">\n"
                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n<title>");
  // The title is plain text, so it is escaped here; the block HTML further down is already markup
  // and must not be.
  page += title.toHtmlEscaped();
  page += QLatin1String("</title>\n<style>\n");

  // A landscape letter page gives `size: letter landscape;`.
  page += QLatin1String("@page {\n    size: ") + paperKeyword(format.paperSize()) + QLatin1Char(' ') + orientation +
          QLatin1String(";\n    margin: ") + margins + QLatin1String(";\n}\n");
  page += QLatin1String("* { box-sizing: border-box; }\n");
  page += QLatin1String("html, body {\n    margin: 0;\n    padding: 0;\n    background: #ffffff;\n"
                        "    color: #000000;\n    font-family: '") +
          cleanedFontFamily(style.family) + QLatin1String("', 'Times New Roman', Times, Georgia, serif;\n    font-size: ") +
          fixed2(style.size) + QLatin1String("pt;\n    -webkit-font-smoothing: antialiased;\n}\n");
  // With `border-box` set above, the width includes the padding: a sheet 500pt wide with side
  // margins of 50pt leaves 400pt for text.
  page += QLatin1String(".udf-document {\n    width: ") + fixed2(format.pageWidthPt()) + QLatin1String("pt;\n    min-height: ") +
          fixed2(format.pageHeightPt()) + QLatin1String("pt;\n    margin: 0 auto;\n    padding: ") + margins +
          QLatin1String(";\n    background-color: #ffffff;\n    ") + backgroundText(document) + QLatin1String("\n}\n");
  // The sheet's print values win only because they follow the equally specific rule above. The
  // page break's screen rule comes later in the stylesheet, so its border, height and margin need
  // `!important` here to be overridden.
  page += QLatin1String("@media print {\n"
                        "    .udf-document {\n        width: auto;\n        min-height: auto;\n"
                        "        margin: 0;\n        padding: 0;\n    }\n"
                        "    .udf-page-break {\n        border: none !important;\n        height: 0 !important;\n"
                        "        margin: 0 !important;\n        page-break-after: always;\n"
                        "        break-after: page;\n    }\n"
                        "    .udf-page-break::after { display: none !important; }\n"
                        "}\n");
  page += blockRules();
  page += QLatin1String(".udf-header {\n    margin-bottom: 12pt;\n    padding-bottom: 6pt;\n}\n"
                        ".udf-footer {\n    margin-top: 16pt;\n    padding-top: 6pt;\n}\n"
                        "span.udf-tab {\n    display: inline-block;\n    width: 36pt;\n}\n"
                        ".udf-list-marker {\n    user-select: none;\n}\n"
                        // Marked without taking room, so that a field's text stands where it prints.
                        "span.udf-field {\n    background: rgba(92, 196, 255, 0.14);\n"
                        "    box-shadow: inset 0 -1px 0 rgba(29, 78, 216, 0.55);\n    border-radius: 2pt;\n}\n"
                        ".udf-page-break {\n    border-top: 1.5px dashed #94a3b8;\n    margin: 18pt 0;\n"
                        "    position: relative;\n    height: 1px;\n}\n");
  page += QLatin1String("</style>\n</head>\n<body>\n<div class=\"udf-document\">\n");
  page += zone("udf-header", headerHTML);
  // Unlike the header and footer, the body's div is written even when it is empty.
  page += QLatin1String("\n<div class=\"udf-body\">") + bodyHTML + QLatin1String("</div>\n");
  page += zone("udf-footer", footerHTML);
  page += QLatin1String("\n</div>\n</body>\n</html>");
  return page;
}

}
