// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/editor/UDFEditorHTMLShell.h"

#include "app/editor/UDFEditorPage.js.h"
#include "app/editor/UDFEditorScriptText.h"
#include "base/UDFNumberFormat.h"
#include "core/model/UDFAlignment.h"
#include "core/model/UDFBulletType.h"
#include "core/model/UDFDocument.h"
#include "core/model/UDFInlineImage.h"
#include "core/model/UDFListIndent.h"
#include "core/model/UDFNumberType.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFHTMLRenderer.h"
#include "core/render/UDFTabLayoutScript.h"

#include <QFile>
#include <QJsonObject>

#include <algorithm>
#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerEditorPageResources() { Q_INIT_RESOURCE(UDFEditorPage); }

namespace {

using UDFNumberFormat::fixed2;
using UDFNumberFormat::fixed3;

// The fixed text is about 38 KB; the document's blocks and images come on top.
constexpr qsizetype kFixedPageCapacity = 39261;

void initResources() {
  static std::once_flag once;
  std::call_once(once, registerEditorPageResources);
}

QString readResource(const QString &path) {
  initResources();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qFatal("missing editor page resource %s", qPrintable(path));
  }
  return QString::fromUtf8(file.readAll());
}

const QString &styleTemplate() {
  static const QString text = readResource(QStringLiteral(":/velkudf/editor/UDFEditorPage.css"));
  return text;
}

// The page's script, bundled from app/editor/page/ at build time.
const QString &pageScript() {
  static const QString text = QString::fromUtf8(UDFEditorPageBundle::text);
  return text;
}

}

namespace UDFEditorHTMLShell {
namespace {

// The family with backslashes, apostrophes and quotation marks removed.
QString strippedFamily(const QString &family) {
  QString out = family;
  out.remove(QLatin1Char('\\'));
  out.remove(QLatin1Char('\''));
  out.remove(QLatin1Char('"'));
  return out;
}

double zoomScale(int zoomPercent) {
  if (zoomPercent >= 200) {
    return 2.0;
  }
  if (zoomPercent <= 49) {
    return 0.5;
  }
  return zoomPercent / 100.0;
}

QString backgroundDeclarations(const UDFDocument &document) {
  if (!document.backgroundImage || document.backgroundImage->base64Data.isEmpty()) {
    return {};
  }
  // Only Base64 text may go into the data URL: anything else could leave the CSS string.
  const std::optional<QString> data = UDFHTMLRenderer::sanitizedBase64(document.backgroundImage->base64Data);
  if (!data || data->isEmpty()) {
    return {};
  }
  return QLatin1String("background-image: url('data:") + UDFInlineImage::detectMimeType(*data) + QLatin1String(";base64,") +
         *data +
         QLatin1String("');\n  background-repeat: no-repeat;\n  background-position: center center;\n"
                       "  background-size: contain;");
}

QString styleSheet(const UDFDocument &document, int zoomPercent) {
  const UDFPageFormat &format = document.pageFormat;
  const UDFPageDimensions portrait = format.paperSize().portraitSizePt();
  const bool landscape = format.paperOrientation == UDFPaperOrientation::landscape;
  const double width = landscape ? portrait.height : portrait.width;
  const double height = landscape ? portrait.width : portrait.height;
  const double bodyMinimum = std::max(height - format.topMargin - format.bottomMargin - 60.0, 240.0);
  const QString padding = fixed2(format.topMargin) + QLatin1String("pt ") + fixed2(format.rightMargin) + QLatin1String("pt ") +
                          fixed2(format.bottomMargin) + QLatin1String("pt ") + fixed2(format.leftMargin) + QLatin1String("pt");
  const UDFStyleDefinition style = document.defaultStyle();

  QString css = styleTemplate();
  css.replace(QLatin1String("__VELKUDF_FAMILY__"), cssFontFamily(style.family));
  css.replace(QLatin1String("__VELKUDF_SCALE__"), fixed3(zoomScale(zoomPercent)));
  css.replace(QLatin1String("__VELKUDF_WIDTH__"), fixed2(width));
  css.replace(QLatin1String("__VELKUDF_HEIGHT__"), fixed2(height));
  css.replace(QLatin1String("__VELKUDF_PADDING__"), padding);
  css.replace(QLatin1String("__VELKUDF_SIZE__"), fixed2(style.size));
  css.replace(QLatin1String("__VELKUDF_BODY_MIN__"), fixed2(bodyMinimum));
  css.replace(QLatin1String("__VELKUDF_BACKGROUND__"), backgroundDeclarations(document));
  css.replace(QLatin1String("__VELKUDF_BLOCK_RULES__"), UDFHTMLRenderer::blockRules());
  return css;
}

// How many blocks the page renders into each zone, by the zone's id.
QJsonObject loadedBlockCounts(const UDFDocument &document) {
  const auto count = [](const std::vector<UDFBlock> *blocks) { return blocks ? qsizetype(blocks->size()) : 0; };
  return {{QStringLiteral("udf-header-zone"), count(document.header ? &document.header->blocks : nullptr)},
          {QStringLiteral("udf-body-zone"), count(&document.blocks)},
          {QStringLiteral("udf-footer-zone"), count(document.footer ? &document.footer->blocks : nullptr)}};
}

// The table the page's table command makes, as the renderer writes a table of the file: one
// heading row of one empty cell with the usual lines (thin, solid, black), and one without lines.
// The page repeats its row and cell.
QJsonObject newTables(const UDFStyleDefinition &style) {
  const auto table = [&style](bool lined) {
    UDFTableCell cell;
    cell.border = lined ? QStringLiteral("borderCell") : QStringLiteral("borderNone");
    cell.borderSpec = lined ? 15 : 0;
    cell.borderColor = UDFARGBColor::black();
    UDFTableRow row;
    row.rowType = QStringLiteral("headerRow");
    row.cells = {std::move(cell)};
    const std::vector<UDFBlock> blocks = {UDFBlock::table(UDFTable::make(
        QStringLiteral("Sabit"), 1, {}, lined ? QStringLiteral("borderCell") : QStringLiteral("borderNone"), {std::move(row)}))};
    return UDFHTMLRenderer::renderBlocksHTML(blocks, style, true);
  };
  return {{QStringLiteral("lined"), table(true)}, {QStringLiteral("unlined"), table(false)}};
}

// What the page's other commands insert, as the renderer writes it: an empty line (the paragraph
// that a paragraph of the page stating nothing reads as, in the document's font), a page break,
// and, each in a paragraph of its own, a field, a picture and a tab element, and a list item,
// whose label the page gives the items it makes. The page sets a field's name and value, a
// picture's data and width and a label's text on a copy of its element; the sample values here
// are the field's default name and the smallest data a picture may have.
QJsonObject newBlocks(const UDFStyleDefinition &style) {
  const auto rendered = [&style](const UDFBlock &block) {
    return UDFHTMLRenderer::renderBlocksHTML(std::vector<UDFBlock>{block}, style, true);
  };
  const auto alone = [&rendered](UDFInlineNode node) {
    UDFParagraph paragraph;
    paragraph.inlines.push_back(std::move(node));
    return rendered(UDFBlock::paragraph(std::move(paragraph)));
  };
  UDFParagraph emptyLine = UDFEditorBridgeCodec::defaultParagraph();
  emptyLine.family = style.family;
  emptyLine.size = style.size;
  UDFField field;
  field.name = QStringLiteral("Alan");
  UDFInlineImage picture;
  picture.base64Data = QStringLiteral("AA==");
  picture.width = 1.0;
  UDFParagraph listItem;
  listItem.numbered = true;
  return {{QStringLiteral("emptyLine"), rendered(UDFBlock::paragraph(std::move(emptyLine)))},
          {QStringLiteral("pageBreak"), rendered(UDFBlock::pageBreak())},
          {QStringLiteral("field"), alone(UDFInlineNode::field(std::move(field)))},
          {QStringLiteral("picture"), alone(UDFInlineNode::image(std::move(picture)))},
          {QStringLiteral("tab"), alone(UDFInlineNode::tab(UDFInlineTab{}))},
          {QStringLiteral("listItem"), rendered(UDFBlock::paragraph(std::move(listItem)))}};
}

// The file's code of each paragraph alignment, by the CSS text-align the renderer writes for it.
QJsonObject alignmentCodes() {
  QJsonObject codes;
  for (const UDFAlignment alignment : UDFAlignment::allCases()) {
    codes.insert(alignment.cssTextAlign(), alignment.rawValue());
  }
  return codes;
}

// How the renderer lays out and labels list items, for the items the page makes and numbers again:
// the indent of a level, each bullet style's character and each numbering style's numerals and
// suffix.
QJsonObject listRules() {
  QJsonObject bullets;
  for (const UDFBulletType type : UDFBulletType::allCases()) {
    bullets.insert(type.rawValue(), type.glyph());
  }
  QJsonObject numbers;
  for (const UDFNumberType type : UDFNumberType::allCases()) {
    numbers.insert(type.rawValue(),
                   QJsonObject{{QStringLiteral("numerals"), type.numerals()}, {QStringLiteral("suffix"), type.suffix()}});
  }
  return {{QStringLiteral("indentStep"), UDFListIndent::kStep},
          {QStringLiteral("bullets"), bullets},
          {QStringLiteral("numbers"), numbers}};
}

// What the page's script reads at start (app/editor/page/settings.js). The size is the one the
// style sheet gives the page, to the hundredth of a point.
QString pageSettings(const UDFDocument &document, const QString &loadStamp, bool showsSavedContent) {
  const UDFStyleDefinition style = document.defaultStyle();
  const QJsonObject settings{{QStringLiteral("defaultFamily"), strippedFamily(style.family)},
                             {QStringLiteral("defaultSize"), fixed2(style.size).toDouble()},
                             {QStringLiteral("loadStamp"), loadStamp},
                             {QStringLiteral("loadedBlockCounts"), loadedBlockCounts(document)},
                             {QStringLiteral("showsSavedContent"), showsSavedContent},
                             {QStringLiteral("tabLayout"), UDFTabLayoutScript::rules()},
                             {QStringLiteral("textWidth"), document.pageFormat.contentWidthPt()},
                             {QStringLiteral("newTables"), newTables(style)},
                             {QStringLiteral("newBlocks"), newBlocks(style)},
                             {QStringLiteral("lists"), listRules()},
                             {QStringLiteral("alignments"), alignmentCodes()}};
  return UDFEditorScriptText::jsonForScriptElement(settings);
}

// Only the one inline script of the page runs: the policy names it by its hash, taken when the
// script was bundled. The settings block is data, which the policy does not run.
const QString &contentSecurityPolicy() {
  static const QString policy = QLatin1String("default-src 'none'; style-src 'unsafe-inline'; script-src 'sha256-") +
                                QLatin1String(UDFEditorPageBundle::sha256Base64) +
                                QLatin1String("'; img-src data:; base-uri 'none'; form-action 'none';");
  return policy;
}

void appendZone(QString &page, const QString &id, const QString &blocksHTML) {
  page += QLatin1String("<div id=\"") + id + QLatin1String("\" contenteditable=\"true\" spellcheck=\"true\">") + blocksHTML +
          QLatin1String("</div>\n");
}

void appendImageBar(QString &page) {
  struct Button {
    const char16_t *label;
    const char *action;
    const char *value;
    const char *style;
  };
  static constexpr Button buttons[] = {
      {u"\u221215%", "resize", "0.85", nullptr},  {u"+15%", "resize", "1.15", nullptr},
      {u"Küçük", "width", "160", nullptr},        {u"Orta", "width", "280", nullptr},
      {u"Tam Genişlik", "width", "440", nullptr}, {u"Sil", "remove", "", "background:rgba(239,68,68,0.45)"},
  };
  page += QLatin1String("<div id=\"img-resize-bar\"><span>Görsel Boyutu:</span>");
  for (const Button &button : buttons) {
    page += QLatin1String("<button type=\"button\" data-udf-action=\"") + QLatin1String(button.action) +
            QLatin1String("\" data-udf-value=\"") + QLatin1String(button.value) + QLatin1Char('"');
    if (button.style) {
      page += QLatin1String(" style=\"") + QLatin1String(button.style) + QLatin1Char('"');
    }
    page += QLatin1Char('>') + QString::fromUtf16(button.label) + QLatin1String("</button>");
  }
  page += QLatin1String("</div>\n");
}

}

QString cssFontFamily(const QString &family) {
  QString out;
  out.reserve(family.size());
  for (const QChar c : family) {
    if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_') ||
        c == QLatin1Char('.')) {
      out += c;
    }
  }
  return out;
}

QString buildHTML(const UDFDocument &document, int zoomPercent, bool darkPaperMode) {
  return buildHTML(document, zoomPercent, darkPaperMode, QString(), false);
}

QString buildHTML(const UDFDocument &document, int zoomPercent, bool darkPaperMode, const QString &loadStamp,
                  bool showsSavedContent) {
  const UDFStyleDefinition style = document.defaultStyle();

  QString page;
  page.reserve(kFixedPageCapacity);
  page += QLatin1String("<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"UTF-8\">\n"
                        "<meta http-equiv=\"Content-Security-Policy\" content=\"");
  page += contentSecurityPolicy();
  page += QLatin1String("\">\n<style>\n");
  page += styleSheet(document, zoomPercent);
  page += QLatin1String("</style>\n</head>\n<body class=\"");
  page += darkPaperMode ? QLatin1String("dark-paper") : QLatin1String("");
  page += QLatin1String("\">\n<div id=\"workspace\"><div id=\"zoom-stage\"><div id=\"page-sheet\">\n");
  if (document.header) {
    page += QString::fromUtf16(u"<div class=\"udf-zone-label\">ÜSTBİLGİ</div>");
    appendZone(page, QStringLiteral("udf-header-zone"), UDFHTMLRenderer::renderBlocksHTML(document.header->blocks, style, true));
  }
  appendZone(page, QStringLiteral("udf-body-zone"), UDFHTMLRenderer::renderBlocksHTML(document.blocks, style, true));
  if (document.footer) {
    page += QString::fromUtf16(u"<div class=\"udf-zone-label\" style=\"margin-top:14pt\">ALTBİLGİ</div>");
    appendZone(page, QStringLiteral("udf-footer-zone"), UDFHTMLRenderer::renderBlocksHTML(document.footer->blocks, style, true));
    if (document.footer->pageNumberSpec) {
      page += QString::fromUtf16(u"<div class=\"udf-page-number-badge\">\u2014 Sayfa 1 \u2014</div>\n");
    }
  }
  page += QLatin1String("</div></div></div>\n");
  appendImageBar(page);
  page += QLatin1String("<script type=\"application/json\" id=\"velkudf-page-settings\">") +
          pageSettings(document, loadStamp, showsSavedContent) + QLatin1String("</script>\n");
  page += QLatin1String("<script>") + pageScript() + QLatin1String("</script>\n</body>\n</html>\n");
  return page;
}

}
