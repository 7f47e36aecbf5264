// SPDX-License-Identifier: LicenseRef-Proprietary
// The editor snapshot on arbitrary text: the one-pass reader against the JSON-tree reader it
// stands in for (over UTF-8 and UTF-16, with and without a loaded page whose blocks the text
// may name), decoding, encoding again, and applying it to a document with a header, a footer
// and a table, whose content.xml must then read back.
#include "core/convert/UDFDocumentConverter.h"
#include "core/format/UDFXMLParser.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/render/UDFEditorBridgeCodec.h"
#include "core/render/UDFEditorLoadedPage.h"
#include "core/render/UDFSnapshotStreamReader.h"
#include "core/render/UDFSnapshotTreeReader.h"
#include "fuzz/FuzzSupport.h"

#include <memory>

namespace {

UDFDocument baseDocument() {
  UDFDocument document = UDFDocumentConverter::documentFromPlainText(QStringLiteral("Başlık\nGövde [Ad]\n"));
  document.header = UDFHeader{};
  document.footer = UDFFooter{};
  return document;
}

// A load whose stamp is "s", so that inputs can name its blocks.
const UDFEditorLoadedPage &loadedPage() {
  static const UDFEditorLoadedPage page{QStringLiteral("s"), std::make_shared<const UDFDocument>(baseDocument())};
  return page;
}

// Whenever the stream reader reads a text, the tree reader reads it to the same records.
void checkReadersAgree(const QByteArray &utf8, const UDFEditorLoadedPage *loaded) {
  const auto tree = UDFSnapshotTreeReader::read(utf8, loaded);
  if (const auto stream = UDFSnapshotStreamReader::read(utf8, loaded)) {
    if (!tree || !(*tree == *stream)) {
      FuzzSupport::fail("the stream reader read UTF-8 that the tree reader reads otherwise");
    }
  }
  const QString text = QString::fromUtf8(utf8);
  const auto textTree = UDFSnapshotTreeReader::read(text.toUtf8(), loaded);
  if (const auto stream = UDFSnapshotStreamReader::read(QStringView(text), loaded)) {
    if (!textTree || !(*textTree == *stream)) {
      FuzzSupport::fail("the stream reader read UTF-16 that the tree reader reads otherwise");
    }
  }
  const auto decoded = UDFEditorSnapshotPayload::decode(utf8, loaded);
  if (decoded.ok() != tree.ok() || (decoded.ok() ? !(*decoded == *tree) : !(decoded.error() == tree.error()))) {
    FuzzSupport::fail("decoding gives another result than the tree reader");
  }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray input = FuzzSupport::bytes(data, size);
  checkReadersAgree(input, nullptr);
  checkReadersAgree(input, &loadedPage());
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
