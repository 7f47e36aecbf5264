// SPDX-License-Identifier: LicenseRef-Proprietary
#include "fuzz/seeds/SnapshotSeeds.h"

namespace SnapshotSeeds {
namespace {

// Copies a document model into the payload form of an editor snapshot. snapshotOf takes the
// header, body and footer in turn, blocksOf sorts the blocks of each by kind, and paragraphOf,
// tableOf and inlineOf copy the values. Table cells hold blocks themselves, so the walk goes back
// into blocksOf for nested content. The source is only read, and each function returns a new value
// without shared state.
std::optional<QString> colour(const std::optional<UDFARGBColor> &value) {
  return value ? std::optional(value->cssValue()) : std::nullopt;
}

// Declared ahead because tableOf and blocksOf call each other.
std::vector<UDFBridgeBlock> blocksOf(const std::vector<UDFBlock> &blocks);

// `kind` tells which of the other members carry data; those that do not belong to the kind keep
// their defaults. A node that matches no branch comes back with `kind` unset by this function.
UDFBridgeInline inlineOf(const UDFInlineNode &node) {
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
    out.foreground = colour(run->foreground);
    out.background = colour(run->background);
  } else if (const UDFInlineImage *image = node.asImage()) {
    out.kind = QStringLiteral("image");
    // The type and the base64 text join into one data URL: "image/png" and "AAAA" give
    // "data:image/png;base64,AAAA".
    out.imageData = QStringLiteral("data:") + image->mimeType + QStringLiteral(";base64,") + image->base64Data;
    out.width = image->width;
    out.height = image->height;
  } else if (node.asTab() != nullptr) {
    out.kind = QStringLiteral("tab");
  } else if (const UDFInlineSpace *space = node.asSpace()) {
    out.kind = QStringLiteral("space");
    out.text = space->text;
  } else if (const UDFField *field = node.asField()) {
    out.kind = QStringLiteral("field");
    out.fieldName = field->name;
    out.fieldType = field->type;
    // A field's value shares `text` with runs and spaces, so a reader must look at `kind` first.
    out.text = field->value;
  }
  return out;
}

UDFBridgeParagraph paragraphOf(const UDFParagraph &p) {
  UDFBridgeParagraph out;
  out.alignment = p.alignment.rawValue();
  out.leftIndent = p.leftIndent;
  out.rightIndent = p.rightIndent;
  out.firstLineIndent = p.firstLineIndent;
  out.lineSpacing = p.lineSpacing;
  out.spaceAbove = p.spaceAbove;
  out.spaceBelow = p.spaceBelow;
  out.numbered = p.numbered;
  out.bulleted = p.bulleted;
  out.listId = p.listId;
  out.listLevel = p.listLevel;
  out.family = p.family;
  out.size = p.size;
  for (const UDFInlineNode &node : p.inlines) {
    out.inlines.push_back(inlineOf(node));
  }
  return out;
}

UDFBridgeTable tableOf(const UDFTable &table) {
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
      c.fillColor = colour(cell.fillColor);
      c.border = cell.border;
      c.borderStyle = cell.borderStyle.rawValue();
      c.borderWidth = cell.borderWidth;
      c.borderColor = colour(cell.borderColor);
      c.borderSpec = cell.borderSpec;
      // Recursion for nested tables; its depth follows the nesting of the document.
      c.blocks = blocksOf(cell.blocks);
      r.cells.push_back(std::move(c));
    }
    out.rows.push_back(std::move(r));
  }
  return out;
}

std::vector<UDFBridgeBlock> blocksOf(const std::vector<UDFBlock> &blocks) {
  std::vector<UDFBridgeBlock> out;
  for (const UDFBlock &block : blocks) {
    if (const UDFParagraph *p = block.asParagraph()) {
      // A paragraph block fills only the first optional, a table block only the second, and a page
      // break neither, so `kind` and the filled member must stay in step.
      out.push_back(UDFBridgeBlock{QStringLiteral("paragraph"), paragraphOf(*p), std::nullopt});
    } else if (const UDFTable *t = block.asTable()) {
      out.push_back(UDFBridgeBlock{QStringLiteral("table"), std::nullopt, tableOf(*t)});
    } else {
      // Whatever is neither a paragraph nor a table ends here, so a new block type would be sent
      // as a page break until it gets its own branch.
      out.push_back(UDFBridgeBlock{QStringLiteral("pageBreak"), std::nullopt, std::nullopt});
    }
  }
  return out;
}

}

UDFEditorSnapshotPayload snapshotOf(const UDFDocument &document) {
  UDFEditorSnapshotPayload payload;
  // A document without a header leaves headerBlocks as the payload constructs it; the footer is
  // handled alike, while the body is converted even when empty.
  if (document.header) {
    payload.headerBlocks = blocksOf(document.header->blocks);
  }
  payload.bodyBlocks = blocksOf(document.blocks);
  if (document.footer) {
    payload.footerBlocks = blocksOf(document.footer->blocks);
  }
  return payload;
}

}
