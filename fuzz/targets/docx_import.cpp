// SPDX-License-Identifier: LicenseRef-Proprietary
// DOCX import on arbitrary bytes; an imported document must export to a package that
// imports again.
#include "core/convert/docx/UDFDocxCodec.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto document = UDFDocxCodec::importDocx(FuzzSupport::bytes(data, size));
  if (!document) {
    document.error().describe();
    return 0;
  }
  document->plainText();
  const auto exported = UDFDocxCodec::exportDocx(*document);
  if (exported && !UDFDocxCodec::importDocx(*exported)) {
    FuzzSupport::fail("a package we wrote does not import");
  }
  return 0;
}
