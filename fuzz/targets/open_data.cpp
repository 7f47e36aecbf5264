// SPDX-License-Identifier: LicenseRef-Proprietary
// openData (a container or a bare content.xml) and what every command does next with an
// opened document: plain text, statistics, HTML, Markdown, JSON, and saving it again with every
// entry it carries.
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFModelJson.h"
#include "core/format/UDFXMLSerializer.h"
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
  const auto archive = UDFDocumentService::containerData(*document, UDFXMLSerializer::serialize(*document));
  if (!archive) {
    return 0;
  }
  const auto reopened = UDFDocumentService::openData(*archive);
  if (!reopened) {
    FuzzSupport::fail("a container we wrote does not open");
  }
  // Whatever else the container held comes back as it was, signatures aside, however the archive
  // stored it.
  const auto unsigned_ = [](std::vector<UDFCarriedEntry> entries) {
    std::erase_if(entries, [](const UDFCarriedEntry &entry) { return entry.isSignature(); });
    for (UDFCarriedEntry &entry : entries) {
      entry.storedSize = 0;
    }
    return entries;
  };
  if (unsigned_(reopened->carriedEntries) != unsigned_(document->carriedEntries)) {
    FuzzSupport::fail("a save lost or changed an entry it does not write");
  }
  return 0;
}
