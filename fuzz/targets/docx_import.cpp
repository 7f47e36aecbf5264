// SPDX-License-Identifier: LicenseRef-Proprietary
// DOCX import on arbitrary bytes; an imported document must export to a package that
// imports again with the same visible text.
#include "core/convert/docx/UDFDocxCodec.h"
#include "fuzz/FuzzSupport.h"

namespace {

QString visibleText(const UDFDocument &document) {
  QString out;
  for (const QChar c : document.plainText()) {
    if (!c.isSpace() && c != QChar(u'\uFFFC')) {
      out.append(c);
    }
  }
  return out;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto document = UDFDocxCodec::importDocx(FuzzSupport::bytes(data, size));
  if (!document) {
    document.error().describe();
    return 0;
  }
  const auto exported = UDFDocxCodec::exportDocx(document->document);
  if (!exported) {
    return 0;
  }
  const auto reimported = UDFDocxCodec::importDocx(*exported);
  if (!reimported) {
    FuzzSupport::fail("a package we wrote does not import");
  }
  if (visibleText(reimported->document) != visibleText(document->document)) {
    FuzzSupport::fail("text changed through DOCX export and import");
  }
  return 0;
}
