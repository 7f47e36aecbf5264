// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFSheetState.h"
#include "core/templates/UDFTemplateLibrary.h"

#include <QDir>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

TEST(UDFStudioOpening, OpensARealSampleIntoACleanTabAndRecordsIt) {
  StudioFixture f;
  const QString sample = f.copySample(QStringLiteral("cover-letter.udf"));
  finish(f.model->openSingleFile(sample));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->title(), QStringLiteral("cover-letter.udf"));
  EXPECT_FALSE(tab->isDirty());
  EXPECT_EQ(tab->loadRevision(), 1);
  EXPECT_GT(tab->liveWordCount(), 0);
  ASSERT_EQ(f.model->recentDocuments().size(), 1u);
  EXPECT_EQ(f.model->recentDocuments().front().path, sample);
}

TEST(UDFStudioOpening, AFileAlreadyOpenIsOnlyActivatedWhateverThePathSpelling) {
  StudioFixture f;
  const QString sample = f.copySample(QStringLiteral("cover-letter.udf"));
  finish(f.model->openSingleFile(sample));
  finish(f.model->createNewBlankDocument());
  QDir::setCurrent(f.folder.path());
  finish(f.model->openSingleFile(QStringLiteral("sub/../cover-letter.udf")));
  EXPECT_EQ(f.model->tabs().size(), 2u);
  EXPECT_EQ(f.model->activeTab()->title(), QStringLiteral("cover-letter.udf"));
  EXPECT_EQ(f.model->recentDocuments().size(), 1u);
}

TEST(UDFStudioOpening, RecentsMatchCleanedAbsolutePaths) {
  StudioFixture f;
  const QString sample = f.copySample(QStringLiteral("cover-letter.udf"));
  finish(f.model->openSingleFile(sample));
  finish(f.model->requestCloseTab(f.model->activeTab()->id()));
  finish(f.model->openSingleFile(f.path(QStringLiteral(".//cover-letter.udf"))));
  ASSERT_EQ(f.model->recentDocuments().size(), 1u);
  EXPECT_EQ(f.model->recentDocuments().front().path, sample);
  UDFRecentDocumentEntry sameFile;
  sameFile.path = f.path(QStringLiteral("x/../cover-letter.udf"));
  f.model->removeRecent(sameFile);
  EXPECT_TRUE(f.model->recentDocuments().empty());
}

TEST(UDFStudioOpening, AFolderOpensTheCaseFolderHub) {
  StudioFixture f;
  finish(f.model->openSingleFile(f.folder.path()));
  EXPECT_TRUE(f.model->presentation().shows(UDFStudioPresentation::Sheet::caseFolderHub));
  UDFSheetState *hub = f.model->sheetState();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->takeInitialFolder(), f.folder.path()) << "the hub takes the folder over";
  EXPECT_TRUE(hub->initialFolder().isEmpty());
  EXPECT_TRUE(f.model->tabs().empty());
  // Shown from the menu the hub starts without a folder, also after one was opened.
  f.model->present(UDFStudioPresentation::Sheet::caseFolderHub);
  EXPECT_TRUE(f.model->sheetState()->initialFolder().isEmpty());
}

// A folder handed over while a sheet is up (a second start, a drop) leaves that sheet alone
// and waits; the hub takes the latest one when it next shows, also from the menu.
TEST(UDFStudioOpening, AFolderHandedOverWhileASheetIsUpWaitsForTheHub) {
  using Sheet = UDFStudioPresentation::Sheet;
  StudioFixture f;
  const QString first = f.path(QStringLiteral("birinci"));
  const QString second = f.path(QStringLiteral("ikinci"));
  ASSERT_TRUE(QDir().mkpath(first));
  ASSERT_TRUE(QDir().mkpath(second));
  for (const Sheet shown : {Sheet::kvkk, Sheet::caseFolderHub}) {
    f.model->present(shown);
    const UDFStudioPresentation presentation = f.model->presentation();
    QPointer<UDFSheetState> state = f.model->sheetState();
    finish(f.model->openFiles({first, second}));
    EXPECT_TRUE(f.model->isPresenting(presentation));
    EXPECT_EQ(f.model->sheetState(), state);
    EXPECT_EQ(f.model->pendingCaseFolder(), second);
    f.model->dismissPresentation();
  }
  f.model->present(Sheet::caseFolderHub);
  ASSERT_NE(f.model->sheetState(), nullptr);
  EXPECT_EQ(f.model->sheetState()->initialFolder(), second);
  EXPECT_TRUE(f.model->pendingCaseFolder().isEmpty());
}

TEST(UDFStudioOpening, AMissingFileGivesAnErrorToastAndNoTab) {
  StudioFixture f;
  finish(f.model->openSingleFile(f.path(QStringLiteral("yok.udf"))));
  EXPECT_TRUE(f.model->tabs().empty());
  EXPECT_TRUE(f.model->toastIsError());
  EXPECT_TRUE(f.model->toastMessage()->startsWith(QStringLiteral("Dosya okunamadı: ")));
}

TEST(UDFStudioOpening, AnImportedTextFileOpensDirtyWithoutAFile) {
  StudioFixture f;
  QFile text(f.path(QStringLiteral("not.txt")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("Birinci satır\n");
  text.close();
  finish(f.model->openSingleFile(text.fileName()));
  finish(f.model->openSingleFile(text.fileName()));
  ASSERT_EQ(f.model->tabs().size(), 2u);
  EXPECT_EQ(f.model->activeTab()->title(), QStringLiteral("not.udf"));
  EXPECT_TRUE(f.model->activeTab()->isDirty());
  EXPECT_TRUE(f.model->recentDocuments().empty());
}

TEST(UDFStudioOpening, UntitledNumbersNeverRepeat) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  finish(f.model->createNewBlankDocument());
  finish(f.model->createNewBlankDocument());
  finish(f.model->requestCloseTab(f.model->activeTab()->id()));
  f.model->setLanguage(VelkLanguage::tr);
  finish(f.model->createNewBlankDocument());
  EXPECT_EQ(f.model->activeTab()->title(), QStringLiteral("Adsız Belge 3.udf"));
  EXPECT_EQ(f.model->selectedInspectorTab(), UDFInspectorTab::pageSetup);
  f.model->setLanguage(VelkLanguage::en);
}

TEST(UDFStudioOpening, TheOpenPanelOpensEveryChosenFileInOrder) {
  StudioFixture f;
  f.prompts.openAnswers = {{f.copySample(QStringLiteral("cover-letter.udf")), f.copySample(QStringLiteral("fee-letter.udf"))}};
  finish(f.model->presentOpenPanel());
  ASSERT_EQ(f.model->tabs().size(), 2u);
  EXPECT_EQ(f.model->tabs()[1]->title(), QStringLiteral("fee-letter.udf"));
  EXPECT_EQ(f.model->recentDocuments().front().displayName, QStringLiteral("fee-letter.udf"));
}
