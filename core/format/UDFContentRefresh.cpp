// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/format/UDFContentRefresh.h"

#include "core/format/UDFXMLSerializer.h"

namespace UDFContentRefresh {

// Serializes once and takes the bytes from that same string before it is moved, so text and bytes
// agree on `replace`.
void refreshRawContent(UDFDocument &document, UDFStoredBytes bytes) {
  QString xml = UDFXMLSerializer::serialize(document);
  if (bytes == UDFStoredBytes::replace) {
    document.rawContentXMLData = xml.toUtf8();
  }
  document.rawContentXML = std::move(xml);
}

} // namespace UDFContentRefresh
