// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFPrintPage.h"

#include "base/UDFNumberFormat.h"
#include "core/model/UDFDocument.h"
#include "core/render/UDFHTMLRenderer.h"
#include "core/render/UDFLineEndSpacesScript.h"
#include "core/render/UDFTabLayoutScript.h"

#include <QJsonDocument>
#include <algorithm>

namespace UDFPrintPage {
namespace {

using UDFNumberFormat::fixed2;

QString pt(double value) { return fixed2(value) + QLatin1String("pt"); }

QString backgroundDeclarations(const UDFDocument &document) {
  if (!document.backgroundImage) {
    return {};
  }
  const std::optional<QString> data = UDFHTMLRenderer::sanitizedBase64(document.backgroundImage->base64Data);
  if (!data || data->isEmpty()) {
    return {};
  }
  return QLatin1String("    background-image: url('data:") + UDFInlineImage::detectMimeType(*data) + QLatin1String(";base64,") +
         *data +
         QLatin1String("');\n    background-repeat: no-repeat;\n    background-position: center center;\n"
                       "    background-size: contain;\n");
}

// The sheet is a little shorter than the paper: the engine rounds the page to whole pixels, and a
// sheet taller than that would spill onto a page of its own.
constexpr double kSheetSlackPt = 2.0;

QString stylesheet(const UDFDocument &document, const Frame &frame) {
  const UDFStyleDefinition style = document.defaultStyle();
  QString css;
  // The page's size is the print layout's: the engine prints the sheet on a page a little larger
  // than the paper (UDFPDFPageLayout::engineSheetLayout), and a size stated here would replace it.
  css += QLatin1String("@page {\n    margin: 0;\n}\n");
  css += QLatin1String("* { box-sizing: border-box; }\n");
  css += QLatin1String("html, body {\n    margin: 0;\n    padding: 0;\n    background: #ffffff;\n"
                       "    color: #000000;\n    font-family: '") +
         UDFHTMLRenderer::cleanedFontFamily(style.family) +
         QLatin1String("', 'Times New Roman', Times, Georgia, serif;\n    font-size: ") + pt(style.size) +
         QLatin1String(";\n    -webkit-font-smoothing: antialiased;\n}\n");
  css += QLatin1String(".udf-sheet {\n    position: relative;\n    overflow: hidden;\n    width: ") + pt(frame.pageWidth) +
         QLatin1String(";\n    height: ") + pt(frame.pageHeight - kSheetSlackPt) +
         QLatin1String(";\n    break-after: page;\n    page-break-after: always;\n") + backgroundDeclarations(document) +
         QLatin1String("}\n");
  css += QLatin1String(".udf-sheet:last-child {\n    break-after: auto;\n    page-break-after: auto;\n}\n");
  // The engine lays a page out on screen as it loads, again for paper as it prints, and once more
  // on screen afterwards: a sheet that the page script has nothing to measure in stays out of the
  // screen's layout, which took a third of a long print.
  css += QLatin1String("@media screen {\n    .udf-paper-only {\n        display: none;\n    }\n}\n");
  css += QLatin1String(".udf-zone {\n    position: absolute;\n    left: 0;\n}\n");
  css += QLatin1String(".udf-window {\n    overflow: hidden;\n}\n"
                       ".udf-flow {\n    display: flow-root;\n    position: relative;\n}\n"
                       ".udf-page-break {\n    height: 0;\n    margin: 0;\n    border: none;\n}\n"
                       "p.udf-page-number {\n    margin: 0;\n    white-space: pre;\n}\n");
  // A text column is the sheet's width with the margins as padding, as the editor page writes its
  // sheet: the engine rounds each length to its layout unit (1/64 px) on its own, and a text width
  // given as their difference came out a unit narrower than the editor page's, so that a line that
  // filled the measure there wrapped in print.
  css += QLatin1String(".udf-column {\n    width: ") + pt(frame.pageWidth) + QLatin1String(";\n    padding-left: ") +
         pt(frame.textLeft) + QLatin1String(";\n    padding-right: ") + pt(frame.textRight) + QLatin1String(";\n}\n");
  css += UDFHTMLRenderer::blockRules();
  return css;
}

QString pageHead(const UDFDocument &document, const Frame &frame) {
  return QLatin1String("<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"UTF-8\">\n<style>\n") +
         stylesheet(document, frame) + QLatin1String("</style>\n</head>\n<body>\n");
}

QString pageTail() { return QLatin1String("<script>") + pageScript() + QLatin1String("</script>\n</body>\n</html>"); }

// The editor's page-number codes end in "SP31", "SP32" and "SP33" for left, centre and right.
QString placement(const QString &code) {
  if (code.contains(QLatin1String("SP31"))) {
    return QStringLiteral("left");
  }
  return code.contains(QLatin1String("SP33")) ? QStringLiteral("right") : QStringLiteral("center");
}

// The page-number line in the footer's page-number font; "" when the footer asks for none.
QString pageNumberLine(const UDFDocument &document, int page, int pageCount) {
  if (!document.footer) {
    return {};
  }
  const UDFFooter &footer = *document.footer;
  const QString text = pageNumberText(footer, page, pageCount);
  if (text.isEmpty()) {
    return {};
  }
  QString css = QLatin1String("text-align:") + placement(*footer.pageNumberSpec);
  if (footer.pageNumberFontFace && !footer.pageNumberFontFace->isEmpty()) {
    css += QLatin1String(";font-family:'") + UDFHTMLRenderer::cleanedFontFamily(*footer.pageNumberFontFace) +
           QLatin1String("', 'Times New Roman', serif");
  }
  if (footer.pageNumberFontSize && *footer.pageNumberFontSize > 0.0) {
    css += QLatin1String(";font-size:") + pt(*footer.pageNumberFontSize);
  }
  if (footer.pageNumberFontBold) {
    css += QLatin1String(";font-weight:700");
  }
  if (footer.pageNumberFontItalic) {
    css += QLatin1String(";font-style:italic");
  }
  if (footer.pageNumberColor) {
    css += QLatin1String(";color:") + footer.pageNumberColor->cssValue();
  }
  return QLatin1String("<p class=\"udf-page-number\" style=\"") + css + QLatin1String("\">") + text.toHtmlEscaped() +
         QLatin1String("</p>");
}

QString flow(const char *id, const QString &html) {
  return QLatin1String("<div class=\"udf-flow\" id=\"") + QLatin1String(id) + QLatin1String("\">") + html +
         QLatin1String("</div>");
}

} // namespace

Content contentOf(const UDFDocument &document) {
  const UDFStyleDefinition style = document.defaultStyle();
  Content content;
  content.bodyBlocks = UDFHTMLRenderer::renderPrintBlocks(document.blocks, style);
  if (document.header) {
    content.header = UDFHTMLRenderer::renderPrintBlocks(document.header->blocks, style).join(QString());
  }
  if (document.footer) {
    content.footer = UDFHTMLRenderer::renderPrintBlocks(document.footer->blocks, style).join(QString());
  }
  return content;
}

QString pageScript() {
  const QByteArray rules = QJsonDocument(UDFTabLayoutScript::rules()).toJson(QJsonDocument::Compact);
  return UDFTabLayoutScript::function() + UDFLineEndSpacesScript::function() +
         QLatin1String("udfLayoutTabs(document.querySelectorAll('p.udf-p'), ") + QString::fromUtf8(rules) +
         QLatin1String(");\n"
                       "udfGatherLineEndSpaces(document.querySelectorAll('p.udf-p[") +
         QLatin1String(UDFLineEndSpacesScript::kRunOnAttribute) + QLatin1String("]'));\n");
}

QString measuringPage(const UDFDocument &document, const Content &content, int firstBlock, int endBlock, const Frame &frame,
                      int sampleCount) {
  const auto first = std::clamp<qsizetype>(firstBlock, 0, content.bodyBlocks.size());
  const auto end = std::clamp<qsizetype>(endBlock, first, content.bodyBlocks.size());
  QString body;
  qsizetype length = 0;
  for (qsizetype i = first; i < end; ++i) {
    length += content.bodyBlocks[i].size();
  }
  body.reserve(length);
  for (qsizetype i = first; i < end; ++i) {
    body += content.bodyBlocks[i];
  }
  QString page = pageHead(document, frame);
  const QLatin1String open("<div class=\"udf-column\">");
  page += open + flow("udf-body", body) + QLatin1String("</div>\n");
  page += open + flow("udf-header", content.header) + QLatin1String("</div>\n");
  page += open + flow("udf-footer", content.footer + pageNumberLine(document, sampleCount, sampleCount)) +
          QLatin1String("</div>\n");
  return page + pageTail();
}

QString measureScript() {
  return QStringLiteral(
      "(function () {\n"
      "  function r(v) { return Math.round(v * 64); }\n"
      "  var body = document.getElementById('udf-body');\n"
      "  var base = body.getBoundingClientRect().top;\n"
      "  var out = { blocks: [], breaks: [], lines: [] };\n"
      "  for (var el = body.firstElementChild; el; el = el.nextElementSibling) {\n"
      "    var b = el.getBoundingClientRect();\n"
      "    out.blocks.push([r(b.top - base), r(b.bottom - base), r(parseFloat(getComputedStyle(el).marginTop) || 0),\n"
      "                     el.matches('p.udf-p') ? 1 : 0]);\n"
      "    if (el.classList.contains('udf-page-break')) out.breaks.push(r(b.top - base));\n"
      "  }\n"
      "  var range = document.createRange(), ps = body.querySelectorAll('p.udf-p');\n"
      "  for (var i = 0; i < ps.length; ++i) {\n"
      "    range.selectNodeContents(ps[i]);\n"
      "    var rs = range.getClientRects();\n"
      "    for (var j = 0; j < rs.length; ++j)\n"
      "      if (rs[j].height > 0) out.lines.push([r(rs[j].top - base), r(rs[j].bottom - base)]);\n"
      "  }\n"
      "  var boxes = body.querySelectorAll('img, tr');\n"
      "  for (var i = 0; i < boxes.length; ++i) {\n"
      "    var b = boxes[i].getBoundingClientRect();\n"
      "    out.lines.push([r(b.top - base), r(b.bottom - base), boxes[i].tagName === 'TR' ? 1 : 0]);\n"
      "  }\n"
      "  out.body = r(body.getBoundingClientRect().height);\n"
      "  out.header = r(document.getElementById('udf-header').getBoundingClientRect().height);\n"
      "  out.footer = r(document.getElementById('udf-footer').getBoundingClientRect().height);\n"
      "  return JSON.stringify(out);\n"
      "})()");
}

QString splitScript(const QString &cutsJson) {
  // The first character whose box lies on the cut line is the split point, found by halving over
  // each text node's offsets; both halves are cut from the paragraph as ranges, so that every run
  // keeps its own format. Each half holds lines of a paragraph of more than one, so neither takes
  // the height kept for an empty paragraph: alone, the last line of a paragraph at single spacing
  // would stand taller than it stood and move every line below it on its page.
  return QStringLiteral(
             "(function (cuts) {\n"
             "  var k = 0.75, body = document.getElementById('udf-body'), out = [];\n"
             "  var probe = document.createElement('div');\n"
             "  probe.className = 'udf-flow';\n"
             "  probe.style.width = body.getBoundingClientRect().width + 'px';\n"
             "  body.parentNode.parentNode.appendChild(probe);\n"
             "  var r = document.createRange();\n"
             "  function onOrBelow(node, offset, y) {\n"
             "    r.setStart(node, offset); r.setEnd(node, offset + 1);\n"
             "    var box = r.getBoundingClientRect();\n"
             "    return box.top + box.height / 2 >= y;\n"
             "  }\n"
             "  function splitPoint(p, y) {\n"
             "    var walker = document.createTreeWalker(p, NodeFilter.SHOW_TEXT);\n"
             "    for (var n = walker.nextNode(); n; n = walker.nextNode()) {\n"
             "      if (!n.length || !onOrBelow(n, n.length - 1, y)) continue;\n"
             "      var lo = 0, hi = n.length - 1;\n"
             "      while (lo < hi) { var mid = (lo + hi) >> 1; if (onOrBelow(n, mid, y)) hi = mid; else lo = mid + 1; }\n"
             "      return [n, lo];\n"
             "    }\n"
             "    return null;\n"
             "  }\n"
             "  cuts.forEach(function (cut) {\n"
             "    var p = body.children[cut[0]];\n"
             "    var at = p ? splitPoint(p, body.getBoundingClientRect().top + cut[1] / k + 1) : null;\n"
             "    if (!at || (at[0] === p.firstChild && at[1] === 0)) { out.push(null); return; }\n"
             "    var head = document.createRange(), tail = document.createRange();\n"
             "    head.setStart(p, 0); head.setEnd(at[0], at[1]);\n"
             "    tail.setStart(at[0], at[1]); tail.setEnd(p, p.childNodes.length);\n"
             "    var first = p.cloneNode(false), rest = p.cloneNode(false);\n"
             "    first.appendChild(head.cloneContents());\n"
             "    rest.appendChild(tail.cloneContents());\n"
             "    first.style.marginBottom = '0';\n"
             "    first.style.minHeight = rest.style.minHeight = '0';\n"
             "    first.style.removeProperty('--udf-closing-size');\n"
             "    if (getComputedStyle(p).textAlign === 'justify') first.style.textAlignLast = 'justify';\n"
             "    rest.style.marginTop = '0';\n"
             "    rest.style.textIndent = '0';\n"
             "    probe.appendChild(rest);\n"
             "    var restHeight = rest.getBoundingClientRect().height;\n"
             "    probe.removeChild(rest);\n"
             "    var bottom = p.getBoundingClientRect().bottom - body.getBoundingClientRect().top;\n"
             "    out.push([first.outerHTML, rest.outerHTML, Math.round((bottom - restHeight) * k * 100) / 100]);\n"
             "  });\n"
             "  probe.remove();\n"
             "  return JSON.stringify(out);\n"
             "})(") +
         cutsJson + QLatin1String(")");
}

QString sheetsPage(const UDFDocument &document, const Content &content, const Frame &frame, const std::vector<Sheet> &sheets,
                   int pageCount) {
  QString page = pageHead(document, frame);
  const auto blockCount = static_cast<int>(content.bodyBlocks.size());
  QString zones;
  for (const Sheet &sheet : sheets) {
    zones.clear();
    if (sheet.showsHeader && !content.header.isEmpty()) {
      zones += QLatin1String("<div class=\"udf-zone udf-column\" style=\"top:") + pt(frame.headerTop) +
               QLatin1String("\"><div class=\"udf-flow\">") + content.header + QLatin1String("</div></div>");
    }
    zones += QLatin1String("<div class=\"udf-zone udf-column udf-window\" style=\"top:") + pt(sheet.bodyTop) +
             QLatin1String(";height:") + pt(sheet.bodyHeight) + QLatin1String("\"><div class=\"udf-flow\" style=\"top:") +
             pt(sheet.flowTop) + QLatin1String("\">");
    const int first = std::clamp(sheet.firstBlock, 0, blockCount);
    const int end = std::clamp(sheet.firstBlock + sheet.blockCount, first, blockCount);
    for (int i = first; i < end; ++i) {
      if (i == first && sheet.firstIsTail && content.tails.contains(i)) {
        zones += content.tails.value(i);
      } else if (i == end - 1 && sheet.lastIsHead && content.heads.contains(i)) {
        zones += content.heads.value(i);
      } else {
        zones += content.bodyBlocks[i];
      }
    }
    zones += QLatin1String("</div></div>");
    const QString footer = content.footer + pageNumberLine(document, sheet.pageNumber, pageCount);
    if (!footer.isEmpty()) {
      zones += QLatin1String("<div class=\"udf-zone udf-column\" style=\"bottom:") + pt(frame.footerBottom) +
               QLatin1String("\"><div class=\"udf-flow\">") + footer + QLatin1String("</div></div>");
    }
    // Tab boxes are widened, and the white space that ends a justified line gathered, on screen,
    // where the page script measures them, before the page prints.
    const bool measuredOnScreen = zones.contains(QLatin1String("class=\"udf-tab\"")) ||
                                  zones.contains(QLatin1String(UDFLineEndSpacesScript::kRunOnAttribute));
    page += measuredOnScreen ? QLatin1String("<div class=\"udf-sheet\">")
                             : QLatin1String("<div class=\"udf-sheet udf-paper-only\">");
    page += zones + QLatin1String("</div>\n");
  }
  return page + pageTail();
}

QString pageNumberText(const UDFFooter &footer, int page, int pageCount) {
  if (!footer.pageNumberSpec || footer.pageNumberSpec->isEmpty()) {
    return {};
  }
  QString text;
  if (footer.pageNumberForeStr) {
    text += *footer.pageNumberForeStr;
  }
  text += QString::number(page);
  if (footer.pageNumberSeparator && !footer.pageNumberSeparator->isEmpty()) {
    text += *footer.pageNumberSeparator + QString::number(pageCount);
  }
  return text;
}

}
