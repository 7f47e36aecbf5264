// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StudioTestSupport.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewState.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "kit/foundation/VelkAppLogger.h"
#include "tests/support/TestPaths.h"
#include "tests/support/UnwrittenPipe.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

TEST(UDFStudioOpening, OpensARealSampleIntoACleanTabAndRecordsIt) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  const QString sample = f.copySample(QStringLiteral("cover-letter.udf"));
  finish(f.model->openSingleFile(sample));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->title(), QStringLiteral("cover-letter.udf"));
  EXPECT_FALSE(tab->isDirty());
  EXPECT_EQ(tab->loadRevision(), 1);
  EXPECT_GT(tab->liveWordCount(), 0);
  ASSERT_EQ(f.model->recentDocuments().entries().size(), 1u);
  EXPECT_EQ(f.model->recentDocuments().entries().front().path, sample);
}

TEST(UDFStudioOpening, AFileAlreadyOpenIsOnlyActivatedWhateverThePathSpelling) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  const QString sample = f.copySample(QStringLiteral("cover-letter.udf"));
  finish(f.model->openSingleFile(sample));
  finish(f.model->createNewBlankDocument());
  QDir::setCurrent(f.folder.path());
  finish(f.model->openSingleFile(QStringLiteral("sub/../cover-letter.udf")));
  EXPECT_EQ(f.model->tabs().size(), 2u);
  EXPECT_EQ(f.model->activeTab()->title(), QStringLiteral("cover-letter.udf"));
  EXPECT_EQ(f.model->recentDocuments().entries().size(), 1u);
}

TEST(UDFStudioOpening, RecentsMatchCleanedAbsolutePaths) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  const QString sample = f.copySample(QStringLiteral("cover-letter.udf"));
  finish(f.model->openSingleFile(sample));
  ASSERT_NE(f.model->activeTab(), nullptr);
  finish(f.model->requestCloseTab(f.model->activeTab()->id()));
  finish(f.model->openSingleFile(f.path(QStringLiteral(".//cover-letter.udf"))));
  ASSERT_EQ(f.model->recentDocuments().entries().size(), 1u);
  EXPECT_EQ(f.model->recentDocuments().entries().front().path, sample);
  UDFRecentDocumentEntry sameFile;
  sameFile.path = f.path(QStringLiteral("x/../cover-letter.udf"));
  f.model->recentDocuments().remove(sameFile);
  EXPECT_TRUE(f.model->recentDocuments().entries().empty());
}

TEST(UDFStudioOpening, AFolderOpensTheCaseFolderHub) {
  StudioFixture f;
  finish(f.model->openSingleFile(f.folder.path()));
  EXPECT_TRUE(f.model->presenter().presentation().shows(UDFStudioPresentation::Sheet::caseFolderHub));
  UDFSheetState *hub = f.model->presenter().sheetState();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->takeInitialFolder(), f.folder.path()) << "the hub takes the folder over";
  EXPECT_TRUE(hub->initialFolder().isEmpty());
  EXPECT_TRUE(f.model->tabs().empty());
  // Shown from the menu the hub starts without a folder, also after one was opened.
  f.model->presenter().present(UDFStudioPresentation::Sheet::caseFolderHub);
  EXPECT_TRUE(f.model->presenter().sheetState()->initialFolder().isEmpty());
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
    f.model->presenter().present(shown);
    const UDFStudioPresentation presentation = f.model->presenter().presentation();
    QPointer<UDFSheetState> state = f.model->presenter().sheetState();
    finish(f.model->openFiles({first, second}));
    EXPECT_TRUE(f.model->presenter().isPresenting(presentation));
    EXPECT_EQ(f.model->presenter().sheetState(), state);
    EXPECT_EQ(f.model->presenter().pendingCaseFolder(), second);
    f.model->presenter().dismissPresentation();
  }
  f.model->presenter().present(Sheet::caseFolderHub);
  ASSERT_NE(f.model->presenter().sheetState(), nullptr);
  EXPECT_EQ(f.model->presenter().sheetState()->initialFolder(), second);
  EXPECT_TRUE(f.model->presenter().pendingCaseFolder().isEmpty());
}

// The error toast names the file as well as the reason (a recent document deleted since, or
// one of several files opened at once); the reader's reason is Turkish in both languages. A
// named pipe is refused as a folder is, without waiting for something to write to it.
TEST(UDFStudioOpening, AFileThatCannotBeReadGivesAnErrorToastNamingItAndNoTab) {
  StudioFixture f;
  const UnwrittenPipe pipe(f.path(QStringLiteral("boru.udf")));
  const struct {
    const char *file;
    VelkLanguage language;
    QString expected;
  } cases[] = {
      {"yok.udf", VelkLanguage::en,
       QStringLiteral("Could not open “yok.udf”: Dosya okunamadı: Böyle bir dosya ya da klasör yok")},
      {"yok.udf", VelkLanguage::tr, QStringLiteral("“yok.udf” açılamadı: Dosya okunamadı: Böyle bir dosya ya da klasör yok")},
      {"boru.udf", VelkLanguage::en, QStringLiteral("Could not open “boru.udf”: Dosya okunamadı: Normal bir dosya değil")},
      {"boru.udf", VelkLanguage::tr, QStringLiteral("“boru.udf” açılamadı: Dosya okunamadı: Normal bir dosya değil")},
  };
  for (const auto &[file, language, expected] : cases) {
    f.model->setLanguage(language);
    finish(f.model->openSingleFile(f.path(QString::fromUtf8(file))));
    EXPECT_TRUE(f.model->tabs().empty());
    EXPECT_TRUE(f.model->toast().toastIsError());
    EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), expected);
  }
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
  EXPECT_TRUE(f.model->recentDocuments().entries().empty());
}

// An import says with its toast what it could not carry over, every line of it, in the
// interface's language, and the toast stays until the user dismisses it, however long the
// reading takes; the document's tab keeps the warnings for the window to tell again. An import
// that lost nothing says only that it was imported, briefly, and its tab holds no warnings.
TEST(UDFStudioOpening, AnImportNamesWhatItCouldNotCarryOverInItsToast) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  const QString lossy = writeBytes(f.path(QStringLiteral("dilekce.rtf")), lossyRtf());
  const QString plain = writeBytes(f.path(QStringLiteral("duz.rtf")), R"({\rtf1 g\u246?vde\par})");
  const struct {
    VelkLanguage language;
    QString lossy;
    QString plain;
  } cases[] = {
      {VelkLanguage::en,
       QStringLiteral("Imported dilekce.rtf as UYAP UDF, with these differences:\n"
                      "• Tables could not be carried over as tables; their cells became separate paragraphs.\n"
                      "• Some pictures could not be carried over.\n"
                      "• The first page's own header could not be carried over; the first page has no header."),
       QStringLiteral("Imported duz.rtf as UYAP UDF")},
      {VelkLanguage::tr,
       QStringLiteral("dilekce.rtf UYAP UDF olarak içe aktarıldı; şu farklarla:\n"
                      "• Tablolar tablo olarak aktarılamadı; hücreleri ayrı paragraflar oldu.\n"
                      "• Bazı görseller aktarılamadı.\n"
                      "• İlk sayfanın kendi üst bilgisi aktarılamadı; ilk sayfada üst bilgi yok."),
       QStringLiteral("duz.rtf UYAP UDF olarak içe aktarıldı")},
  };
  using Kind = UDFImportWarning::Kind;
  const std::vector<UDFImportWarning> lost{{Kind::tableFlattened}, {Kind::imageDropped}, {Kind::firstPageHeaderDropped}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.language.rawValue().toStdString());
    f.model->setLanguage(c.language);
    finish(f.model->openSingleFile(lossy));
    EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), c.lossy);
    EXPECT_TRUE(f.model->toast().toastIsError());
    EXPECT_EQ(f.model->toast().toastDuration(), UDFStudioToast::Duration::untilDismissed);
    EXPECT_EQ(f.model->toast().toastRemainingMilliseconds(), -1) << "a timer runs";
    EXPECT_EQ(f.model->activeTab()->importWarnings(), lost);
    EXPECT_EQ(f.model->activeTab()->importedFileName(), QStringLiteral("dilekce.rtf"));
    f.model->toast().dismissToast();
    EXPECT_FALSE(f.model->toast().toastMessage());

    finish(f.model->openSingleFile(plain));
    EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), c.plain);
    EXPECT_EQ(f.model->toast().toastDuration(), UDFStudioToast::Duration::brief);
    EXPECT_TRUE(f.model->activeTab()->importWarnings().empty());
  }
  // A document opened as UDF came from no import.
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  EXPECT_TRUE(f.model->activeTab()->importWarnings().empty());
  EXPECT_TRUE(f.model->activeTab()->importedFileName().isEmpty());
}

// A lasting warning goes only when dismissed, or when another toast takes its place; dismissing
// a toast that is gone changes nothing.
TEST(UDFStudioOpening, ALastingWarningStaysUntilDismissedOrReplaced) {
  StudioFixture f;
  UDFStudioToast &toast = f.model->toast();
  QSignalSpy changes(&toast, &UDFStudioToast::toastChanged);
  toast.showLastingWarning(
      QStringLiteral("dilekce.rtf UYAP UDF olarak içe aktarıldı; şu farklarla:\n• Bazı görseller aktarılamadı."));
  // Time for a brief toast to go: this one must stay.
  QTest::qWait(UDFStudioToast::kBriefMilliseconds + 200);
  EXPECT_TRUE(toast.toastMessage()) << "it went by itself";
  toast.showToast(QStringLiteral("Kaydedildi"), false);
  EXPECT_EQ(toast.toastMessage(), QStringLiteral("Kaydedildi"));
  EXPECT_EQ(toast.toastDuration(), UDFStudioToast::Duration::brief);
  toast.showLastingWarning(QStringLiteral("uyarı"));
  toast.dismissToast();
  EXPECT_FALSE(toast.toastMessage());
  toast.dismissToast();
  EXPECT_EQ(changes.count(), 4);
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
  EXPECT_EQ(f.model->viewState().selectedInspectorTab(), UDFInspectorTab::pageSetup);
  f.model->setLanguage(VelkLanguage::en);
}

TEST(UDFStudioOpening, TheOpenPanelOpensEveryChosenFileInOrder) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  f.prompts.openAnswers = {{f.copySample(QStringLiteral("cover-letter.udf")), f.copySample(QStringLiteral("fee-letter.udf"))}};
  finish(f.model->presentOpenPanel());
  ASSERT_EQ(f.model->tabs().size(), 2u);
  EXPECT_EQ(f.model->tabs()[1]->title(), QStringLiteral("fee-letter.udf"));
  EXPECT_EQ(f.model->recentDocuments().entries().front().displayName, QStringLiteral("fee-letter.udf"));
}

// The window may go while an open waits on a panel, a worker or the page (the program ends with
// it): the open then finishes without its view model and opens nothing more.
namespace {

QSet<QString> entryIDs(const VelkAppLogger &logger) {
  QSet<QString> ids;
  for (const VelkLogEntry &entry : logger.recentEntries(1000, VelkLogLevel::debug)) {
    ids.insert(entry.id);
  }
  return ids;
}

}

TEST(UDFStudioOpening, AnOpenWhoseViewModelWentMeanwhileEndsWithoutIt) {
  VELK_NEEDS_SAMPLES();
  struct Case {
    const char *name;
    std::function<void(StudioFixture &)> prepare;
    std::function<QCoro::Task<void>(StudioFixture &)> start;
    // Ends the wait the open is in.
    std::function<void(StudioFixture &)> answer;
  };
  const auto pageWaits = [](StudioFixture &f) {
    blankTabOnPage(f, QStringLiteral("Sayın Mahkeme"), true);
    f.bridge.deferSnapshots = true;
  };
  const auto pageAnswers = [](StudioFixture &f) { f.bridge.resolveSnapshot(snapshotWithText(QStringLiteral("Sayın Mahkeme"))); };
  const std::vector<Case> cases = {
      {"open panel", [](StudioFixture &f) { f.prompts.deferOpens = true; },
       [](StudioFixture &f) { return f.model->presentOpenPanel(); },
       [](StudioFixture &f) { f.prompts.resolveOpen({f.copySample(QStringLiteral("cover-letter.udf"))}); }},
      {"several files", [](StudioFixture &) {},
       [](StudioFixture &f) {
         return f.model->openFiles(
             {f.copySample(QStringLiteral("cover-letter.udf")), f.copySample(QStringLiteral("fee-letter.udf"))});
       },
       [](StudioFixture &) {}},
      {"new blank document", pageWaits, [](StudioFixture &f) { return f.model->createNewBlankDocument(); }, pageAnswers},
      {"template", pageWaits,
       [](StudioFixture &f) { return f.model->createFromTemplate(UDFTemplateLibrary::allTemplates().front()); }, pageAnswers},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    StudioFixture f;
    c.prepare(f);
    const std::shared_ptr<VelkAppLogger> logger = f.model->logger();
    const QSet<QString> loggedBefore = entryIDs(*logger);
    const int snapshotsAsked = f.bridge.snapshotRequests;
    HeldWorkers held;
    QCoro::Task<void> opening = c.start(f);
    f.model.reset();
    c.answer(f);
    held.release();
    finish(std::move(opening));

    // A tab of a file is logged as opened as it comes; none of a new document asks the page for
    // more than the one snapshot that the open was waiting on.
    for (const VelkLogEntry &entry : logger->recentEntries(1000, VelkLogLevel::debug)) {
      EXPECT_FALSE(!loggedBefore.contains(entry.id) && entry.message.startsWith(QStringLiteral("Opened")))
          << entry.message.toStdString();
    }
    EXPECT_LE(f.bridge.snapshotRequests, snapshotsAsked + 1);
    EXPECT_TRUE(f.bridge.executed.empty());
    // The recent documents as the next start reads them from the store.
    const UDFStudioViewModel nextStart(f.folder.path() + QStringLiteral("/store"));
    EXPECT_TRUE(nextStart.recentDocuments().entries().empty());
  }
}
