// SPDX-License-Identifier: LicenseRef-Proprietary
// The studio's state is driven by tests and tools without a window: the widgets and the web
// engine that hosts the page belong to the shell, which hands the state what it needs of them.
#include "app/studio/UDFStudioViewModel.h"
#include "tests/support/LoadedLibraries.h"

#include <gtest/gtest.h>

TEST(StudioState_linkage, loadsNoWidgetsAndNoPageHost) {
  ASSERT_FALSE(LoadedLibraries::matching({QStringLiteral("libQt6Core.so")}).isEmpty()) << "the process maps cannot be read";
  // The web engine's core still comes with the format table's PDF export until that is loaded
  // on demand; the page host's view, channel wiring and printing never come.
  const QStringList unwanted = LoadedLibraries::matching(
      {QStringLiteral("libQt6Widgets"), QStringLiteral("libQt6WebEngineWidgets"), QStringLiteral("libQt6PrintSupport")});
  EXPECT_TRUE(unwanted.isEmpty()) << unwanted.join(QLatin1Char(' ')).toStdString();
}
