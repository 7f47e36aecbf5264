// SPDX-License-Identifier: LicenseRef-Proprietary
// Reading, applying and writing documents run on a worker while the GUI thread goes on: what
// happened meanwhile (another request, a closed or reloaded tab, more typing) wins over the
// worker's late result.
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"

#include <gtest/gtest.h>

TEST(UDFStudioWorker, TwoRequestsForOneFileWhileItIsReadOpenOneTab) {
  StudioFixture f;
  const QString sample = f.copySample(QStringLiteral("cover-letter.udf"));
  HeldWorkers held;
  QCoro::Task<void> first = f.model->openSingleFile(sample);
  QCoro::Task<void> second = f.model->openSingleFile(sample);
  // Both are reading on a worker; the window has something to show meanwhile.
  EXPECT_TRUE(f.model->openingMessage().has_value());
  EXPECT_TRUE(f.model->tabs().empty());
  held.release();
  finish(std::move(first));
  finish(std::move(second));
  EXPECT_EQ(f.model->tabs().size(), 1u);
  EXPECT_FALSE(f.model->openingMessage().has_value());
}

TEST(UDFStudioWorker, ASnapshotAppliedAfterItsTabReloadedIsDropped) {
  StudioFixture f;
  UDFDocumentTab *tab = blankTabOnPage(f, QStringLiteral("eski sayfa"), false);
  HeldWorkers held;
  QCoro::Task<UDFStudioViewModel::EditorSync> sync = f.model->syncActiveDocumentFromEditor();
  // The page answered at once; its content is being applied on a worker when the model
  // reloads the page.
  tab->raiseLoadRevision();
  held.release();
  EXPECT_EQ(finish(std::move(sync)), UDFStudioViewModel::EditorSync::failed);
  EXPECT_NE(bodyText(tab->document()), QStringLiteral("eski sayfa"));
}

TEST(UDFStudioWorker, ASaveWhoseTabClosedMeanwhileLeavesTheModelAlone) {
  StudioFixture f;
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  f.model->handleEditorContentChanged({tab->id(), 1}, 1, 5);
  f.prompts.saveAnswers = {f.path(QStringLiteral("kapanan.udf"))};
  f.prompts.alertAnswers = {1}; // close without saving
  HeldWorkers held;
  QCoro::Task<bool> save = f.model->saveActiveDocument(false);
  finish(f.model->requestCloseTab(tab->id()));
  held.release();
  EXPECT_TRUE(f.model->tabs().empty());
  EXPECT_FALSE(finish(std::move(save)));
  EXPECT_TRUE(f.model->tabs().empty());
  EXPECT_TRUE(f.model->recentDocuments().empty());
  EXPECT_FALSE(f.model->toastMessage().has_value());
}

// Words typed while the file is written are not in it: the tab stays dirty for them.
TEST(UDFStudioWorker, TypingDuringASaveKeepsTheTabDirty) {
  StudioFixture f;
  UDFDocumentTab *tab = blankTabOnPage(f, QStringLiteral("Sayın Mahkeme"), true);
  const QString written = f.path(QStringLiteral("dilekce.udf"));
  f.prompts.saveAnswers = {written};
  HeldWorkers held;
  QCoro::Task<bool> save = f.model->saveActiveDocument(false);
  f.model->handleEditorContentChanged({tab->id(), 1}, 3, 20);
  held.release();
  EXPECT_TRUE(finish(std::move(save)));
  EXPECT_EQ(savedBodyText(written), QStringLiteral("Sayın Mahkeme"));
  EXPECT_EQ(tab->filePath(), written);
  EXPECT_TRUE(tab->isDirty());
  // With nothing typed during the next save, it leaves the tab clean.
  EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_FALSE(tab->isDirty());
}

// A change made on the model reloads the page; words typed while it was worked out are pulled
// again first, so the reload does not take them away.
TEST(UDFStudioWorker, TypingWhileAStructuralChangeIsWorkedOutIsPulledAgainBeforeTheReload) {
  StudioFixture f;
  UDFDocumentTab *tab = blankTabOnPage(f, QStringLiteral("Sayın"), false);
  HeldWorkers held;
  QCoro::Task<void> edit = f.model->updateActiveHeaderText(QStringLiteral("T.C. ANKARA"));
  f.bridge.snapshot = snapshotWithText(QStringLiteral("Sayın Mahkeme"));
  f.model->handleEditorContentChanged({tab->id(), 1}, 2, 13);
  held.release();
  finish(std::move(edit));
  EXPECT_EQ(bodyText(tab->document()), QStringLiteral("Sayın Mahkeme"));
  EXPECT_TRUE(tab->document().header.has_value());
  EXPECT_EQ(tab->loadRevision(), 2);
}
