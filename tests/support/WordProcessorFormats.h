// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "core/convert/UDFDocumentConverter.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

// Our word processors' formats, DOCX and RTF, for the tests that take a document through each: our
// own export read back by our own import, and (the LibreOffice checks of our DOCX and RTF) read by
// LibreOffice. Header only: the test support library links no converter.
namespace WordProcessorFormats {

struct Format {
  // The file's extension, which names the format to the import and to LibreOffice.
  const char *extension;
  UDFResult<QByteArray, UDFConversionError> (*exporter)(const UDFDocument &);
};

inline constexpr Format all[] = {{"docx", &UDFDocumentConverter::exportDOCX}, {"rtf", &UDFDocumentConverter::exportRTF}};

// Our export of `document`; empty, and the test failed, when the export fails.
inline QByteArray exported(const UDFDocument &document, const Format &format) {
  const auto bytes = format.exporter(document);
  EXPECT_TRUE(bytes.ok()) << format.extension << ": " << (bytes.ok() ? "" : bytes.error().describe().toStdString());
  return bytes.ok() ? *bytes : QByteArray();
}

// `document` through our export and our import of `format`; an empty document, and the test failed,
// when either fails.
inline UDFDocument roundTrip(const UDFDocument &document, const Format &format) {
  const auto imported = UDFDocumentConverter::importData(exported(document, format), QString::fromLatin1(format.extension));
  EXPECT_TRUE(imported.ok()) << format.extension;
  return imported.ok() ? imported->document : UDFDocument{};
}

}
