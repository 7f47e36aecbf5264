// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/container/UDFZipArchive.h"
#include "core/format/UDFXMLParser.h"
#include "core/model/UDFDocument.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

// A real sample's content as a document: its content.xml read from the archive and parsed.
inline UDFDocument sampleDocument(const QString &fileName) {
  const QByteArray bytes = TestPaths::readSample(fileName);
  const auto entries = UDFZipArchive::readEntries(bytes);
  EXPECT_TRUE(entries.ok()) << fileName.toStdString();
  if (!entries.ok()) {
    return {};
  }
  for (const UDFZipEntry &entry : entries.value()) {
    if (entry.name() == QLatin1String("content.xml")) {
      auto document = UDFXMLParser::parse(entry.data());
      EXPECT_TRUE(document.ok()) << fileName.toStdString();
      return document.ok() ? document.value() : UDFDocument{};
    }
  }
  ADD_FAILURE() << "no content.xml in " << fileName.toStdString();
  return {};
}
