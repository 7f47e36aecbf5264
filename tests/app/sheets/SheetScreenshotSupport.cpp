// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/sheets/SheetScreenshotSupport.h"

#include "tests/support/TestPaths.h"

#include <QDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

void saveSheetScreenshot(QWidget *sheet, const QString &name, VelkLanguage language) {
  // Layouts settle on the event loop.
  QTest::qWait(100);
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + name + QLatin1Char('-') + language.rawValue() + QStringLiteral(".png");
  EXPECT_TRUE(sheet->grab().save(path)) << path.toStdString();
}
