// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/sheets/SheetTestHelpers.h"
#include "tests/app/studio/StudioTestSupport.h"

#include "app/sheets/DiffSheetUIState.h"
#include "app/sheets/UDFDiffLineDelegate.h"
#include "app/sheets/UDFDiffLineListModel.h"
#include "app/sheets/UDFDiffSheetView.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioPresenter.h"
#include "core/container/limits.h"
#include "core/format/UDFDocumentService.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "tests/support/HeldWorkers.h"
#include "tests/support/TestPaths.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

struct DiffFixture : StudioFixture {
  SheetHarness harness{*model};
  QPointer<UDFDiffSheetView> view;

  DiffFixture() {
    model->setLanguage(VelkLanguage::en);
    model->setActiveEditorBridge(nullptr);
  }

  QString write(const QString &name, const QStringList &lines) const { return writeLinesDocument(path(name), lines); }

  void present() {
    view = harness.present(UDFStudioPresentation::Sheet::diff)->findChild<UDFDiffSheetView *>();
    ASSERT_NE(view, nullptr);
  }

  // Chooses `file` in the sheet's open panel and waits until the comparison has ended.
  void choose(const QString &file) {
    prompts.openAnswers = {QStringList{file}};
    clickWidget(view->chooseButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->uiState().isComparing() && prompts.openAnswers.empty(); }, 10000));
    QApplication::processEvents();
  }

  QStringList shownLines() const {
    QStringList lines;
    const UDFDiffLineListModel &rows = view->lineModel();
    for (int row = 0; row < rows.rowCount(); ++row) {
      lines << UDFDiffLineDelegate::prefix(rows.data(rows.index(row), UDFDiffLineListModel::KindRole).toInt()) +
                   rows.data(rows.index(row), Qt::DisplayRole).toString();
    }
    return lines;
  }

  bool presenting() const { return model->presenter().presentation().shows(UDFStudioPresentation::Sheet::diff); }

  // Opens `older` in `language`, shows the sheet and compares with `newer`.
  void compare(VelkLanguage language, const QString &olderName, const QStringList &older, const QString &newerName,
               const QStringList &newer) {
    model->setLanguage(language);
    finish(model->openSingleFile(write(olderName, older)));
    present();
    choose(write(newerName, newer));
  }
};

// The first row of `list` that is not drawn whole: whose text, wrapped at the width the row is
// drawn in, does not take exactly the row's height, which is not as wide as the viewport, or
// which does not end where the next row begins (a row laid out for another width overlaps the
// next one, or leaves a gap); empty when every row is whole.
QString misfitRow(const QListView &list) {
  const QFontMetrics metrics(UDFDiffLineDelegate::textFont());
  const int viewportWidth = list.viewport()->width();
  for (int row = 0; row < list.model()->rowCount(); ++row) {
    const QModelIndex index = list.model()->index(row, 0);
    const QRect drawn = list.visualRect(index);
    const QRect text = UDFDiffLineDelegate::textRect(drawn);
    const QString line = index.data().toString();
    const int needed = std::max(
        metrics.height(), metrics.boundingRect(QRect(0, 0, text.width(), 0), Qt::TextWordWrap | Qt::AlignLeft, line).height());
    const int nextTop = row + 1 < list.model()->rowCount() ? list.visualRect(list.model()->index(row + 1, 0)).top()
                                                           : drawn.bottom() + 1;
    if (drawn.width() != viewportWidth || text.height() != needed || nextTop != drawn.bottom() + 1) {
      return QStringLiteral("row %1: %2 wide in a viewport of %3, text %4 tall for %5, ends at %6 where the next begins at %7")
          .arg(row)
          .arg(drawn.width())
          .arg(viewportWidth)
          .arg(text.height())
          .arg(needed)
          .arg(drawn.bottom())
          .arg(nextTop);
    }
  }
  return {};
}

const QStringList kOlder{QStringLiteral("MADDE 1 - Taraflar"), QStringLiteral("Kira bedeli aylık 10.000 TL'dir."),
                         QStringLiteral("MADDE 2 - Süre")};

}

TEST(UDFDiffSheetView, AChangedLineShowsAddedThenRemovedAndTheCopiedReportCoversEverything) {
  DiffFixture f;
  finish(f.model->openSingleFile(f.write(QStringLiteral("sozlesme.udf"), kOlder)));
  f.present();
  EXPECT_EQ(f.view->shownContent(), f.view->promptContent());
  EXPECT_EQ(f.view->promptText()->text(),
            QStringLiteral("Select another .udf document to compare clause-by-clause against \"sozlesme.udf\"."));
  saveSheetScreenshot(f.harness.sheet(), QStringLiteral("diff-prompt"), VelkLanguage::en);

  QStringList newer = kOlder;
  newer[1] = QStringLiteral("Kira bedeli aylık 12.500 TL'dir.");
  f.choose(f.write(QStringLiteral("sozlesme-v2.udf"), newer));
  ASSERT_EQ(f.prompts.openPanelsAsked.size(), 1u);
  EXPECT_EQ(f.prompts.openPanelsAsked[0].title, QStringLiteral("Select Comparison .udf File"));
  EXPECT_FALSE(f.prompts.openPanelsAsked[0].multipleFiles);
  ASSERT_EQ(f.view->shownContent(), f.view->reportContent());
  EXPECT_EQ(f.view->addedCount()->text(), QStringLiteral("+1 added"));
  EXPECT_EQ(f.view->removedCount()->text(), QStringLiteral("-1 removed"));
  EXPECT_EQ(f.view->unchangedCount()->text(), QStringLiteral("2 unchanged"));
  const QString minus(QChar(0x2212));
  EXPECT_EQ(f.shownLines(),
            (QStringList{QStringLiteral(" MADDE 1 - Taraflar"), QStringLiteral("+Kira bedeli aylık 12.500 TL'dir."),
                         minus + QStringLiteral("Kira bedeli aylık 10.000 TL'dir."), QStringLiteral(" MADDE 2 - Süre")}));
  saveSheetScreenshot(f.harness.sheet(), QStringLiteral("diff-report"), VelkLanguage::en);

  // The filter hides unchanged lines; the counts and the copied report stay whole.
  f.view->onlyDifferences()->click();
  EXPECT_EQ(f.shownLines().size(), 2);
  EXPECT_EQ(f.view->unchangedCount()->text(), QStringLiteral("2 unchanged"));
  QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
  clickWidget(f.view->copyButton());
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("# Belge Karşılaştırma Raporu\n"))) << copied.toStdString();
  EXPECT_TRUE(copied.contains(QStringLiteral("- **Kaynak (Eski):** sozlesme.udf")));
  EXPECT_TRUE(copied.contains(QStringLiteral("- **Hedef (Yeni):** sozlesme-v2.udf")));
  EXPECT_TRUE(copied.contains(QStringLiteral("  MADDE 2 - Süre")));
  EXPECT_EQ(*f.model->toast().toastMessage(), QStringLiteral("Diff report copied"));

  // Rows are selectable and copy as lines.
  f.view->lineList()->selectAll();
  f.view->lineList()->setFocus();
  QTest::keyClick(f.view->lineList(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("+ Kira bedeli aylık 12.500 TL'dir.\n") + minus + QStringLiteral(" Kira bedeli aylık 10.000 TL'dir."));
}

TEST(UDFDiffSheetView, IdenticalTextAndTheFilterShowTheIdenticalMessage) {
  DiffFixture f;
  f.model->setLanguage(VelkLanguage::tr);
  const QString file = f.write(QStringLiteral("ayni.udf"), kOlder);
  finish(f.model->openSingleFile(file));
  f.present();
  EXPECT_TRUE(f.view->promptText()->text().startsWith(QStringLiteral("\"ayni.udf\" belgesiyle madde madde")));
  f.choose(file);
  EXPECT_EQ(f.view->addedCount()->text(), QStringLiteral("+0 eklenen"));
  EXPECT_EQ(f.view->removedCount()->text(), QStringLiteral("-0 silinen"));
  EXPECT_EQ(f.view->unchangedCount()->text(), QStringLiteral("3 aynı"));
  EXPECT_TRUE(f.view->lineList()->isVisible());
  f.view->onlyDifferences()->click();
  EXPECT_FALSE(f.view->lineList()->isVisible());
  EXPECT_TRUE(f.view->identicalText()->isVisible());
  EXPECT_EQ(f.view->identicalText()->text(), QStringLiteral("✓ İki belgenin metin içeriği birebir aynı."));
  saveSheetScreenshot(f.harness.sheet(), QStringLiteral("diff-report"), VelkLanguage::tr);
}

// A file that is not a document leaves the service's message under the prompt; a later good
// comparison clears it; a failure after that keeps the earlier report.
TEST(UDFDiffSheetView, ErrorsShowUnderThePromptAndNeverReplaceAReport) {
  DiffFixture f;
  finish(f.model->openSingleFile(f.write(QStringLiteral("sozlesme.udf"), kOlder)));
  f.present();
  const QString junk = f.path(QStringLiteral("bozuk.udf"));
  QFile out(junk);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("PK\x03\x04 not really a container");
  out.close();
  f.choose(junk);
  EXPECT_EQ(f.view->shownContent(), f.view->promptContent());
  ASSERT_TRUE(f.view->uiState().errorMessage().has_value());
  EXPECT_FALSE(f.view->errorText()->isHidden());
  EXPECT_EQ(f.view->errorText()->textFormat(), Qt::PlainText);
  saveSheetScreenshot(f.harness.sheet(), QStringLiteral("diff-error"), VelkLanguage::en);

  f.choose(f.write(QStringLiteral("v2.udf"), kOlder));
  EXPECT_FALSE(f.view->uiState().errorMessage().has_value());
  EXPECT_EQ(f.view->shownContent(), f.view->reportContent());
  f.choose(junk);
  EXPECT_EQ(f.view->shownContent(), f.view->reportContent());
  EXPECT_EQ(f.view->unchangedCount()->text(), QStringLiteral("3 unchanged"));

  // Cancelling the panel changes nothing.
  f.prompts.openAnswers = {QStringList{}};
  clickWidget(f.view->chooseButton());
  QApplication::processEvents();
  EXPECT_EQ(f.view->shownContent(), f.view->reportContent());
}

// A comparison that fails after one that worked shows its error over the report, whose summary
// names the two files it compared; the next good one takes the error away. In either language.
TEST(UDFDiffSheetView, AFailureAfterAGoodComparisonShowsOverTheReportThatNamesItsFiles) {
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    SCOPED_TRACE(language.rawValue().toStdString());
    DiffFixture f;
    QStringList newer = kOlder;
    newer[1] = QStringLiteral("Kira bedeli aylık 12.500 TL'dir.");
    f.compare(language, QStringLiteral("sozlesme.udf"), kOlder, QStringLiteral("sozlesme-v2.udf"), newer);
    ASSERT_EQ(f.view->shownContent(), f.view->reportContent());
    const QString named = language == VelkLanguage::en ? QStringLiteral("Old: sozlesme.udf  →  New: sozlesme-v2.udf")
                                                       : QStringLiteral("Eski: sozlesme.udf  →  Yeni: sozlesme-v2.udf");
    EXPECT_EQ(f.view->comparedFiles()->text(), named);
    EXPECT_TRUE(f.view->comparedFiles()->isVisible());
    EXPECT_FALSE(f.view->reportErrorStrip()->isVisible());

    // The file is gone by the time it is read.
    f.choose(f.path(QStringLiteral("silinmis.udf")));
    // The strip names the file that failed (the report above it is of another pair); the
    // reader's message, the system's reason included, is Turkish in both languages.
    const QString reason = QStringLiteral("Dosya okunamadı: Böyle bir dosya ya da klasör yok");
    const QString missing = language == VelkLanguage::en ? QStringLiteral("Could not compare with “silinmis.udf”: ") + reason
                                                         : QStringLiteral("“silinmis.udf” ile karşılaştırılamadı: ") + reason;
    EXPECT_EQ(f.view->shownContent(), f.view->reportContent());
    ASSERT_TRUE(f.view->reportErrorStrip()->isVisible());
    EXPECT_EQ(f.view->reportErrorText()->text(), missing);
    EXPECT_EQ(f.view->reportErrorText()->textFormat(), Qt::PlainText);
    EXPECT_EQ(f.view->comparedFiles()->text(), named) << "the report on screen is still the earlier one, and says so";
    EXPECT_EQ(f.view->addedCount()->text().left(2), QStringLiteral("+1"));
    saveSheetScreenshot(f.harness.sheet(), QStringLiteral("diff-error-over-report"), language);

    f.choose(f.write(QStringLiteral("sozlesme-v3.udf"), kOlder));
    EXPECT_FALSE(f.view->reportErrorStrip()->isVisible());
    EXPECT_TRUE(f.view->comparedFiles()->text().endsWith(QStringLiteral("sozlesme-v3.udf")));
  }
}

// Rows are as tall as their text wrapped at the width they are drawn in: when the scroll bar
// comes, and again when the sheet is made wider.
TEST(UDFDiffSheetView, RowsAreAsTallAsTheirTextAtEveryWidth) {
  // Lines of every length, words of many lengths in a different order on each line, so that
  // some line wraps differently for any small change of width.
  const QStringList words{QStringLiteral("ve"),      QStringLiteral("kiracının"),   QStringLiteral("yükümlülükleri"),
                          QStringLiteral("bu"),      QStringLiteral("sözleşmenin"), QStringLiteral("eki"),
                          QStringLiteral("tahliye"), QStringLiteral("aylık")};
  QStringList lines;
  quint32 seed = 7;
  for (int length = 1; length <= 240; ++length) {
    QStringList line;
    for (int word = 0; word < length / 3 + 1; ++word) {
      seed = seed * 1103515245U + 12345U;
      line << words[static_cast<int>((seed >> 16) % words.size())];
    }
    lines << line.join(QLatin1Char(' '));
  }
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    SCOPED_TRACE(language.rawValue().toStdString());
    DiffFixture f;
    // Many more rows than the view lays out at once, and a scroll bar that comes after the first.
    QStringList newer = lines;
    newer[0] = QStringLiteral("Tek satır");
    f.compare(language, QStringLiteral("uzun.udf"), lines, QStringLiteral("yeni.udf"), newer);
    QListView *list = f.view->lineList();
    ASSERT_EQ(list->model()->rowCount(), 241);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->verticalScrollBar()->isVisible(); }, 5000));
    const int narrow = list->viewport()->width();
    EXPECT_TRUE(QTest::qWaitFor([&] { return misfitRow(*list).isEmpty(); }, 5000)) << misfitRow(*list).toStdString();
    list->scrollToBottom();
    saveSheetScreenshot(f.harness.sheet(), QStringLiteral("diff-long-lines"), language);

    f.harness.sheet()->resize(UDFDiffSheetView::kWidth + 340, UDFDiffSheetView::kHeight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->viewport()->width() > narrow + 300; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return misfitRow(*list).isEmpty(); }, 5000)) << misfitRow(*list).toStdString();
    f.harness.sheet()->resize(UDFDiffSheetView::kWidth, UDFDiffSheetView::kHeight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->viewport()->width() == narrow; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return misfitRow(*list).isEmpty(); }, 5000)) << misfitRow(*list).toStdString();
  }
}

// The chosen file goes through the document service: one larger than its limit is refused
// before it is read, with the service's message.
TEST(UDFDiffSheetView, AFileOverTheDocumentLimitIsRefusedUnread) {
  DiffFixture f;
  finish(f.model->openSingleFile(f.write(QStringLiteral("sozlesme.udf"), kOlder)));
  f.present();
  const QString huge = f.path(QStringLiteral("dev.udf"));
  QFile out(huge);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  ASSERT_TRUE(out.resize(UDFLimits::kMaxDocumentFileSize + 1)); // sparse: no disk is spent
  out.close();
  f.choose(huge);
  ASSERT_TRUE(f.view->uiState().errorMessage().has_value());
  EXPECT_TRUE(f.view->uiState().errorMessage()->contains(QStringLiteral("“dev.udf”")))
      << f.view->uiState().errorMessage()->toStdString();
  EXPECT_TRUE(f.view->uiState().errorMessage()->contains(QStringLiteral(": Dosya okunamadı: ")))
      << f.view->uiState().errorMessage()->toStdString();
  EXPECT_EQ(f.view->shownContent(), f.view->promptContent());
}

// The file is read and compared on a worker: a result that arrives after its sheet closed, and
// another showing took its place, lands nowhere; the same file compared while the sheet stays
// gives a report. No window is on screen while the workers are held, for the raster engine
// paints large areas on them.
TEST(UDFDiffSheetView, AResultAfterTheSheetClosedIsDropped) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  finish(f.model->openSingleFile(writeLinesDocument(f.path(QStringLiteral("sozlesme.udf")), kOlder)));
  const QString newer = writeLinesDocument(f.path(QStringLiteral("v2.udf")), {QStringLiteral("Bambaşka")});
  f.model->presenter().present(UDFStudioPresentation::Sheet::diff);
  auto closed = std::make_unique<DiffSheetUIState>(*f.model, f.model->presenter().presentation());
  HeldWorkers held;
  QCoro::Task<void> comparing = closed->compareWith(newer);
  ASSERT_TRUE(closed->isComparing());
  f.model->presenter().dismissPresentation();
  f.model->presenter().present(UDFStudioPresentation::Sheet::diff);
  DiffSheetUIState next(*f.model, f.model->presenter().presentation());
  held.release();
  finish(std::move(comparing));
  EXPECT_FALSE(closed->report().has_value());
  EXPECT_FALSE(next.report().has_value());
  EXPECT_FALSE(next.isComparing());

  finish(next.compareWith(newer));
  ASSERT_TRUE(next.report().has_value());
  EXPECT_FALSE(next.errorMessage().has_value());
}
