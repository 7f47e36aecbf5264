// SPDX-License-Identifier: LicenseRef-Proprietary
// The sheets are widgets over the studio's state: the web engine, QtPdf, qpdf and Tesseract come
// only through the back-end table of the program that shows them, never with the sheets.
#include "app/sheets/UDFDiffSheetView.h"
#include "tests/support/LoadedLibraries.h"

#include <gtest/gtest.h>

TEST(Sheets_linkage, loadsNoWebEngineOrScanLibraries) {
  ASSERT_FALSE(LoadedLibraries::matching({QStringLiteral("libQt6Core.so")}).isEmpty()) << "the process maps cannot be read";
  const QStringList unwanted = LoadedLibraries::matching({QStringLiteral("libQt6WebEngine"), QStringLiteral("libQt6Pdf"),
                                                          QStringLiteral("libqpdf"), QStringLiteral("libtesseract")});
  EXPECT_TRUE(unwanted.isEmpty()) << unwanted.join(QLatin1Char(' ')).toStdString();
}
