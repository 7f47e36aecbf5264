// SPDX-License-Identifier: LicenseRef-Proprietary
#include "StudioTestSupport.h"

#include "app/studio/UDFDesktopRegistration.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFRecentDocuments.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioDesktop.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioViewState.h"
#include "core/analysis/UDFKVKKAnonymizer.h"
#include "core/container/UDFZipArchive.h"
#include "core/format/UDFDocumentService.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/sign/UDFDocumentServiceSignature.h"
#include "core/templates/UDFPlaceholderEngine.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "tests/core/model/ModelTestSupport.h"
#include "tests/support/CarriedEntriesForm.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPromise>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// A signer that signs nothing: it hands back the document as a plain container.
UDFDocumentOperations::Signer plainSigner() {
  // The document goes back unchanged beside the bytes of its serialized archive, with the report
  // verifySignature gives for it. That is enough for signDocument to run its whole way, from save
  // panel to reloaded tab, without a certificate.
  return [](const UDFDocument &document) -> UDFResult<UDFSignedDocument, QString> {
    auto archive = UDFXMLSerializer::serializeToUDFArchive(document);
    return UDFSignedDocument{archive.value(), document, UDFDocumentService::verifySignature(document)};
  };
}
}

TEST(UDFStudioLegal, SigningTellsSignedCancelledAndFailedApart) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  finish(f.model->createFromTemplate(UDFTemplateLibrary::allTemplates().front()));
  UDFDocumentTab *tab = f.model->activeTab();
  const QString title = tab->title();

  // An empty answer is a dismissed save panel. It must come back as cancelled, not as a failure,
  // and the tab keeps its unsaved state.
  f.prompts.saveAnswers = {std::nullopt};
  EXPECT_EQ(finish(f.model->documentOperations().signDocument(shownDocument(*f.model), plainSigner())),
            UDFSigningOutcome::cancelled());
  EXPECT_TRUE(tab->isDirty());

  // A path is ready here, so what goes wrong is the signer alone. Its error text has to arrive
  // unchanged in the outcome, and the tab keeps its title.
  f.prompts.saveAnswers = {f.path(QStringLiteral("x.udf"))};
  const auto failing = [](const UDFDocument &) -> UDFResult<UDFSignedDocument, QString> {
    return QStringLiteral("yanlış parola");
  };
  EXPECT_EQ(finish(f.model->documentOperations().signDocument(shownDocument(*f.model), failing)),
            UDFSigningOutcome::failed(QStringLiteral("yanlış parola")));
  EXPECT_EQ(tab->title(), title);

  const QString target = f.path(QStringLiteral("imzali.udf"));
  f.prompts.saveAnswers = {target};
  EXPECT_EQ(finish(f.model->documentOperations().signDocument(shownDocument(*f.model), plainSigner())),
            UDFSigningOutcome::signedDocument());
  EXPECT_FALSE(tab->isDirty());
  EXPECT_EQ(tab->filePath(), target);
  // The signed document is loaded back into the tab, which raises the revision from 1 to 2, and
  // the written file heads the recent documents.
  EXPECT_EQ(tab->loadRevision(), 2);
  EXPECT_EQ(f.model->recentDocuments().entries().front().path, target);
  // Index 0 is the first panel, the one that was cancelled. The proposed name drops only the last
  // extension of the title before the ending is added, as in a.b.udf giving a.b-imzali.udf.
  EXPECT_EQ(f.prompts.savePanelsAsked[0].proposedName, QFileInfo(title).completeBaseName() + QStringLiteral("-imzali.udf"));
}

TEST(UDFStudioLegal, ALateSigningNeverClosesASheetOpenedSince) {
  using Sheet = UDFStudioPresentation::Sheet;
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  finish(f.model->createNewBlankDocument());
  // With deferred saves a signing waits at its save panel until resolveSave, so the sheet can be
  // closed and opened again while the signing is under way.
  f.prompts.deferSaves = true;

  f.model->presenter().present(Sheet::sign);
  // QPointer turns null by itself when the state object is destroyed, which is how its end is seen
  // further down.
  QPointer<UDFSheetState> first = f.model->presenter().sheetState();
  auto abandoned = f.model->documentOperations().signDocument(shownDocument(*f.model), plainSigner());
  f.model->presenter().dismissPresentation();
  f.model->presenter().present(Sheet::sign);
  const UDFStudioPresentation second = f.model->presenter().presentation();
  // Both showings are the same kind of sheet, so the generation is what tells them apart. The
  // first state must still be readable here, after its sheet was dismissed and while its signing
  // is unfinished.
  EXPECT_NE(second.generation, first->presentation().generation);
  f.prompts.resolveSave(f.path(QStringLiteral("late.udf")));
  // Dismissing the sheet does not cancel the signing: it still ends as signed. What it may no
  // longer do is close a sheet of another generation.
  EXPECT_EQ(finish(std::move(abandoned)), UDFSigningOutcome::signedDocument());
  EXPECT_TRUE(f.model->presenter().isPresenting(second)) << "the late result of the first showing leaves the second one open";
  EXPECT_EQ(first, nullptr) << "the first showing's state went with it";

  // A signing begun under the sheet now shown does close it on success, and its state goes with
  // it.
  auto current = f.model->documentOperations().signDocument(shownDocument(*f.model), plainSigner());
  f.prompts.resolveSave(f.path(QStringLiteral("now.udf")));
  EXPECT_EQ(finish(std::move(current)), UDFSigningOutcome::signedDocument());
  EXPECT_EQ(f.model->presenter().presentation().sheet, Sheet::none);
  EXPECT_EQ(f.model->presenter().sheetState(), nullptr);
}

TEST(UDFStudioLegal, PlaceholderFillThatMatchesNothingChangesNothingAndSaysSo) {
  StudioFixture f;
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  finish(f.model->documentOperations().applyPlaceholderFill(shownDocument(*f.model),
                                                            {{QStringLiteral("[YOK]"), QStringLiteral("x")}}));
  EXPECT_FALSE(tab->isDirty());
  EXPECT_EQ(tab->loadRevision(), 1);
  ASSERT_TRUE(f.model->toast().toastMessage());
  EXPECT_TRUE(f.model->toast().toastMessage()->startsWith(QStringLiteral("No placeholder was replaced")));
  EXPECT_EQ(f.model->activity().lastCompletedSummary().value_or(QString()),
            tab->title() + QStringLiteral(": No placeholder was replaced: the fields are no longer in the document."));
  // A fill that placed nothing ends as partial, not as done, and its summary is led by the tab's
  // title so that it can be read apart from the tab.
  EXPECT_EQ(f.model->activity().lastCompletedOutcome(), UDFStudioActivity::Outcome::partial);
}

TEST(UDFStudioLegal, TheBusyMessageStaysUntilTheLastScanEnds) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  std::vector<std::shared_ptr<QPromise<UDFDocumentOperations::ScanResult>>> running;
  // Each scan gets a promise that is kept in running, so the code below decides when and in which
  // order the scans end. A future completes only at finish; addResult alone leaves its scan
  // running.
  f.model->documentOperations().setScanRunner([&running](const QString &, UDFScanImportMode) {
    auto promise = std::make_shared<QPromise<UDFDocumentOperations::ScanResult>>();
    promise->start();
    running.push_back(promise);
    return promise->future();
  });
  auto first = f.model->documentOperations().importScan(f.path(QStringLiteral("a.tif")), UDFScanImportMode::embeddedScannedPages);
  auto second = f.model->documentOperations().importScan(f.path(QStringLiteral("b.tif")),
                                                         UDFScanImportMode::embeddedScannedPages);
  ASSERT_EQ(running.size(), 2u);
  running[0]->addResult(UDFDocumentOperations::ScanResult(UDFTemplateLibrary::makeBlankA4()));
  running[0]->finish();
  finish(std::move(first));
  // One scan has ended and one still runs, so the busy message must remain; a plain on and off
  // switch would have cleared it here.
  EXPECT_TRUE(f.model->activity().busyStatusMessage());
  running[1]->addResult(UDFDocumentOperations::ScanResult(UDFScanImportError{UDFScanImportErrc::noPageImages, {}}));
  running[1]->finish();
  finish(std::move(second));
  EXPECT_FALSE(f.model->activity().busyStatusMessage());
  EXPECT_TRUE(f.model->toast().toastIsError());
  // Only the scan that succeeded opened a tab, named after its source with the extension
  // exchanged: a.tif gives a.udf.
  ASSERT_EQ(f.model->tabs().size(), 1u);
  EXPECT_EQ(f.model->tabs()[0]->title(), QStringLiteral("a.udf"));
}

// A scan import that fails on its file names the file and says what it is not, in the window's
// language, as an import: never as a failed export. A file that cannot be read gives the system's
// reason; the recognizer's own failure is no fault of the file and is told as it is.
TEST(UDFStudioLegal, AFailedScanImportNamesItsFileAndWhy) {
  const QString recognizer = QStringLiteral("Metin tanıma başlatılamadı: Türkçe ve İngilizce dil verisi yüklenemedi.");
  // Each row pairs an error with the whole sentence expected in each language. The detail text is
  // empty where the error code alone decides the wording; in the yok.png row the system's reason
  // is expected translated in Turkish, while the sayfa.png row expects its text word for word in
  // both.
  const struct {
    const char *file;
    UDFScanImportError error;
    QString english;
    QString turkish;
  } cases[] = {
      {"notlar.txt",
       {UDFScanImportErrc::imageSourceUnreadable, {}},
       QStringLiteral("Could not import “notlar.txt” as a scan: it is not a picture, a TIFF or a PDF"),
       QStringLiteral("“notlar.txt” tarama olarak içe aktarılamadı: bir görsel, TIFF ya da PDF değil")},
      {"kirik.pdf",
       {UDFScanImportErrc::pdfUnreadable, {}},
       QStringLiteral("Could not import “kirik.pdf” as a scan: the PDF cannot be opened or has no page"),
       QStringLiteral("“kirik.pdf” tarama olarak içe aktarılamadı: PDF açılamıyor ya da sayfası yok")},
      {"bos.tif",
       {UDFScanImportErrc::noPageImages, {}},
       QStringLiteral("Could not import “bos.tif” as a scan: none of its pages can be read as a picture"),
       QStringLiteral("“bos.tif” tarama olarak içe aktarılamadı: sayfalarının hiçbiri görüntü olarak okunamıyor")},
      {"yok.png",
       {UDFScanImportErrc::sourceUnreadable, QStringLiteral("No such file or directory")},
       QStringLiteral("Could not import “yok.png” as a scan: No such file or directory"),
       QStringLiteral("“yok.png” tarama olarak içe aktarılamadı: Böyle bir dosya ya da klasör yok")},
      {"sayfa.png", {UDFScanImportErrc::recognitionFailed, recognizer}, recognizer, recognizer},
  };
  for (const auto &c : cases) {
    for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
      SCOPED_TRACE(std::string(c.file) + " " + language.rawValue().toStdString());
      // A fresh fixture for each pass keeps a toast or tab of an earlier row from deciding this
      // one.
      StudioFixture f;
      f.model->setActiveEditorBridge(nullptr);
      f.model->setLanguage(language);
      // A lambda can capture a variable but not a member such as c.error, hence the local copy,
      // which the runner then holds by value.
      const UDFScanImportError error = c.error;
      f.model->documentOperations().setScanRunner([error](const QString &, UDFScanImportMode) {
        return QtFuture::makeReadyFuture(UDFDocumentOperations::ScanResult(error));
      });
      // No file of that name is written: the runner answers without reading the path, and the
      // message needs only the file name.
      finish(f.model->documentOperations().importScan(f.path(QString::fromLatin1(c.file)), UDFScanImportMode::ocrEditableText));
      EXPECT_TRUE(f.model->toast().toastIsError());
      EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), language == VelkLanguage::en ? c.english : c.turkish);
      EXPECT_TRUE(f.model->tabs().empty());
    }
  }
}

TEST(UDFStudioLegal, SettingsChangedJustBeforeQuittingAreOnDisk) {
  StudioFixture f;
  f.model->viewState().setZoom(40);
  f.model->viewState().toggleDarkPaperMode();
  // The settings file is read straight after this call with no wait, so flushPendingWrites may
  // return only when the pending settings are on disk.
  f.model->flushPendingWrites();
  QFile file(f.path(QStringLiteral("store/settings.json")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(stored.value(QStringLiteral("defaultZoomPercent")).toInt(), 50);
  EXPECT_TRUE(stored.value(QStringLiteral("darkPaperReadingMode")).toBool());
}

namespace {

// An installed editor under the temporary user data folder.
void installDesktopFiles() {
  // Both files go below the generic data folder, where the desktop tools look for applications and
  // MIME packages. The entry claims application/x-uyap-udf and the package ties that type to
  // *.udf, so the type name has to be the same in both.
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  QDir().mkpath(data + QStringLiteral("/applications"));
  QDir().mkpath(data + QStringLiteral("/mime/packages"));
  QFile entry(data + QStringLiteral("/applications/velkudf.desktop"));
  // A failed ASSERT returns from this helper only, not from the test that called it. Such
  // assertions also require the helper to return void.
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  entry.write("[Desktop Entry]\nType=Application\nName=VelkUDF\nExec=VelkUDF %F\nMimeType=application/x-uyap-udf;\n");
  entry.close();
  QFile package(data + QStringLiteral("/mime/packages/velkudf.xml"));
  ASSERT_TRUE(package.open(QIODevice::WriteOnly));
  package.write("<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                "<mime-type type=\"application/x-uyap-udf\"><comment>UYAP UDF</comment><glob pattern=\"*.udf\"/></mime-type>\n"
                "</mime-info>\n");
}

}

TEST(UDFStudioLegal, RegistrationReportsAFailingTool) {
  installDesktopFiles();
  StudioFixture f;
  UDFDesktopRegistration registration;
  // The command false starts and exits with 1, which gives a tool that runs but fails.
  registration.xdgMimeProgram = QStringLiteral("false");
  f.model->setDesktopRegistration(&registration);
  finish(f.model->registerAsDefaultUDFApp());
  EXPECT_TRUE(f.model->toast().toastIsError());
  EXPECT_TRUE(f.model->toast().toastMessage()->contains(QStringLiteral("false exited with 1")));

  // The model was given the address of the registration, so a change made here is seen by the next
  // run. A program that does not exist never starts, and that has to be told differently from a
  // bad exit code.
  registration.xdgMimeProgram = QStringLiteral("/nonexistent/xdg-mime");
  finish(f.model->registerAsDefaultUDFApp());
  EXPECT_TRUE(f.model->toast().toastIsError());
  EXPECT_TRUE(f.model->toast().toastMessage()->contains(QStringLiteral("could not be started")));
}

TEST(UDFStudioLegal, RegistrationMakesTheEditorTheDefaultForUDFFiles) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty()) {
    GTEST_SKIP() << "xdg-utils or shared-mime-info missing";
  }
  installDesktopFiles();
  StudioFixture f;
  finish(f.model->registerAsDefaultUDFApp());
  EXPECT_FALSE(f.model->toast().toastIsError()) << f.model->toast().toastMessage()->toStdString();
  QProcess query;
  // The answer comes from xdg-mime itself, not from the model, so it shows what the desktop really
  // has as default. The output ends with a line break, hence the trimming, and the wait is at most
  // 30 seconds.
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/x-uyap-udf")});
  ASSERT_TRUE(query.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(query.readAllStandardOutput()).trimmed(), QStringLiteral("velkudf.desktop"));
}

TEST(UDFStudioLegal, RegistrationWithoutAnInstalledEditorSaysSo) {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // Another test in the same run may have put the entry into this folder, so it is removed first;
  // when the file is absent, remove just returns false.
  QFile::remove(data + QStringLiteral("/applications/velkudf.desktop"));
  StudioFixture f;
  UDFDesktopRegistration registration;
  // If the tool were tried before the installed entry is looked for, the message would be that it
  // could not be started. The expected text shows that the missing entry ends the registration
  // first.
  registration.xdgMimeProgram = QStringLiteral("/nonexistent/xdg-mime");
  f.model->setDesktopRegistration(&registration);
  finish(f.model->registerAsDefaultUDFApp());
  EXPECT_TRUE(f.model->toast().toastIsError());
  EXPECT_EQ(*f.model->toast().toastMessage(), QStringLiteral("Run from installed VelkUDF to register."));
}

TEST(UDFStudioLegal, PlaceholderFillChangesTheModelAndReloadsThePage) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  // A token that lies within one text run (some of the sample's are split across runs).
  QString token;
  for (const UDFPlaceholderField &field : UDFPlaceholderEngine::detectPlaceholders(tab->document())) {
    // Each token is tried on its own and only the count of the trial is used; the first one with a
    // replacement is taken. The real change to the tab comes from applyPlaceholderFill below.
    if (UDFPlaceholderEngine::fill(tab->document(), {{field.token, QStringLiteral("x")}}).replacedCount > 0) {
      token = field.token;
      break;
    }
  }
  ASSERT_FALSE(token.isEmpty());
  finish(f.model->documentOperations().applyPlaceholderFill(shownDocument(*f.model), {{token, QStringLiteral("2026/77")}}));
  EXPECT_TRUE(tab->isDirty());
  // Opening gave revision 1, the fill makes it 2: the page has to load again to show the new text.
  EXPECT_EQ(tab->loadRevision(), 2);
  EXPECT_TRUE(tab->document().plainText().contains(QStringLiteral("2026/77")));
  EXPECT_TRUE(f.model->activity().lastCompletedSummary()->startsWith(QStringLiteral("✓ Filled ")));
}

// Every field of the real cover letter is placed, those whose "[" stands in a run of its own
// included, and the status bar's counts follow the fill at once.
TEST(UDFStudioLegal, EveryFilledFieldOfTheCoverLetterIsPlacedAndTheCountsFollow) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  f.model->setLanguage(VelkLanguage::en);
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  const qint64 wordsBefore = tab->liveWordCount();
  QMap<QString, QString> values;
  int number = 0;
  for (const UDFPlaceholderField &field : UDFPlaceholderEngine::detectPlaceholders(tab->document())) {
    // The running number makes every value different, so each field can be found again in the text
    // by its own value. A value has four words, which pushes the word count up.
    values.insert(field.token, QStringLiteral("Değer %1 ek sözcük").arg(++number));
  }
  ASSERT_EQ(values.size(), 7);
  finish(f.model->documentOperations().applyPlaceholderFill(shownDocument(*f.model), values));
  const QString text = tab->document().plainText();
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    EXPECT_FALSE(text.contains(it.key())) << it.key().toStdString();
    EXPECT_TRUE(text.contains(it.value())) << it.value().toStdString();
  }
  EXPECT_TRUE(UDFPlaceholderEngine::detectPlaceholders(tab->document()).empty());
  EXPECT_FALSE(f.model->toast().toastIsError());
  EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), QStringLiteral("✓ Filled 7 template placeholder(s)"));
  // The live counts must already equal those of the changed document, with no wait in between.
  EXPECT_EQ(tab->liveWordCount(), tab->document().stats().wordCount);
  EXPECT_EQ(tab->liveCharCount(), tab->document().stats().characterCount);
  EXPECT_GT(tab->liveWordCount(), wordsBefore);

  // Only blank values: nothing was asked for, so nothing is said.
  f.model->toast().showToast(QStringLiteral("earlier"), false);
  finish(
      f.model->documentOperations().applyPlaceholderFill(shownDocument(*f.model), {{values.firstKey(), QStringLiteral("   ")}}));
  EXPECT_EQ(*f.model->toast().toastMessage(), QStringLiteral("earlier"));
}

// A field whose token runs from a text run into a field's value cannot be rewritten as one
// text: the fill names it instead of claiming success.
TEST(UDFStudioLegal, AFieldThatCannotBePlacedIsNamed) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  f.model->setLanguage(VelkLanguage::en);
  using namespace ModelTestSupport;
  // Run, field value and run read together as "Dosya: [dosya no] ve [taraf]". The first token
  // starts in a run and ends in the field's value, the second lies within one run.
  UDFDocument document = UDFTemplateLibrary::makeBlankA4();
  document.blocks = {
      UDFBlock::paragraph(paragraph({run(QStringLiteral("Dosya: [dosya ")),
                                     UDFInlineNode::field(UDFField{.name = QStringLiteral("no"), .value = QStringLiteral("no]")}),
                                     run(QStringLiteral(" ve [taraf]"))}))};
  const QString path = f.path(QStringLiteral("bolunmus.udf"));
  // Saving and opening again sends the split field through the file format, so the fill meets it
  // as it would in a real file.
  ASSERT_TRUE(UDFDocumentService::save(document, path).ok());
  finish(f.model->openSingleFile(path));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_EQ(UDFPlaceholderEngine::detectPlaceholders(tab->document()).size(), 2U);
  finish(f.model->documentOperations().applyPlaceholderFill(
      shownDocument(*f.model),
      {{QStringLiteral("[dosya no]"), QStringLiteral("2026/5")}, {QStringLiteral("[taraf]"), QStringLiteral("Ali")}}));
  EXPECT_TRUE(tab->document().plainText().contains(QStringLiteral("ve Ali")));
  ASSERT_TRUE(f.model->toast().toastMessage().has_value());
  EXPECT_TRUE(f.model->toast().toastIsError());
  EXPECT_TRUE(f.model->toast().toastMessage()->contains(QStringLiteral("could not place [dosya no]")))
      << f.model->toast().toastMessage()->toStdString();
  ASSERT_TRUE(f.model->activity().lastCompletedSummary().has_value());
  EXPECT_EQ(f.model->activity().lastCompletedOutcome(), UDFStudioActivity::Outcome::partial);
}

// After a full fill of one document, a partial fill of another replaces the success line with
// its warning, which names that document and stays when no tab is shown any more; a blank
// fill, which asks for nothing, leaves the line alone.
TEST(UDFStudioLegal, APartialFillAfterAFullOneLeavesItsWarningForItsDocument) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  f.model->setLanguage(VelkLanguage::tr);
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  ASSERT_NE(f.model->activeTab(), nullptr);
  QMap<QString, QString> all;
  for (const UDFPlaceholderField &field : UDFPlaceholderEngine::detectPlaceholders(f.model->activeTab()->document())) {
    all.insert(field.token, QStringLiteral("değer"));
  }
  finish(f.model->documentOperations().applyPlaceholderFill(shownDocument(*f.model), all));
  ASSERT_EQ(f.model->activity().lastCompletedSummary().value_or(QString()), QStringLiteral("✓ 7 şablon alanı belgeye uygulandı"));
  ASSERT_EQ(f.model->activity().lastCompletedOutcome(), UDFStudioActivity::Outcome::done);

  using namespace ModelTestSupport;
  UDFDocument split = UDFTemplateLibrary::makeBlankA4();
  // Here [taraf] lies within one run, and [dosya no] crosses from the run into the field's value.
  // One field is placed and one is not, as the warning counts.
  split.blocks = {UDFBlock::paragraph(
      paragraph({run(QStringLiteral("[taraf] ve [dosya ")),
                 UDFInlineNode::field(UDFField{.name = QStringLiteral("no"), .value = QStringLiteral("no]")})}))};
  const QString path = f.path(QStringLiteral("İkinci Dilekçe.udf"));
  ASSERT_TRUE(UDFDocumentService::save(split, path).ok());
  finish(f.model->openSingleFile(path));
  ASSERT_EQ(f.model->activeTab()->title(), QStringLiteral("İkinci Dilekçe.udf"));
  finish(f.model->documentOperations().applyPlaceholderFill(
      shownDocument(*f.model),
      {{QStringLiteral("[taraf]"), QStringLiteral("Ayşe")}, {QStringLiteral("[dosya no]"), QStringLiteral("2026/5")}}));
  const QString warning = f.model->activity().lastCompletedSummary().value_or(QString());
  EXPECT_TRUE(warning.startsWith(
      QStringLiteral("İkinci Dilekçe.udf: 1 şablon alanı uygulandı, ancak şunlar yerleştirilemedi: [dosya no]")))
      << warning.toStdString();
  EXPECT_EQ(f.model->activity().lastCompletedOutcome(), UDFStudioActivity::Outcome::partial);
  // A fill writes no file, so the warning offers no path to show in a file manager.
  EXPECT_TRUE(f.model->activity().lastCompletedRevealPath().isEmpty());

  finish(f.model->documentOperations().applyPlaceholderFill(shownDocument(*f.model),
                                                            {{QStringLiteral("[dosya no]"), QStringLiteral("  ")}}));
  EXPECT_EQ(f.model->activity().lastCompletedSummary().value_or(QString()), warning) << "a blank fill says nothing";

  // Both tabs were changed by their fills and not saved since, so one alert answer is queued for
  // each close.
  f.prompts.alertAnswers = {1, 1};
  while (!f.model->tabs().empty()) {
    const std::size_t open = f.model->tabs().size();
    finish(f.model->requestCloseActiveTab());
    // Each round must close a tab; if a close were refused, the assertion ends the test instead of
    // letting the loop run on for ever.
    ASSERT_LT(f.model->tabs().size(), open);
  }
  EXPECT_EQ(f.model->activity().lastCompletedSummary().value_or(QString()), warning);
  EXPECT_EQ(f.model->activity().lastCompletedOutcome(), UDFStudioActivity::Outcome::partial);
}

TEST(UDFStudioLegal, AKVKKCopyOpensBesideItsUnchangedSource) {
  VELK_NEEDS_SAMPLES();
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"), QStringLiteral("Dava.udf"))));
  UDFDocumentTab *source = f.model->activeTab();
  ASSERT_NE(source, nullptr);
  const UDFDocument before = source->document();
  finish(f.model->documentOperations().applyKVKKAnonymization(shownDocument(*f.model), UDFKVKKAnonymizer::scan(before),
                                                              std::nullopt));
  ASSERT_EQ(f.model->tabs().size(), 2u);
  UDFDocumentTab *copy = f.model->activeTab();
  EXPECT_EQ(copy->title(), QStringLiteral("Dava-kvkk.udf"));
  // The copy counts as unsaved and has no path, so it is not tied to the source's file and its
  // first save has to ask for a place.
  EXPECT_TRUE(copy->isDirty());
  EXPECT_TRUE(copy->filePath().isEmpty());
  EXPECT_EQ(source->document(), before);
  EXPECT_TRUE(f.model->activity().lastCompletedSummary()->startsWith(QStringLiteral("✓ KVKK anonymized copy created (")));
}

// The masked copy of a signed file is a new document: neither the source's signature nor its
// archive's entries (sign.sgn among them) are the copy's.
TEST(UDFStudioLegal, AKVKKCopyOfASignedFileCarriesNoneOfItsArchive) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  UDFDocument lines = UDFTemplateLibrary::makeBlankA4();
  lines.blocks = {ModelTestSupport::textBlock(QStringLiteral("Davacı T.C. 10000000146"))};
  const QString file = f.path(QStringLiteral("imzali.udf"));
  {
    // The block ends the life of the file object, which closes it and writes out what is buffered,
    // before the studio opens the same path.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Two bytes are enough for sign.sgn: the presence of the entry is what matters here, not
    // whether a signature can be read from it.
    out.write(*UDFZipArchive::createArchive({{QStringLiteral("content.xml"), UDFXMLSerializer::serializeToData(lines)},
                                             {QStringLiteral("sign.sgn"), QByteArray("\x30\x80", 2)}}));
  }
  finish(f.model->openSingleFile(file));
  UDFDocumentTab *source = f.model->activeTab();
  ASSERT_NE(source, nullptr);
  const auto names = [](const UDFDocument &document) {
    QStringList entries;
    for (const UDFArchiveEntrySummary &entry : document.archiveEntries()) {
      entries << entry.name;
    }
    return entries;
  };
  // The source must really carry both entries first, or the empty list of the copy would prove
  // nothing.
  ASSERT_EQ(names(source->document()), (QStringList{QStringLiteral("content.xml"), QStringLiteral("sign.sgn")}));
  finish(f.model->documentOperations().applyKVKKAnonymization(shownDocument(*f.model),
                                                              UDFKVKKAnonymizer::scan(source->document()), std::nullopt));
  ASSERT_EQ(f.model->tabs().size(), 2u);
  UDFDocumentTab *copy = f.model->activeTab();
  EXPECT_TRUE(copy->document().plainText().contains(QStringLiteral("[T.C. KİMLİK GİZLENDİ]")));
  EXPECT_FALSE(copy->document().isSigned());
  EXPECT_EQ(copy->signatureReport().status, UDFSignatureStatus::unsigned_);
  EXPECT_TRUE(names(copy->document()).isEmpty()) << names(copy->document()).join(QLatin1Char(',')).toStdString();
  EXPECT_EQ(names(source->document()), (QStringList{QStringLiteral("content.xml"), QStringLiteral("sign.sgn")}));
}

// A file with the court's editor's properties and an info entry: the masked copy carries neither
// (the verification code would fetch the unmasked original), the summary names them, and its save
// writes content.xml alone. The source keeps them.
TEST(UDFStudioLegal, AKVKKCopyLeavesOutTheEntriesThatIdentifyTheDocumentAndSaysSo) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  UDFDocument lines = UDFTemplateLibrary::makeBlankA4();
  lines.blocks = {ModelTestSupport::textBlock(QStringLiteral("Davacı T.C. 10000000146"))};
  const QString file = f.path(QStringLiteral("Dava.udf"));
  ASSERT_TRUE(CarriedEntriesForm::write(file, UDFXMLSerializer::serializeToData(lines)));
  finish(f.model->openSingleFile(file));
  UDFDocumentTab *source = f.model->activeTab();
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(source->document().carriedEntries.size(), 2u);
  finish(f.model->documentOperations().applyKVKKAnonymization(shownDocument(*f.model),
                                                              UDFKVKKAnonymizer::scan(source->document()), std::nullopt));
  ASSERT_EQ(f.model->tabs().size(), 2u);
  UDFDocumentTab *copy = f.model->activeTab();
  EXPECT_TRUE(copy->document().carriedEntries.empty());
  EXPECT_TRUE(UDFDocumentService::documentProperties(copy->document()).isEmpty());
  // The one replacement is the single T.C. number in the text. The entries left out follow it in
  // the same line, so the user learns of them without opening the file.
  EXPECT_EQ(*f.model->activity().lastCompletedSummary(),
            QStringLiteral("✓ KVKK anonymized copy created (1 replacement(s)); left out: documentproperties.xml, info.xml"));
  EXPECT_EQ(source->document().carriedEntries.size(), 2u);

  const QString saved = f.path(QStringLiteral("Dava-kvkk.udf"));
  // The new copy has no path, so the save takes this answer. Entries dropped from the model must
  // not come back in the written archive, which is read again to see that it holds just one.
  f.prompts.saveAnswers = {saved};
  ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_EQ(CarriedEntriesForm::entriesOf(saved).size(), 1);
  EXPECT_FALSE(TestPaths::readFile(saved).contains("Kx9"));
}

// The wizard's fill changes the document's content; its save gives the file's other entries back
// as they were.
TEST(UDFStudioLegal, AFilledDocumentIsSavedWithTheOtherEntriesOfItsFile) {
  StudioFixture f;
  f.model->setActiveEditorBridge(nullptr);
  UDFDocument lines = UDFTemplateLibrary::makeBlankA4();
  lines.blocks = {ModelTestSupport::textBlock(QStringLiteral("Esas No: [Esas No]"))};
  const QString file = f.path(QStringLiteral("sablon.udf"));
  ASSERT_TRUE(CarriedEntriesForm::write(file, UDFXMLSerializer::serializeToData(lines)));
  // Read before the fill and save, because the save goes over the same file and there would be
  // nothing left to compare with.
  const QList<CarriedEntriesForm::Entry> carried = CarriedEntriesForm::entriesBesideContent(file);
  finish(f.model->openSingleFile(file));
  finish(f.model->documentOperations().applyPlaceholderFill(shownDocument(*f.model),
                                                            {{QStringLiteral("[Esas No]"), QStringLiteral("2026/77")}}));
  ASSERT_TRUE(f.model->activeTab()->isDirty());
  // No answer is queued for a save panel: the tab already has a path, so the save writes to the
  // file it was opened from.
  ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_EQ(savedBodyText(file), QStringLiteral("Esas No: 2026/77"));
  EXPECT_EQ(CarriedEntriesForm::entriesBesideContent(file), carried);
}

// Showing a file or opening a web page says so when no file manager or browser answers, and
// says nothing when one does.
TEST(UDFStudioLegal, NoFileManagerOrBrowserAnsweringIsSaid) {
  StudioFixture f;
  f.model->setLanguage(VelkLanguage::en);
  // Both handlers hold these by reference, so flipping answering later changes how the handlers
  // already installed behave.
  bool answering = true;
  QStringList handedOver;
  // A handler takes the path and a callback for the case that nothing answers. Calling it leads to
  // the toast; not calling it counts as success, which is why the first two requests leave no
  // message.
  f.model->desktop().setFileRevealer([&](const QString &path, const std::function<void()> &onNoAnswer) {
    handedOver << path;
    if (!answering) {
      onNoAnswer();
    }
  });
  f.model->desktop().setUrlOpener([&](const QUrl &url, const std::function<void()> &onNoAnswer) {
    handedOver << url.toString();
    if (!answering) {
      onNoAnswer();
    }
  });
  const QUrl page(QStringLiteral("https://example.org/en/feedback?type=feature"));
  f.model->desktop().revealInFileManager(f.path(QStringLiteral("dilekce.pdf")));
  f.model->desktop().openInBrowser(page);
  EXPECT_EQ(handedOver, (QStringList{f.path(QStringLiteral("dilekce.pdf")), page.toString()}));
  EXPECT_FALSE(f.model->toast().toastMessage().has_value());

  answering = false;
  f.model->desktop().revealInFileManager(f.path(QStringLiteral("dilekce.pdf")));
  EXPECT_TRUE(f.model->toast().toastIsError());
  EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()),
            QStringLiteral("Could not show “dilekce.pdf”: no file manager answered."));
  // It asks the user to look for the file: it stays until read.
  EXPECT_EQ(f.model->toast().toastDuration(), UDFStudioToast::Duration::untilRead);
  EXPECT_GE(f.model->toast().toastRemainingMilliseconds(), 8000);
  f.model->setLanguage(VelkLanguage::tr);
  // The browser gets the address with its query, but the message leaves ?type=feature out. The
  // language was switched just before, and the message is worded in the language set when it is
  // made.
  f.model->desktop().openInBrowser(page);
  EXPECT_TRUE(f.model->toast().toastIsError());
  EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()),
            QStringLiteral("https://example.org/en/feedback açılamadı: yanıt veren bir web tarayıcısı yok."));
}
