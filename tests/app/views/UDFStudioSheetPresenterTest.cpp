// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/studio/StudioTestSupport.h"

#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/views/UDFStudioSheetPresenter.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using Sheet = UDFStudioPresentation::Sheet;

// A window with a presenter whose sheets are plain labels that remember which state they were
// built with, so a test sees each presentation's content and the state it got.
struct PresenterFixture : StudioFixture {
  QWidget window;
  std::map<Sheet, int> builds;
  QPointer<UDFSheetState> lastState;
  UDFStudioSheetPresenter presenter{*model, &window, [this](Sheet sheet) { return contentFor(sheet); }};

  PresenterFixture() {
    window.resize(1020, 680);
    window.show();
  }

  UDFStudioSheetContent contentFor(Sheet sheet) {
    if (sheet == Sheet::settings) {
      return {}; // a sheet without a view
    }
    return {QStringLiteral("Sheet %1").arg(static_cast<int>(sheet)), QSize(400, 300),
            [this, sheet](QDialog *dialog, UDFStudioViewModel &, UDFSheetState &state) {
              ++builds[sheet];
              lastState = &state;
              return new QLabel(QStringLiteral("content %1").arg(static_cast<int>(sheet)), dialog);
            }};
  }

  QPointer<QDialog> shownSheet() const { return presenter.sheet(); }
};

TEST(UDFStudioSheetPresenter, aPresentationShowsItsSheetOverTheWindowWithItsOwnState) {
  PresenterFixture f;
  f.model->presenter().present(Sheet::kvkk);
  QPointer<QDialog> sheet = f.shownSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->parentWidget(), &f.window);
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Sheet %1").arg(static_cast<int>(Sheet::kvkk)));
  EXPECT_EQ(sheet->minimumSize(), QSize(400, 300));
  EXPECT_EQ(f.builds[Sheet::kvkk], 1);
  EXPECT_EQ(f.lastState, f.model->presenter().sheetState());
}

TEST(UDFStudioSheetPresenter, escapeEndsThePresentationAndTheNextOneStartsAfresh) {
  PresenterFixture f;
  f.model->presenter().present(Sheet::diff);
  QPointer<QDialog> first = f.shownSheet();
  ASSERT_NE(first, nullptr);
  QPointer<UDFSheetState> firstState = f.lastState;
  QTest::keyClick(first, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 5000));
  EXPECT_EQ(f.model->presenter().presentation().sheet, Sheet::none);

  f.model->presenter().present(Sheet::diff);
  ASSERT_NE(f.shownSheet(), nullptr);
  EXPECT_EQ(f.builds[Sheet::diff], 2);
  EXPECT_NE(f.lastState, firstState);
}

TEST(UDFStudioSheetPresenter, theViewModelClosesTheSheetItPresented) {
  PresenterFixture f;
  f.model->presenter().present(Sheet::placeholderWizard);
  QPointer<QDialog> sheet = f.shownSheet();
  ASSERT_NE(sheet, nullptr);
  f.model->presenter().dismissPresentation(f.model->presenter().presentation().generation);
  EXPECT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 5000));
  EXPECT_EQ(f.shownSheet(), nullptr);
}

// A new presentation while the sign sheet is up replaces it; the sign sheet going away must not
// end the new presentation.
TEST(UDFStudioSheetPresenter, aNewPresentationReplacesTheSheetOnScreenAndOutlivesItsClosing) {
  PresenterFixture f;
  f.model->presenter().present(Sheet::sign);
  QPointer<QDialog> sign = f.shownSheet();
  f.model->presenter().present(Sheet::caseFolderHub, QStringLiteral("/tmp/case"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return sign.isNull(); }, 5000));
  ASSERT_NE(f.shownSheet(), nullptr);
  // Time for the replaced sheet's closing to end the new presentation: it must not.
  QTest::qWait(50);
  EXPECT_EQ(f.model->presenter().presentation().sheet, Sheet::caseFolderHub);
  EXPECT_EQ(f.builds[Sheet::caseFolderHub], 1);
}

TEST(UDFStudioSheetPresenter, aSheetWithoutAViewShowsNothingAndClosesTheOneBefore) {
  PresenterFixture f;
  f.model->presenter().present(Sheet::kvkk);
  QPointer<QDialog> kvkk = f.shownSheet();
  f.model->presenter().present(Sheet::settings);
  EXPECT_TRUE(QTest::qWaitFor([&] { return kvkk.isNull(); }, 5000));
  EXPECT_EQ(f.shownSheet(), nullptr);
}

} // namespace
