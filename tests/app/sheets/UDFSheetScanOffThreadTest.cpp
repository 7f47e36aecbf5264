// SPDX-License-Identifier: LicenseRef-Proprietary
// The KVKK sheet and the placeholder wizard read the whole document when they open: a long one
// is read on a worker while the window's thread goes on answering.
#include "tests/app/sheets/SheetTestHelpers.h"
#include "tests/app/studio/StudioTestSupport.h"

#include "app/sheets/KVKKSheetUIState.h"
#include "app/sheets/PlaceholderWizardUIState.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioPresenter.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kParagraphs = 20'000;
constexpr int kEveryNth = 100;

// A long document in the shown tab: every hundredth paragraph holds an e-mail address and a
// placeholder, the rest plain words.
void openLongDocument(StudioFixture &f) {
  QStringList lines;
  lines.reserve(kParagraphs);
  for (int index = 0; index < kParagraphs; ++index) {
    lines << (index % kEveryNth == 0 ? QStringLiteral("Dosya [Dosya No %1] için kisi%1@example.com yazıldı").arg(index)
                                     : QStringLiteral("Davacı vekili olarak dilekçemizi sunarız, paragraf %1").arg(index));
  }
  finish(f.model->openSingleFile(writeLinesDocument(f.path(QStringLiteral("uzun.udf")), lines)));
  ASSERT_NE(f.model->activeTab(), nullptr);
}

// Whether a timer of the window's thread fires while the held workers keep the sheet's reading
// from ending: the thread is free, not busy reading.
bool threadAnswersWhileHeld(const std::function<bool()> &readingDone) {
  bool ticked = false;
  QTimer::singleShot(0, [&ticked] { ticked = true; });
  for (int round = 0; round < 20 && !ticked; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return ticked && !readingDone();
}

}

TEST(UDFSheetScanOffThread, TheKVKKSheetScansALongDocumentOnAWorker) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  openLongDocument(f);
  f.model->presenter().present(UDFStudioPresentation::Sheet::kvkk);
  KVKKSheetUIState state(*f.model, f.model->presenter().presentation());
  HeldWorkers held;
  QCoro::Task<void> scanning = state.scan();
  EXPECT_TRUE(threadAnswersWhileHeld([&state] { return state.scanned(); }));
  held.release();
  finish(std::move(scanning));
  ASSERT_TRUE(state.scanned());
  EXPECT_EQ(state.findings().size(), static_cast<size_t>(kParagraphs / kEveryNth));
  EXPECT_EQ(state.selectedIDs().size(), static_cast<qsizetype>(kParagraphs / kEveryNth));
}

TEST(UDFSheetScanOffThread, ThePlaceholderWizardSearchesALongDocumentOnAWorker) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  openLongDocument(f);
  f.model->presenter().present(UDFStudioPresentation::Sheet::placeholderWizard);
  PlaceholderWizardUIState state(*f.model, f.model->presenter().presentation());
  HeldWorkers held;
  QCoro::Task<void> loading = state.load();
  EXPECT_TRUE(threadAnswersWhileHeld([&state] { return state.loaded(); }));
  held.release();
  finish(std::move(loading));
  ASSERT_TRUE(state.loaded());
  EXPECT_EQ(state.fields().size(), static_cast<size_t>(kParagraphs / kEveryNth));
}

// A sheet closed while its reading runs takes nothing of the late result.
TEST(UDFSheetScanOffThread, AKVKKSheetGoneBeforeItsScanEndsIsLeftAlone) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  openLongDocument(f);
  f.model->presenter().present(UDFStudioPresentation::Sheet::kvkk);
  auto *state = new KVKKSheetUIState(*f.model, f.model->presenter().presentation());
  HeldWorkers held;
  QCoro::Task<void> scanning = state->scan();
  delete state;
  held.release();
  finish(std::move(scanning));
  EXPECT_EQ(f.model->presenter().presentation().sheet, UDFStudioPresentation::Sheet::kvkk);
}
