// SPDX-License-Identifier: LicenseRef-Proprietary
// openData (a container or a bare content.xml) and what every command does next with an
// opened document: plain text, statistics, HTML, Markdown, JSON, and saving it again.
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFModelJson.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto document = UDFDocumentService::openData(FuzzSupport::bytes(data, size));
  if (!document) {
    describeError(document.error());
    return 0;
  }
  document->plainText();
  document->stats();
  UDFDocumentConverter::exportHTML(*document, QStringLiteral("fuzz"));
  UDFDocumentConverter::exportMarkdown(*document);
  UDFJson::write(*document);
  const auto archive = UDFXMLSerializer::serializeToUDFArchive(*document);
  if (archive && !UDFDocumentService::openData(*archive)) {
    FuzzSupport::fail("a container we wrote does not open");
  }
  return 0;
}
