// SPDX-License-Identifier: LicenseRef-Proprietary
// The editor snapshot on arbitrary text: decoding, encoding again, and applying it to a
// document with a header, a footer and a table, whose content.xml must then read back.
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "fuzz/FuzzSupport.h"

namespace {

UDFDocument baseDocument() {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(QStringLiteral("Başlık\nGövde [Ad]\n"));
  document.header = UDFHeader{};
  document.footer = UDFFooter{};
  return document;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input = FuzzSupport::bytes(data, size);
  const auto payload = UDFEditorSnapshotPayload::decode(input);
  if (payload) {
    const auto again = UDFEditorSnapshotPayload::decode(payload->encode());
    if (!again || !(*again == *payload)) {
      FuzzSupport::fail("a snapshot we encoded does not decode to itself");
    }
  }
  static const UDFDocument base = baseDocument();
  const auto applied = UDFEditorBridgeCodec::apply(QString::fromUtf8(input), base);
  if (!applied) {
    return 0;
  }
  if (!UDFXMLParser::parse(UDFXMLSerializer::serializeToData(*applied))) {
    FuzzSupport::fail("content.xml of an applied snapshot does not read back");
  }
  return 0;
}
