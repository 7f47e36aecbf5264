// SPDX-License-Identifier: LicenseRef-Proprietary
// HTML import (Qt's rich-text engine, offscreen) on arbitrary bytes. What it reads, our HTML
// export must carry so that importing that page gives the same visible text.
#include "core/convert/UDFDocumentConverter.h"
#include "fuzz/FuzzSupport.h"

namespace {

QString visibleText(const UDFDocument &document) {
  QString out;
  for (const QChar c : document.plainText()) {
    if (!c.isSpace()) {
      out.append(c);
    }
  }
  return out;
}

}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  FuzzSupport::startGuiApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto document = UDFDocumentConverter::importData(FuzzSupport::bytes(data, size), QStringLiteral("html"));
  if (!document) {
    return 0;
  }
  const QString page = UDFDocumentConverter::exportHTML(document->document, QStringLiteral("fuzz"));
  const auto again = UDFDocumentConverter::importData(page.toUtf8(), QStringLiteral("html"));
  if (!again) {
    FuzzSupport::fail("our HTML export does not import");
  }
  if (visibleText(again->document) != visibleText(document->document)) {
    FuzzSupport::fail("text changed through HTML export and import");
  }
  return 0;
}
