// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFContentRefresh.h"

#include "core/format/UDFXMLSerializer.h"

namespace UDFContentRefresh {

// Serialises the content once and stores that single result as both text and bytes, so the two
// always agree.
void refreshRawContent(UDFDocument &document) {
  const QString xml = UDFXMLSerializer::serialize(document);
  document.rawContentXMLData = xml.toUtf8();
  document.rawContentXML = xml;
}

} // namespace UDFContentRefresh
