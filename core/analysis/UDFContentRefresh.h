// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

// Services that rewrite a document's content (masking, placeholder fill) hand back a document
// whose stored content.xml matches the new content.
namespace UDFContentRefresh {

// Sets `rawContentXML` to the serialised content and `rawContentXMLData` to its UTF-8 bytes.
void refreshRawContent(UDFDocument &document);

} // namespace UDFContentRefresh
