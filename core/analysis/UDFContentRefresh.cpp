// SPDX-License-Identifier: LicenseRef-Proprietary
#include "core/analysis/UDFContentRefresh.h"

#if __has_include("core/format/UDFXMLSerializer.h")
#include "core/format/UDFXMLSerializer.h"
#define VELK_HAS_XML_SERIALIZER 1
#endif

namespace UDFContentRefresh {

void refreshRawContent(UDFDocument &document) {
#ifdef VELK_HAS_XML_SERIALIZER
  const QString xml = UDFXMLSerializer::serialize(document);
  document.rawContentXMLData = xml.toUtf8();
  document.rawContentXML = xml;
#else
  // Until the serializer is part of the build, the stale text must not survive the rewrite.
  document.rawContentXML.reset();
  document.rawContentXMLData.reset();
#endif
}

} // namespace UDFContentRefresh
