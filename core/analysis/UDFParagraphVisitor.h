// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <functional>
#include <vector>

// The one walk over a document's text for the services that rewrite it in place (masking,
// placeholder fill): every other field of the document, its blocks, tables, rows and cells
// stays as it is.
namespace UDFParagraphVisitor {

using Visit = std::function<void(std::vector<UDFInlineNode> &inlines)>;

// Calls `visit` with the inline list of every paragraph of the header, the body and the
// footer, in that order and in reading order within each, tables nested in cells included.
void forEachParagraph(UDFDocument &document, const Visit &visit);

} // namespace UDFParagraphVisitor
