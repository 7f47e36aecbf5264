// SPDX-License-Identifier: LicenseRef-Proprietary
// The tests' screenshot helper: a screenshot that shows nothing is a failure, not a file.
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QFileInfo>
#include <QLabel>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// Checks both outcomes of the screenshot helper: a visible widget gives the path of a file with
// content, while an empty one fails the calling test, returns an empty path and writes nothing.
TEST(UiScreenshots_save, writesWhatTheWidgetShows) {
  QLabel shown(QStringLiteral("VelkUDF"));
  shown.resize(120, 40);
  shown.show();
  const QString path = UiScreenshots::save(shown, QStringLiteral("screenshot-helper-check"));
  ASSERT_FALSE(path.isEmpty());
  EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST(UiScreenshots_save, anEmptyGrabFailsTheTestAndGivesNoPath) {
  // Starts with text so that an empty path afterwards can only come from the helper's return
  // value.
  QString path = QStringLiteral("unchanged");
  EXPECT_NONFATAL_FAILURE(
      {
        QWidget empty;
        empty.resize(0, 0);
        path = UiScreenshots::save(empty, QStringLiteral("screenshot-helper-empty"));
      },
      "shows nothing");
  EXPECT_TRUE(path.isEmpty());
  EXPECT_FALSE(
      QFileInfo::exists(QStringLiteral(VELKUDF_BINARY_DIR) + QStringLiteral("/../screenshots/screenshot-helper-empty.png")));
}
