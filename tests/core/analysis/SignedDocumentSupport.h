// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "tests/core/model/ModelTestSupport.h"

// A document as if read from a signed file: the rewriting services must not carry the old
// signature or the old content.xml over to changed content.
inline UDFDocument signedDocument(std::vector<UDFBlock> blocks) {
  UDFDocument document = ModelTestSupport::body(std::move(blocks));
  document.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray("signature")});
  document.rawContentXML = QStringLiteral("<template/>");
  document.rawContentXMLData = QByteArray("<template/>");
  return document;
}
