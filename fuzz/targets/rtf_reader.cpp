// SPDX-License-Identifier: LicenseRef-Proprietary
// The RTF reader on arbitrary bytes; what it reads becomes a document, and our RTF writer's
// text of it must read again with the same visible text.
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/rtf/UDFRtfReader.h"
#include "core/convert/rtf/UDFRtfWriter.h"
#include "fuzz/FuzzSupport.h"

namespace {

QString visibleText(const QString &text) {
  QString out;
  for (const QChar c : text) {
    if (!c.isSpace()) {
      out.append(c);
    }
  }
  return out;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto styled = UDFRtfReader::read(FuzzSupport::bytes(data, size));
  if (!styled) {
    styled.error().describe();
    return 0;
  }
  UDFDocumentConverter::documentFromAttributedString(*styled);
  const auto reread = UDFRtfReader::read(UDFRtfWriter::write(*styled));
  if (!reread) {
    FuzzSupport::fail("RTF we wrote does not read back");
  }
  if (visibleText(reread->string) != visibleText(styled->string)) {
    FuzzSupport::fail("text changed through our RTF writer and reader");
  }
  return 0;
}
