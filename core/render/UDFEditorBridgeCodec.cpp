// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/render/UDFEditorBridgeCodec.h"

#include "core/format/UDFContentRefresh.h"
#include "core/model/UDFModelLimits.h"
#include "core/model/UDFTabStop.h"
#include "core/render/UDFLineFeedDigest.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace UDFEditorBridgeCodec {
namespace {

constexpr double defaultLineSpacing = 1.15;
constexpr double defaultParagraphSpaceBelow = 4.0;

// A JSON number that is not finite (1e999 reads as infinity) counts as not given.
std::optional<double> finite(const std::optional<double> &value) {
  if (value && std::isfinite(*value)) {
    return value;
  }
  return std::nullopt;
}

double nonNegativeOr0(const std::optional<double> &value) {
  const auto v = finite(value);
  return v && *v > 0 ? *v : 0.0;
}

bool isTrue(const std::optional<bool> &value) { return value.value_or(false); }

UDFPreservedAttributes preservedOf(const std::optional<UDFPreservedAttributes> &attributes) {
  return attributes.value_or(UDFPreservedAttributes{});
}

// An empty style name is no style name, as the reader takes it.
std::optional<QString> resolverOf(const std::optional<QString> &resolver) {
  return resolver && !resolver->isEmpty() ? resolver : std::nullopt;
}

UDFBlock mapBlock(const UDFBridgeBlock &block);

std::vector<UDFBlock> mapBlocks(const std::vector<UDFBridgeBlock> &blocks) {
  std::vector<UDFBlock> out;
  out.reserve(blocks.size());
  for (const UDFBridgeBlock &block : blocks) {
    out.push_back(mapBlock(block));
  }
  return out;
}

// A picture named by an address (a web page's `http:` or `blob:` source) rather than given as
// its data: base64 has no colon, so anything with a scheme other than a data URL's.
bool isAddress(const QString &data) {
  return data.contains(u':') && !data.trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

std::optional<UDFInlineNode> mapImage(const UDFBridgeInline &node) {
  if (!node.imageData || node.imageData->isEmpty() || isAddress(*node.imageData)) {
    return std::nullopt;
  }
  const QString &data = *node.imageData;
  const qsizetype marker = data.indexOf(QLatin1String("base64,"));
  UDFInlineImage image;
  image.base64Data = (marker >= 0 ? data.mid(marker + 7) : data).trimmed();
  image.mimeType = node.mimeType ? *node.mimeType : UDFInlineImage::detectMimeType(image.base64Data);
  image.width = finite(node.width);
  image.height = finite(node.height);
  image.preservedAttributes = preservedOf(node.preservedAttributes);
  // The description the file gave the picture, which the reader shows as its text.
  for (const QStringView name : {u"description", u"name"}) {
    if (const QString *text = image.preservedAttributes.value(name); text != nullptr && !image.altText) {
      image.altText = *text;
    }
  }
  return UDFInlineNode::image(std::move(image));
}

// `closesParagraph`: the node is its paragraph's last. A run without text is dropped, except
// there: the page hands back the run that closed the paragraph in the file (see
// UDFParagraph::closingRun) as the paragraph's last run, without text.
std::optional<UDFInlineNode> mapInline(const UDFBridgeInline &node, bool closesParagraph) {
  if (node.kind == QLatin1String("image")) {
    return mapImage(node);
  }
  if (node.kind == QLatin1String("tab")) {
    return UDFInlineNode::tab(UDFInlineTab{node.family, finite(node.size), preservedOf(node.preservedAttributes)});
  }
  if (node.kind == QLatin1String("space")) {
    return UDFInlineNode::space(UDFInlineSpace{node.text.value_or(QStringLiteral(" ")), node.family, finite(node.size),
                                               preservedOf(node.preservedAttributes)});
  }
  if (node.kind == QLatin1String("field")) {
    UDFField field;
    field.name = node.fieldName.value_or(QStringLiteral("Alan"));
    field.type = node.fieldType.value_or(QStringLiteral("text"));
    field.value = node.text.value_or(QString());
    field.family = node.family;
    field.size = finite(node.size);
    field.bold = isTrue(node.bold);
    field.italic = isTrue(node.italic);
    field.underline = isTrue(node.underline);
    field.foreground = UDFARGBColor::parse(node.foreground);
    field.preservedAttributes = preservedOf(node.preservedAttributes);
    return UDFInlineNode::field(std::move(field));
  }
  const QString text = node.text.value_or(QString());
  if (text.isEmpty() && !closesParagraph) {
    return std::nullopt;
  }
  UDFTextRun run;
  run.text = text;
  run.family = cleanFontFamily(node.family);
  run.size = finite(node.size);
  run.bold = isTrue(node.bold);
  run.italic = isTrue(node.italic);
  run.underline = isTrue(node.underline);
  run.strikethrough = isTrue(node.strikethrough);
  run.isSubscript = isTrue(node.isSubscript);
  run.isSuperscript = isTrue(node.isSuperscript);
  run.foreground = UDFARGBColor::parse(node.foreground);
  run.background = UDFARGBColor::parse(node.background);
  if (run.background && run.background->alpha == 0) {
    run.background.reset();
  }
  run.resolver = resolverOf(node.resolver);
  run.preservedAttributes = preservedOf(node.preservedAttributes);
  return UDFInlineNode::text(std::move(run));
}

// Where the file put the line feed of a paragraph the page states, as the page carries it. A mark
// folded into the last run stays folded when the lawyer types into the line, joins it or pastes it,
// as the court's editor keeps it: the writer folds it again while that run and the mark are one
// element's (UDFXMLSerializer). A paragraph that the next one followed straight on keeps that only
// while it is still the paragraph the file laid out; one the page changed or made from another
// gets a line feed as the writer gives any.
void placeLineFeed(UDFParagraph &p, const UDFBridgeParagraph &source) {
  const std::optional<UDFLineFeedPlacement> stated = source.lineFeed ? UDFLineFeedPlacement::fromRawValue(*source.lineFeed)
                                                                     : std::nullopt;
  if (!stated || *stated == UDFLineFeedPlacement::afterElements) {
    return;
  }
  p.lineFeed = *stated;
  if (*stated == UDFLineFeedPlacement::none && (!source.lineFeedDigest || UDFLineFeedDigest::of(p) != *source.lineFeedDigest)) {
    p.lineFeed = UDFLineFeedPlacement::afterElements;
  }
}

UDFParagraph mapParagraph(const UDFBridgeParagraph &source) {
  UDFParagraph p;
  p.alignment = UDFAlignment::fromRawValue(source.alignment.value_or(0)).value_or(UDFAlignment::left);
  p.leftIndent = nonNegativeOr0(source.leftIndent);
  p.rightIndent = nonNegativeOr0(source.rightIndent);
  p.firstLineIndent = finite(source.firstLineIndent).value_or(0.0);
  p.hanging = finite(source.hanging).value_or(0.0);
  p.lineSpacing = std::clamp(finite(source.lineSpacing).value_or(defaultLineSpacing), 1.0, 4.0);
  p.spaceAbove = nonNegativeOr0(source.spaceAbove);
  p.spaceBelow = nonNegativeOr0(source.spaceBelow);
  p.numbered = isTrue(source.numbered);
  if (p.numbered) {
    p.numberType = UDFNumberType::fromRaw(source.numberType);
  }
  p.bulleted = isTrue(source.bulleted) && !p.numbered;
  if (p.bulleted) {
    p.bulletType = UDFBulletType::fromRawValue(source.bulletType.value_or(QString())).value_or(UDFBulletType::ellipse);
  }
  p.listId = source.listId;
  p.listLevel = UDFModelLimits::clampedListLevel(source.listLevel.value_or(0));
  p.family = cleanFontFamily(source.family);
  p.size = finite(source.size);
  p.tabSet = UDFTabStop::parseTabSet(source.tabSet);
  p.resolver = resolverOf(source.resolver);
  p.preservedAttributes = preservedOf(source.preservedAttributes);
  for (std::size_t i = 0; i < source.inlines.size(); ++i) {
    if (auto mapped = mapInline(source.inlines[i], i + 1 == source.inlines.size())) {
      p.inlines.push_back(std::move(*mapped));
    }
  }
  placeLineFeed(p, source);
  return p;
}

UDFTableCell mapCell(const UDFBridgeTableCell &source) {
  std::optional<UDFARGBColor> fill = UDFARGBColor::parse(source.fillColor);
  if (fill && fill->alpha == 0) {
    fill.reset();
  }
  UDFTableCell cell = UDFTableCell::make(
      std::max<qint64>(source.colSpan.value_or(1), 1), std::max<qint64>(source.rowSpan.value_or(1), 1),
      UDFCellVerticalAlign::fromRaw(source.verticalAlign), fill, source.border.value_or(QStringLiteral("borderCell")),
      UDFCellBorderStyle::fromRaw(source.borderStyle), finite(source.borderWidth).value_or(0.75),
      UDFARGBColor::parse(source.borderColor).value_or(UDFARGBColor::black()), source.borderSpec.value_or(15),
      mapBlocks(source.blocks));
  cell.preservedAttributes = preservedOf(source.preservedAttributes);
  return cell;
}

UDFTable mapTable(const UDFBridgeTable &source) {
  std::vector<UDFTableRow> rows;
  rows.reserve(source.rows.size());
  qint64 widestRow = 0;
  for (const UDFBridgeTableRow &sourceRow : source.rows) {
    UDFTableRow row;
    row.rowName = sourceRow.rowName;
    row.rowType = sourceRow.rowType.value_or(QStringLiteral("dataRow"));
    row.height = finite(sourceRow.height);
    row.border = sourceRow.border;
    row.preservedAttributes = preservedOf(sourceRow.preservedAttributes);
    qint64 span = 0;
    for (const UDFBridgeTableCell &cell : sourceRow.cells) {
      row.cells.push_back(mapCell(cell));
      // Spans are held to the column limit, so the sum stays far from overflowing.
      span = std::min(span + row.cells.back().colSpan, UDFModelLimits::maxColumns);
    }
    widestRow = std::max(widestRow, span);
    rows.push_back(std::move(row));
  }
  if (source.rows.empty()) {
    widestRow = 1;
  }
  const qint64 columnCount = std::max<qint64>(std::max(source.columnCount.value_or(0), widestRow), 1);
  UDFTable table = UDFTable::make(source.tableName.value_or(QStringLiteral("Sabit")), columnCount,
                                  source.columnSpans.value_or(std::vector<double>{}),
                                  source.border.value_or(QStringLiteral("borderCell")), std::move(rows));
  table.preservedAttributes = preservedOf(source.preservedAttributes);
  return table;
}

UDFBlock mapBlock(const UDFBridgeBlock &block) {
  if (block.loadedBlock) {
    return *block.loadedBlock;
  }
  if (block.kind == QLatin1String("pageBreak")) {
    return UDFBlock::pageBreak();
  }
  if (block.kind == QLatin1String("table")) {
    return block.table ? UDFBlock::table(mapTable(*block.table)) : UDFBlock::paragraph(defaultParagraph());
  }
  return block.paragraph ? UDFBlock::paragraph(mapParagraph(*block.paragraph)) : UDFBlock::paragraph(defaultParagraph());
}

bool isBlank(const UDFBlock &block) { return block.plainText().trimmed().isEmpty(); }

// A header or footer whose blocks the page gives back as the document holds them stays as it
// is, blank or not: what the page did not change comes back as the file had it.
std::optional<UDFHeader> headerFrom(const UDFEditorSnapshotPayload &payload, const UDFDocument &document) {
  if (!payload.headerBlocks) {
    return document.header;
  }
  std::vector<UDFBlock> blocks = mapBlocks(*payload.headerBlocks);
  if (document.header && blocks == document.header->blocks) {
    return document.header;
  }
  if (blocks.empty()) {
    return std::nullopt;
  }
  const bool anyContent = std::any_of(blocks.begin(), blocks.end(), [](const UDFBlock &b) { return !isBlank(b); });
  if (!anyContent && blocks.size() == 1) {
    return std::nullopt;
  }
  // Where the header starts and what else its element carries are not part of the editor
  // page; they stay as the file had them.
  UDFHeader header = document.header.value_or(UDFHeader{});
  header.blocks = std::move(blocks);
  return header;
}

std::vector<UDFBlock> bodyFrom(const UDFEditorSnapshotPayload &payload, const UDFDocument &document) {
  std::vector<UDFBlock> blocks = mapBlocks(payload.bodyBlocks);
  if (!blocks.empty()) {
    return blocks;
  }
  const UDFStyleDefinition style = document.defaultStyle();
  UDFTextRun run;
  run.family = style.family;
  run.size = style.size;
  UDFParagraph paragraph = defaultParagraph();
  paragraph.inlines.push_back(UDFInlineNode::text(std::move(run)));
  return {UDFBlock::paragraph(std::move(paragraph))};
}

std::optional<UDFFooter> footerFrom(const UDFEditorSnapshotPayload &payload, const UDFDocument &document) {
  if (!payload.footerBlocks) {
    return document.footer;
  }
  std::vector<UDFBlock> blocks = mapBlocks(*payload.footerBlocks);
  if (document.footer && blocks == document.footer->blocks) {
    return document.footer;
  }
  const bool hasContent = std::any_of(blocks.begin(), blocks.end(), [](const UDFBlock &b) { return !isBlank(b); });
  if (document.footer) {
    UDFFooter footer = *document.footer;
    footer.blocks = hasContent ? std::move(blocks) : std::vector<UDFBlock>{};
    if (footer.isEmpty()) {
      return std::nullopt;
    }
    return footer;
  }
  if (!hasContent) {
    return std::nullopt;
  }
  UDFFooter footer;
  footer.blocks = std::move(blocks);
  return footer;
}

// The Base64 text of the document's pictures that the file broke into lines, by the text without
// its white space: the page holds a picture's text unbroken, and a save writes the file's own text.
using BrokenPictureTexts = QHash<QString, QString>;

QString withoutWhiteSpace(const QString &text) {
  QString compact;
  compact.reserve(text.size());
  for (const QChar c : text) {
    if (!c.isSpace()) {
      compact.append(c);
    }
  }
  return compact;
}

// `Blocks` is a vector of blocks, const or not; `visit` takes each paragraph in it in reading
// order, tables' cells included.
template <typename Blocks, typename Visit> void forEachParagraph(Blocks &blocks, const Visit &visit) {
  for (auto &block : blocks) {
    if (auto *paragraph = block.asParagraph()) {
      visit(*paragraph);
    } else if (auto *table = block.asTable()) {
      for (auto &row : table->rows) {
        for (auto &cell : row.cells) {
          forEachParagraph(cell.blocks, visit);
        }
      }
    }
  }
}

// Each paragraph of the header, the body and the footer, in that order.
template <typename Document, typename Visit> void forEachParagraphOf(Document &document, const Visit &visit) {
  if (document.header) {
    forEachParagraph(document.header->blocks, visit);
  }
  forEachParagraph(document.blocks, visit);
  if (document.footer) {
    forEachParagraph(document.footer->blocks, visit);
  }
}

template <typename Document, typename Visit> void forEachPictureOf(Document &document, const Visit &visit) {
  forEachParagraphOf(document, [&visit](auto &paragraph) {
    for (auto &node : paragraph.inlines) {
      if (auto *image = node.asImage()) {
        visit(*image);
      }
    }
  });
}

BrokenPictureTexts brokenPictureTexts(const UDFDocument &document) {
  BrokenPictureTexts texts;
  forEachPictureOf(document, [&texts](const UDFInlineImage &image) {
    const QString &text = image.base64Data;
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); })) {
      texts.insert(withoutWhiteSpace(text), text);
    }
  });
  return texts;
}

void restoreBrokenPictureTexts(UDFDocument &result, const UDFDocument &document) {
  const BrokenPictureTexts texts = brokenPictureTexts(document);
  if (texts.isEmpty()) {
    return;
  }
  forEachPictureOf(result, [&texts](UDFInlineImage &image) {
    if (const auto found = texts.constFind(image.base64Data); found != texts.constEnd()) {
      image.base64Data = *found;
    }
  });
}

} // namespace

UDFParagraph defaultParagraph() {
  UDFParagraph p;
  p.lineSpacing = defaultLineSpacing;
  p.spaceBelow = defaultParagraphSpaceBelow;
  return p;
}

UDFResult<UDFDocument, UDFSnapshotDecodeError> apply(const QString &snapshotJSON, const UDFDocument &document) {
  return apply(snapshotJSON, document, nullptr);
}

UDFResult<UDFDocument, UDFSnapshotDecodeError> apply(const QString &snapshotJSON, const UDFDocument &document,
                                                     const UDFEditorLoadedPage *loaded) {
  auto payload = UDFEditorSnapshotPayload::decode(QStringView(snapshotJSON), loaded);
  if (!payload) {
    return payload.error();
  }
  return apply(*payload, document);
}

UDFDocument apply(const UDFEditorSnapshotPayload &payload, const UDFDocument &document) {
  UDFDocument result = document;
  result.header = headerFrom(payload, document);
  result.blocks = bodyFrom(payload, document);
  result.footer = footerFrom(payload, document);
  restoreBrokenPictureTexts(result, document);
  UDFContentRefresh::refreshRawContent(result, UDFContentRefresh::UDFStoredBytes::keep);
  return result;
}

std::optional<QString> cleanFontFamily(const std::optional<QString> &family) {
  if (!family) {
    return std::nullopt;
  }
  // Every run of a snapshot carries a family, so the first piece is found in place rather
  // than by splitting the list.
  const QStringView text(*family);
  const QChar comma(QLatin1Char(','));
  qsizetype begin = 0;
  while (begin < text.size() && text.at(begin) == comma) {
    ++begin;
  }
  QStringView name = text;
  if (begin < text.size()) {
    const qsizetype end = text.indexOf(comma, begin);
    name = text.sliced(begin, (end < 0 ? text.size() : end) - begin);
  }
  const auto isTrimmed = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('"') || c == QLatin1Char('\''); };
  while (!name.isEmpty() && isTrimmed(name.front())) {
    name = name.sliced(1);
  }
  while (!name.isEmpty() && isTrimmed(name.back())) {
    name.chop(1);
  }
  if (name.isEmpty()) {
    return std::nullopt;
  }
  // The common case, a plain name, shares the snapshot's string.
  return name.size() == text.size() ? *family : name.toString();
}

}
