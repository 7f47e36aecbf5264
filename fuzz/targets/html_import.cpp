// SPDX-License-Identifier: LicenseRef-Proprietary
// The one reader of other programs' HTML on arbitrary bytes, as a file's import and as a
// clipboard's paste. What it reads, our HTML export must carry so that importing that page gives
// the same visible text; and the blocks a paste hands the editor page, read again from the
// renderer's markup, hold the same text.
#include "core/convert/UDFDocumentConverter.h"
#include "core/convert/html/UDFHTMLPaste.h"
#include "core/convert/html/UDFHTMLReader.h"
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

QString visibleText(const std::vector<UDFBlock> &blocks) {
  QString text;
  for (const UDFBlock &block : blocks) {
    text += block.plainText();
  }
  return visibleText(text);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = FuzzSupport::bytes(data, size);
  const auto document = UDFDocumentConverter::importData(bytes, QStringLiteral("html"));
  if (!document) {
    FuzzSupport::fail("an HTML import failed");
  }
  const QString page = UDFDocumentConverter::exportHTML(document->document, QStringLiteral("fuzz"));
  const auto again = UDFDocumentConverter::importData(page.toUtf8(), QStringLiteral("html"));
  if (!again) {
    FuzzSupport::fail("our HTML export does not import");
  }
  if (visibleText(again->document.plainText()) != visibleText(document->document.plainText())) {
    FuzzSupport::fail("text changed through HTML export and import");
  }

  const UDFHTMLPasteContext context;
  const UDFHTMLPasted pasted = UDFHTMLPaste::render(UDFHTMLReader::decodedFile(bytes), {}, context);
  const UDFHTMLReading pastedBlocks = UDFHTMLPaste::read(UDFHTMLReader::decodedFile(bytes), {}, context);
  const UDFHTMLReading reread = UDFHTMLPaste::read(pasted.markup, {}, context);
  if (visibleText(reread.blocks) != visibleText(pastedBlocks.blocks)) {
    FuzzSupport::fail("text changed through the paste's markup");
  }
  return 0;
}
