// SPDX-License-Identifier: LicenseRef-Proprietary
// The RTF reader on arbitrary bytes; what it reads becomes a document, and our RTF writer's
// text of it must read again.
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/rtf/UDFRtfReader.h"
#include "core/convert/rtf/UDFRtfWriter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto styled = UDFRtfReader::read(FuzzSupport::bytes(data, size));
  if (!styled) {
    styled.error().describe();
    return 0;
  }
  UDFDocumentConverter::documentFromAttributedString(*styled);
  if (!UDFRtfReader::read(UDFRtfWriter::write(*styled))) {
    FuzzSupport::fail("RTF we wrote does not read back");
  }
  return 0;
}
