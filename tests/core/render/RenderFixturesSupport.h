// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFBlock.h"
#include "core/model/UDFDocument.h"
#include "core/model/UDFStyleDefinition.h"

#include <vector>

// Small documents for the renderer and snapshot tests.
namespace RenderFixtures {

UDFStyleDefinition timesStyle();
UDFParagraph textParagraph(const char16_t *text);
UDFParagraph numberedParagraph(const char16_t *text, qint64 listId, qint64 level);
UDFBlock paragraphBlock(UDFParagraph paragraph);
UDFTableCell plainCell(std::vector<UDFBlock> blocks);
UDFBlock singleCellTable(std::vector<UDFBlock> blocks);

// A document that holds every node kind: runs with every flag, lists, tabs, spaces,
// fields, an image, a nested table with spans and border bits, a page break, a header
// and a footer with a page number.
UDFDocument richDocument();

}

// The snapshot that the editor page would send for `document`: every model value carried
// over under its key (optional values left out).
struct UDFEditorSnapshotPayload;
namespace RenderFixtures {
UDFEditorSnapshotPayload snapshotOf(const UDFDocument &document);
}
