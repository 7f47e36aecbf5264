// SPDX-License-Identifier: LicenseRef-Proprietary
// HTML import (Qt's rich-text engine, offscreen) on arbitrary bytes.
#include "core/convert/UDFDocumentConverter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  FuzzSupport::startGuiApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const auto document = UDFDocumentConverter::importData(FuzzSupport::bytes(data, size), QStringLiteral("html"));
  if (document) {
    document->plainText();
  }
  return 0;
}
