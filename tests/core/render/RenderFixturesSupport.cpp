// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/core/render/RenderFixturesSupport.h"

#include "core/render/UDFEditorSnapshotPayload.h"
#include "core/render/UDFLineFeedDigest.h"

namespace RenderFixtures {

// Builds small model documents for tests and translates a model document into the snapshot the
// editor bridge codec takes in. The paragraph, cell and table helpers feed one another up to
// richDocument. In the other half, snapshotOf sends header, body and footer through bridgeBlocks,
// which hands paragraphs to bridgeParagraph and tables to bridgeTable; bridgeTable calls
// bridgeBlocks again for a cell's content, so nested tables are followed to their full depth. The
// codec's round trip test compares whole documents, so a value set in a fixture has to be copied
// in the translation as well.
UDFStyleDefinition timesStyle() {
  UDFStyleDefinition style;
  style.name = QStringLiteral("hvl-default");
  style.family = QStringLiteral("Times New Roman");
  style.size = 12;
  return style;
}

// Reads UTF-16 up to the terminating zero, so the u"" literals keep their Turkish letters whatever
// the narrow character set. The run gets text alone; family, size and flags stay at the model's
// defaults.
UDFParagraph textParagraph(const char16_t *text) {
  UDFParagraph p;
  UDFTextRun run;
  run.text = QString::fromUtf16(text);
  p.inlines.push_back(UDFInlineNode::text(run));
  return p;
}

// The number type is set explicitly because the codec fills in numberDot for a numbered paragraph
// that states none; a fixture without it would not come back equal.
UDFParagraph numberedParagraph(const char16_t *text, qint64 listId, qint64 level) {
  UDFParagraph p = textParagraph(text);
  p.numbered = true;
  p.numberType = UDFNumberType::numberDot;
  p.listId = listId;
  p.listLevel = level;
  return p;
}

UDFBlock paragraphBlock(UDFParagraph paragraph) { return UDFBlock::paragraph(std::move(paragraph)); }

// Black is what the codec gives a cell that states no border colour, so naming it here keeps a
// plain cell equal after a trip through the snapshot.
UDFTableCell plainCell(std::vector<UDFBlock> blocks) {
  UDFTableCell cell;
  cell.borderColor = UDFARGBColor::black();
  cell.blocks = std::move(blocks);
  return cell;
}

// One row and one cell in a table of one column, with an empty list of column spans. The blocks
// are moved down into the cell, so a caller's temporary list is not copied on the way in.
UDFBlock singleCellTable(std::vector<UDFBlock> blocks) {
  UDFTableRow row;
  row.cells.push_back(plainCell(std::move(blocks)));
  return UDFBlock::table(UDFTable::make(QStringLiteral("Sabit"), 1, {}, QStringLiteral("borderCell"), {row}));
}

UDFDocument richDocument() {
  UDFDocument document;
  document.styles = {timesStyle()};

  UDFParagraph heading = textParagraph(u"DİLEKÇE — Çağrı Şükrü Öğüt");
  heading.alignment = UDFAlignment::center;
  // The line spacings here, 1.15 and 1.5, lie inside the range of 1 to 4 that the codec keeps; a
  // value outside it would be clamped and the round trip would no longer match.
  heading.lineSpacing = 1.15;
  heading.spaceBelow = 4;
  heading.family = QStringLiteral("Arial");
  heading.size = 14;

  UDFParagraph styled;
  styled.alignment = UDFAlignment::justify;
  styled.lineSpacing = 1.5;
  styled.leftIndent = 10;
  styled.firstLineIndent = 18;
  UDFTextRun bold;
  bold.text = QStringLiteral("Kalın ");
  bold.bold = true;
  bold.foreground = UDFARGBColor{0xC0, 0x00, 0x00, 0xFF};
  UDFTextRun marked;
  marked.text = QStringLiteral("vurgulu");
  marked.italic = marked.underline = true;
  marked.background = UDFARGBColor{0xFF, 0xFF, 0x00, 0xFF};
  marked.family = QStringLiteral("Courier New");
  marked.size = 10;
  UDFTextRun sup;
  sup.text = QStringLiteral("2");
  sup.isSuperscript = true;
  UDFTextRun struck;
  struck.text = QStringLiteral(" silindi");
  struck.strikethrough = true;
  // The tab has a size but no family, and the space has neither, so values that are absent must
  // stay absent. The space's text is two blanks, which differs from the single blank the codec
  // puts in when a space has no text.
  styled.inlines = {
      UDFInlineNode::text(bold),   UDFInlineNode::text(marked),
      UDFInlineNode::text(sup),    UDFInlineNode::tab(UDFInlineTab{std::nullopt, 12.0}),
      UDFInlineNode::text(struck), UDFInlineNode::space(UDFInlineSpace{QStringLiteral("  "), std::nullopt, std::nullopt})};

  UDFParagraph withField = textParagraph(u"Sayın ");
  UDFField field;
  field.name = QStringLiteral("Ad Soyad");
  withField.inlines.push_back(UDFInlineNode::field(field));
  UDFInlineImage image;
  // The model holds bare Base64 text here. The data: prefix is added in bridgeInline from the MIME
  // type set below.
  image.base64Data = QStringLiteral(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
  image.mimeType = QStringLiteral("image/png");
  image.width = 24;
  image.height = 12;
  withField.inlines.push_back(UDFInlineNode::image(image));

  UDFParagraph bullet = textParagraph(u"madde");
  bullet.bulleted = true;
  bullet.bulletType = UDFBulletType::diamond;
  // A list id other than the 1 of the numbered paragraphs around it in the body, so ids that got
  // mixed up would show.
  bullet.listId = 4;

  UDFTableCell nestedCell = plainCell({paragraphBlock(numberedParagraph(u"iç", 1, 0))});
  UDFTableRow nestedRow;
  nestedRow.cells = {nestedCell};
  // Tables are built from the inside out: the nested one has to be complete before holder takes
  // its copy below.
  const UDFTable nested = UDFTable::make(QStringLiteral("İç"), 1, {}, QStringLiteral("borderNone"), {nestedRow});

  UDFTableCell spanning = plainCell({paragraphBlock(textParagraph(u"birleşik"))});
  // The spans add up to three columns in both rows. The first row has 2 + 1; in the second, holder
  // reaches down through its row span and takes one column, which leaves room for just the two
  // cells a and b.
  spanning.colSpan = 2;
  spanning.fillColor = UDFARGBColor{0xEE, 0xEE, 0xEE, 0xFF};
  // Both the 5 and the blue colour below differ from what the codec fills in for a cell that
  // states nothing (15 and black), so a lost value cannot pass unnoticed.
  spanning.borderSpec = 5;
  spanning.borderStyle = UDFCellBorderStyle::dashed;
  spanning.borderColor = UDFARGBColor{0, 0, 0xFF, 0xFF};
  UDFTableCell holder = plainCell({UDFBlock::table(nested)});
  holder.verticalAlign = UDFCellVerticalAlign::bottom;
  holder.rowSpan = 2;
  UDFTableRow first;
  first.rowType = QStringLiteral("headerRow");
  first.height = 20;
  first.cells = {spanning, holder};
  UDFTableRow second;
  second.cells = {plainCell({paragraphBlock(textParagraph(u"a"))}), plainCell({paragraphBlock(textParagraph(u"b"))})};
  const UDFTable table = UDFTable::make(QStringLiteral("Sabit"), 3, {100, 200, 160}, QStringLiteral("borderCell"),
                                        {first, second});

  document.blocks = {paragraphBlock(heading),
                     paragraphBlock(styled),
                     paragraphBlock(numberedParagraph(u"birinci", 1, 0)),
                     paragraphBlock(bullet),
                     paragraphBlock(numberedParagraph(u"ikinci", 1, 0)),
                     paragraphBlock(withField),
                     UDFBlock::table(table),
                     UDFBlock::pageBreak(),
                     paragraphBlock(textParagraph(u"Son sayfa"))};
  document.header = UDFHeader{{paragraphBlock(textParagraph(u"Üst bilgi"))}};
  UDFFooter footer;
  footer.blocks = {paragraphBlock(textParagraph(u"Alt bilgi"))};
  footer.pageNumberSpec = QStringLiteral("{#}");
  document.footer = footer;
  return document;
}

}

namespace RenderFixtures {
namespace {

// An absent colour stays absent instead of turning into a colour text, so the codec can tell "none
// given" from a given one.
std::optional<QString> colourText(const std::optional<UDFARGBColor> &colour) {
  return colour ? std::optional(colour->cssValue()) : std::nullopt;
}

// Declared ahead because bridgeTable and bridgeBlocks call each other.
std::vector<UDFBridgeBlock> bridgeBlocks(const std::vector<UDFBlock> &blocks);

// The as... calls give a null pointer for a node of another kind, so the first match decides which
// keys are filled. Keys that do not belong to that kind are left unset.
UDFBridgeInline bridgeInline(const UDFInlineNode &node) {
  UDFBridgeInline out;
  if (const UDFTextRun *run = node.asText()) {
    out.kind = QStringLiteral("text");
    out.text = run->text;
    out.family = run->family;
    out.size = run->size;
    out.bold = run->bold;
    out.italic = run->italic;
    out.underline = run->underline;
    out.strikethrough = run->strikethrough;
    out.isSubscript = run->isSubscript;
    out.isSuperscript = run->isSuperscript;
    out.foreground = colourText(run->foreground);
    out.background = colourText(run->background);
  } else if (const UDFInlineImage *image = node.asImage()) {
    out.kind = QStringLiteral("image");
    // Gives the form data:image/png;base64,iVBORw0... from which the codec takes the part after
    // the comma back as the picture's data.
    out.imageData = QStringLiteral("data:") + image->mimeType + QStringLiteral(";base64,") + image->base64Data;
    out.width = image->width;
    out.height = image->height;
  } else if (const UDFInlineTab *tab = node.asTab()) {
    out.kind = QStringLiteral("tab");
    out.family = tab->family;
    out.size = tab->size;
  } else if (const UDFInlineSpace *space = node.asSpace()) {
    out.kind = QStringLiteral("space");
    out.text = space->text;
    out.family = space->family;
    out.size = space->size;
  } else if (const UDFField *field = node.asField()) {
    out.kind = QStringLiteral("field");
    out.fieldName = field->name;
    out.fieldType = field->type;
    // A field's value travels under the same key as a run's text; its name has a key of its own.
    out.text = field->value;
    out.family = field->family;
    out.size = field->size;
    out.bold = field->bold;
    out.italic = field->italic;
    out.underline = field->underline;
    out.foreground = colourText(field->foreground);
  }
  return out;
}

UDFBridgeParagraph bridgeParagraph(const UDFParagraph &p) {
  UDFBridgeParagraph out;
  out.alignment = p.alignment.rawValue();
  out.leftIndent = p.leftIndent;
  out.rightIndent = p.rightIndent;
  out.firstLineIndent = p.firstLineIndent;
  out.lineSpacing = p.lineSpacing;
  out.spaceAbove = p.spaceAbove;
  out.spaceBelow = p.spaceBelow;
  out.numbered = p.numbered;
  if (p.numberType) {
    out.numberType = p.numberType->rawValue();
  }
  out.bulleted = p.bulleted;
  if (p.bulletType) {
    out.bulletType = p.bulletType->rawValue();
  }
  out.listId = p.listId;
  out.listLevel = p.listLevel;
  out.family = p.family;
  out.size = p.size;
  for (const UDFInlineNode &node : p.inlines) {
    out.inlines.push_back(bridgeInline(node));
  }
  // The usual placement is sent by leaving the key out; the round trip relies on the codec reading
  // a missing key as afterElements.
  if (p.lineFeed != UDFLineFeedPlacement::afterElements) {
    out.lineFeed = p.lineFeed.rawValue();
  }
  // A line without a feed needs proof that it is still the same paragraph. The digest is taken
  // from the model paragraph, so text changed later in the snapshot no longer fits it and the
  // codec falls back to afterElements.
  if (p.lineFeed == UDFLineFeedPlacement::none) {
    out.lineFeedDigest = UDFLineFeedDigest::of(p);
  }
  return out;
}

UDFBridgeTable bridgeTable(const UDFTable &table) {
  UDFBridgeTable out;
  out.tableName = table.tableName;
  out.columnCount = table.columnCount;
  out.columnSpans = table.columnSpans;
  out.border = table.border;
  for (const UDFTableRow &row : table.rows) {
    UDFBridgeTableRow r;
    r.rowType = row.rowType;
    r.height = row.height;
    for (const UDFTableCell &cell : row.cells) {
      UDFBridgeTableCell c;
      c.colSpan = cell.colSpan;
      c.rowSpan = cell.rowSpan;
      c.verticalAlign = cell.verticalAlign.rawValue();
      c.fillColor = colourText(cell.fillColor);
      c.border = cell.border;
      c.borderStyle = cell.borderStyle.rawValue();
      c.borderWidth = cell.borderWidth;
      c.borderColor = colourText(cell.borderColor);
      c.borderSpec = cell.borderSpec;
      c.blocks = bridgeBlocks(cell.blocks);
      r.cells.push_back(c);
    }
    out.rows.push_back(r);
  }
  return out;
}

std::vector<UDFBridgeBlock> bridgeBlocks(const std::vector<UDFBlock> &blocks) {
  std::vector<UDFBridgeBlock> out;
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph()) {
      out.push_back(UDFBridgeBlock{QStringLiteral("paragraph"), bridgeParagraph(*p), std::nullopt});
    } else if (const UDFTable *t = block.asTable()) {
      out.push_back(UDFBridgeBlock{QStringLiteral("table"), std::nullopt, bridgeTable(*t)});
    } else {
      // Whatever is neither paragraph nor table goes out as a page break, so a new kind of block
      // needs its own branch before this one.
      out.push_back(UDFBridgeBlock{QStringLiteral("pageBreak"), std::nullopt, std::nullopt});
    }
  }
  return out;
}

} // namespace

UDFEditorSnapshotPayload snapshotOf(const UDFDocument &document) {
  UDFEditorSnapshotPayload payload;
  // An absent header or footer must stay unset: the codec keeps the document's own part for an
  // unset list but removes a header for an empty one.
  if (document.header) {
    payload.headerBlocks = bridgeBlocks(document.header->blocks);
  }
  payload.bodyBlocks = bridgeBlocks(document.blocks);
  if (document.footer) {
    payload.footerBlocks = bridgeBlocks(document.footer->blocks);
  }
  return payload;
}

}
