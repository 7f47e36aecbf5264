// SPDX-License-Identifier: LicenseRef-Proprietary
// The content.xml reader on arbitrary bytes. What it accepts, our writer must write so that
// it reads back and writes the same text again: otherwise saving and reopening a document
// would change it.
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto document = UDFXMLParser::parse(FuzzSupport::bytes(data, size));
  if (!document) {
    document.error().describe();
    return 0;
  }
  const QByteArray written = UDFXMLSerializer::serializeToData(*document);
  const auto reread = UDFXMLParser::parse(written);
  if (!reread) {
    FuzzSupport::fail("content.xml we wrote does not read back");
  }
  if (UDFXMLSerializer::serializeToData(*reread) != written) {
    FuzzSupport::fail("content.xml changes between two saves");
  }
  return 0;
}
