// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/sheets/SheetTestSupport.h"

#include "tests/app/views/WidgetsAtRest.h"
#include "tests/support/TestPaths.h"

#include "app/sheets/UDFStudioSheetCatalog.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioViewModel.h"
#include "kit/ui/sheets/VelkSheetHost.h"

#include <QDialog>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

void saveSheetScreenshot(QWidget *sheet, const QString &name, VelkLanguage language) {
  settleLayouts();
  saveSheetScreenshotNow(sheet, name, language);
}

void saveSheetScreenshotNow(QWidget *sheet, const QString &name, VelkLanguage language) {
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + name + QLatin1Char('-') + language.rawValue() + QStringLiteral(".png");
  EXPECT_TRUE(sheet->grab().save(path)) << path.toStdString();
}

QDialog *presentSheet(VelkSheetHost &host, UDFStudioViewModel &model, UDFStudioPresentation::Sheet sheet) {
  model.presenter().present(sheet);
  const UDFStudioSheetContent content = UDFStudioSheetCatalog::content(sheet, model.texts());
  UDFSheetState *state = model.presenter().sheetState();
  QDialog *dialog = host.present([&](QDialog *shown) { return content.build(shown, model, *state); }, content.title,
                                 content.minimumSize);
  dialog->resize(content.minimumSize);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
  return dialog;
}
