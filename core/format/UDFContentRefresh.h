// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/model/UDFDocument.h"

// Whatever produces or changes a document's content (importers, templates, the editor bridge,
// masking, placeholder fill) hands back a document whose stored content.xml text matches the new
// content. This is the one place that does it.
namespace UDFContentRefresh {

// What happens to `rawContentXMLData`, the content.xml bytes last read or saved.
enum class UDFStoredBytes {
  // Left as they were: an edit keeps the bytes a signature was made over, and a new document
  // has none until it is saved.
  keep,
  // Replaced by the UTF-8 of the new text: the result stands for a new file's content.
  replace,
};

// Sets `rawContentXML` to the serialised content, and the bytes as `bytes` says.
void refreshRawContent(UDFDocument &document, UDFStoredBytes bytes = UDFStoredBytes::replace);

} // namespace UDFContentRefresh
