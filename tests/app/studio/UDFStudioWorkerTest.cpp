// SPDX-License-Identifier: LicenseRef-Proprietary
// Reading, applying and writing documents run on a worker while the GUI thread goes on: what
// happened meanwhile (another request, a closed or reloaded tab, more typing) wins over the
// worker's late result.
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFStructuralEdits.h"
#include "app/studio/UDFTakenFuture.h"
#include "core/analysis/UDFKVKKAnonymizer.h"
#include "core/templates/UDFPlaceholderEngine.h"
#include "tests/support/CopyCounted.h"
#include "tests/support/TestPaths.h"

#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(UDFStudioWorker, TwoRequestsForOneFileWhileItIsReadOpenOneTab) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  const QString sample = f.copySample(QStringLiteral("cover-letter.udf"));
  HeldWorkers held;
  QCoro::Task<void> first = f.model->openSingleFile(sample);
  QCoro::Task<void> second = f.model->openSingleFile(sample);
  // Both are reading on a worker; the window has something to show meanwhile.
  EXPECT_TRUE(f.model->activity().openingMessage().has_value());
  EXPECT_TRUE(f.model->tabs().empty());
  held.release();
  finish(std::move(first));
  finish(std::move(second));
  EXPECT_EQ(f.model->tabs().size(), 1u);
  EXPECT_FALSE(f.model->activity().openingMessage().has_value());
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
  EXPECT_TRUE(f.model->recentDocuments().entries().empty());
  EXPECT_FALSE(f.model->toast().toastMessage().has_value());
}

// Words typed while the file is written are not in it: the tab stays dirty for them, as the page
// says when told of the save.
TEST(UDFStudioWorker, TypingDuringASaveKeepsTheTabDirty) {
  StudioFixture f;
  UDFDocumentTab *tab = blankTabOnPage(f, QStringLiteral("Sayın Mahkeme"), true);
  const QString written = f.path(QStringLiteral("dilekce.udf"));
  f.prompts.saveAnswers = {written};
  HeldWorkers held;
  QCoro::Task<bool> save = f.model->saveActiveDocument(false);
  f.model->handleEditorContentChanged({tab->id(), 1}, 3, 20);
  f.bridge.contentState = editedPageState();
  held.release();
  EXPECT_TRUE(finish(std::move(save)));
  EXPECT_EQ(savedBodyText(written), QStringLiteral("Sayın Mahkeme"));
  EXPECT_EQ(tab->filePath(), written);
  EXPECT_TRUE(tab->isDirty());
  // With nothing typed during the next save, it leaves the tab clean.
  f.bridge.contentState = UDFEditorContentState{};
  EXPECT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_FALSE(tab->isDirty());
}

// A change made on the model reloads the page; words typed while it was worked out are pulled
// again first, so the reload does not take them away.
TEST(UDFStudioWorker, TypingWhileAStructuralChangeIsWorkedOutIsPulledAgainBeforeTheReload) {
  StudioFixture f;
  UDFDocumentTab *tab = blankTabOnPage(f, QStringLiteral("Sayın"), false);
  HeldWorkers held;
  QCoro::Task<void> edit = f.model->structuralEdits().updateActiveHeaderText(QStringLiteral("T.C. ANKARA"));
  f.bridge.snapshot = snapshotWithText(QStringLiteral("Sayın Mahkeme"));
  f.model->handleEditorContentChanged({tab->id(), 1}, 2, 13);
  held.release();
  finish(std::move(edit));
  EXPECT_EQ(bodyText(tab->document()), QStringLiteral("Sayın Mahkeme"));
  EXPECT_TRUE(tab->document().header.has_value());
  EXPECT_EQ(tab->loadRevision(), 2);
}

namespace {

// A placeholder of `document` that lies within one text run, so filling it replaces something.
QString fillableToken(const UDFDocument &document) {
  for (const UDFPlaceholderField &field : UDFPlaceholderEngine::detectPlaceholders(document)) {
    if (UDFPlaceholderEngine::fill(document, {{field.token, QStringLiteral("x")}}).replacedCount > 0) {
      return field.token;
    }
  }
  return {};
}

// What may happen to the tab while a change of its document is worked out.
enum class Meanwhile { nothing, reloaded, closed };

struct MeanwhileCase {
  const char *name;
  Meanwhile meanwhile;
};

void happen(StudioFixture &f, UDFDocumentTab *tab, Meanwhile meanwhile) {
  if (meanwhile == Meanwhile::reloaded) {
    tab->raiseLoadRevision();
  } else if (meanwhile == Meanwhile::closed) {
    finish(f.model->requestCloseTab(tab->id()));
  }
}

const MeanwhileCase meanwhileCases[] = {
    {"nothing", Meanwhile::nothing}, {"reloaded", Meanwhile::reloaded}, {"closed", Meanwhile::closed}};

}

// The fill is worked out on a worker while the window goes on; its result lands only in the tab
// as it was when the fill began.
TEST(UDFStudioWorker, APlaceholderFillIsWorkedOutOffTheWindowAndDroppedWhenItsTabMoved) {
  VELK_NEEDS_SAMPLES();
  for (const MeanwhileCase &c : meanwhileCases) {
    SCOPED_TRACE(c.name);
    StudioFixture f;
    finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
    QPointer<UDFDocumentTab> tab = f.model->activeTab();
    ASSERT_NE(tab, nullptr);
    const QString token = fillableToken(tab->document());
    ASSERT_FALSE(token.isEmpty());
    HeldWorkers held;
    QCoro::Task<void> fill = f.model->documentOperations().applyPlaceholderFill(shownDocument(*f.model),
                                                                                {{token, QStringLiteral("2026/77")}});
    EXPECT_EQ(tab->loadRevision(), 1);
    EXPECT_FALSE(tab->document().plainText().contains(QStringLiteral("2026/77")));
    happen(f, tab, c.meanwhile);
    held.release();
    finish(std::move(fill));
    if (c.meanwhile == Meanwhile::closed) {
      EXPECT_TRUE(f.model->tabs().empty());
      EXPECT_FALSE(f.model->activity().lastCompletedSummary().has_value());
      continue;
    }
    const bool filled = c.meanwhile == Meanwhile::nothing;
    EXPECT_EQ(tab->document().plainText().contains(QStringLiteral("2026/77")), filled);
    EXPECT_EQ(tab->isDirty(), filled);
    EXPECT_EQ(tab->loadRevision(), 2);
    EXPECT_EQ(f.model->activity().lastCompletedSummary().has_value(), filled);
  }
}

// The masked copy is made on a worker; it opens beside its source, not after the source closed.
TEST(UDFStudioWorker, AKVKKCopyIsMadeOffTheWindowAndOpensOnlyBesideItsSource) {
  VELK_NEEDS_SAMPLES();
  for (const MeanwhileCase &c : {meanwhileCases[0], meanwhileCases[2]}) {
    SCOPED_TRACE(c.name);
    StudioFixture f;
    finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"), QStringLiteral("Dava.udf"))));
    UDFDocumentTab *source = f.model->activeTab();
    ASSERT_NE(source, nullptr);
    std::vector<UDFKVKKFinding> findings = UDFKVKKAnonymizer::scan(source->document());
    HeldWorkers held;
    QCoro::Task<void> masking = f.model->documentOperations().applyKVKKAnonymization(shownDocument(*f.model), std::move(findings),
                                                                                     std::nullopt);
    EXPECT_EQ(f.model->tabs().size(), 1u);
    happen(f, source, c.meanwhile);
    held.release();
    finish(std::move(masking));
    if (c.meanwhile == Meanwhile::closed) {
      EXPECT_TRUE(f.model->tabs().empty());
      EXPECT_FALSE(f.model->activity().lastCompletedSummary().has_value());
      continue;
    }
    ASSERT_EQ(f.model->tabs().size(), 2u);
    EXPECT_EQ(f.model->activeTab()->title(), QStringLiteral("Dava-kvkk.udf"));
    EXPECT_TRUE(f.model->activity().lastCompletedSummary()->startsWith(QStringLiteral("✓ KVKK anonymized copy created (")));
  }
}

namespace {

QCoro::Task<CopyCounted> takeFromWorker(std::shared_ptr<int> copies) {
  UDFTakenFuture taking(QtConcurrent::run([copies] { return CopyCounted(copies); }));
  co_return co_await taking;
}

}

TEST(UDFStudioWorker, AWorkersResultIsHandedOverWithoutACopy) {
  auto copies = std::make_shared<int>(0);
  const CopyCounted taken = finish(takeFromWorker(copies));
  EXPECT_EQ(*copies, 0);
  EXPECT_EQ(taken.copies, copies);
}

TEST(UDFStudioWorker, TheDocumentATabLetsGoOfIsFreedOnAWorker) {
  const std::function<void(std::unique_ptr<UDFDocumentTab> &)> lettingGo[] = {
      [](std::unique_ptr<UDFDocumentTab> &tab) { tab->setDocument(UDFDocument{}); },
      [](std::unique_ptr<UDFDocumentTab> &tab) { tab->setDocumentFromEditor(UDFDocument{}); },
      [](std::unique_ptr<UDFDocumentTab> &tab) { tab.reset(); },
  };
  int row = 0;
  for (const auto &letGo : lettingGo) {
    SCOPED_TRACE(row++);
    UDFDocument document;
    document.blocks.push_back(modelParagraph(QStringLiteral("uzun bir belge")));
    auto tab = std::make_unique<UDFDocumentTab>(QUuid::createUuid(), QStringLiteral("belge.udf"), QString(), std::move(document),
                                                UDFSignatureReport{}, UDFDocumentStats{}, false);
    const std::weak_ptr<const UDFDocument> old = tab->sharedDocument();
    HeldWorkers held;
    letGo(tab);
    // The tab held the last reference: the document waits for a worker to free it.
    EXPECT_FALSE(old.expired());
    held.release();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(old.expired());
  }
}
