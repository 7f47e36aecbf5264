// SPDX-License-Identifier: LicenseRef-Proprietary
// Markdown import on arbitrary bytes, and the Markdown export of what it gives, which must
// import again.
#include "core/convert/UDFDocumentConverter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto document = UDFDocumentConverter::importData(FuzzSupport::bytes(data, size), QStringLiteral("md"));
  if (!document) {
    return 0;
  }
  const QString markdown = UDFDocumentConverter::exportMarkdown(document->document);
  if (!UDFDocumentConverter::importData(markdown.toUtf8(), QStringLiteral("md"))) {
    FuzzSupport::fail("Markdown we wrote does not import");
  }
  return 0;
}
