// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

#include <functional>

// The one walk over the elements a document keeps unread (a data-bound form's <data> block and
// the like), for the services that must see all of the file's text, not only the content tree.
namespace UDFPreservedElementVisitor {

// Calls `visit` with every kept element: those of the template, its properties, elements and
// styles, then those inside the header, the body and the footer (paragraphs, tables, rows and
// cells, nested ones included).
void forEachPreservedElement(UDFDocument &document, const std::function<void(UDFPreservedElement &)> &visit);
void forEachPreservedElement(const UDFDocument &document, const std::function<void(const UDFPreservedElement &)> &visit);

} // namespace UDFPreservedElementVisitor
