// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/format/UDFDocumentService.h"
#include "core/model/UDFDocument.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

// A real sample opened the way the editor opens it.
inline UDFDocument sampleDocument(const QString &fileName) {
  auto document = UDFDocumentService::openFile(TestPaths::sample(fileName));
  EXPECT_TRUE(document.ok()) << fileName.toStdString();
  return document.ok() ? document.value() : UDFDocument{};
}
