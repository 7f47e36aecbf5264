// SPDX-License-Identifier: LicenseRef-Proprietary
// The studio's state is driven by tests and tools without a window: the widgets and the web
// engine that hosts the page belong to the shell, which hands the state what it needs of them,
// and the PDF print and the scan import come through the back-end table, which the program fills.
#include "app/studio/UDFStudioViewModel.h"
#include "tests/support/LoadedLibraries.h"

#include <gtest/gtest.h>

TEST(StudioState_linkage, loadsNoWidgetsWebEngineOrScanLibraries) {
  ASSERT_FALSE(LoadedLibraries::matching({QStringLiteral("libQt6Core.so")}).isEmpty()) << "the process maps cannot be read";
  const QStringList unwanted = LoadedLibraries::matching({QStringLiteral("libQt6Widgets"), QStringLiteral("libQt6WebEngine"),
                                                          QStringLiteral("libQt6PrintSupport"), QStringLiteral("libQt6Pdf"),
                                                          QStringLiteral("libqpdf"), QStringLiteral("libtesseract")});
  EXPECT_TRUE(unwanted.isEmpty()) << unwanted.join(QLatin1Char(' ')).toStdString();
}
