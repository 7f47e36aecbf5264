// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/sheets/SheetTestHelpers.h"
#include "tests/app/studio/StudioTestSupport.h"
#include "tests/core/sign/SignTestSupport.h"

#include "app/sheets/DiffSheetUIState.h"
#include "app/sheets/KVKKSheetUIState.h"
#include "app/sheets/PlaceholderWizardUIState.h"
#include "app/sheets/SignSheetUIState.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFSheetState.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>
#include <functional>

namespace {

using Sheet = UDFStudioPresentation::Sheet;
constexpr int kActionWaitMs = 20000;

const QString kFirstClosed = QStringLiteral("“dava.udf” was closed, so nothing was done.");

// A sheet brought up over dava.udf. While it shows, a second start hands over baska.udf, whose
// tab comes forward behind the sheet, as the single instance does with a forwarded file; or
// dava.udf is closed. The two lie in two cases' folders.
struct SheetOverTwoDocuments : StudioFixture {
  SheetHarness harness{*model};
  TestPKI pki;
  QUuid firstID;
  UDFDocumentTab *second = nullptr;
  QDialog *sheet = nullptr;

  SheetOverTwoDocuments() {
    model->setLanguage(VelkLanguage::en);
    model->setActiveEditorBridge(nullptr);
    model->documentOperations().setTokenScanner([] { return UDFTokenEnvironmentReport{}; });
    pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök"));
    pki.makeCertificate(QStringLiteral("avukat"), QStringLiteral("root"), QStringLiteral("/CN=Av. Deniz Yılmaz"));
    pki.writeFile(QStringLiteral("avukat.p12"), pki.makePKCS12(QStringLiteral("avukat"), QStringLiteral("parola")));
    QDir().mkpath(firstFolder());
    QDir().mkpath(secondFolder());
  }

  UDFDocumentTab *first() const { return model->tab(firstID); }
  QString firstFolder() const { return path(QStringLiteral("dava1/2026-11 Esas")); }
  QString secondFolder() const { return path(QStringLiteral("dava2/2026-55 Esas")); }
  QString inFirstFolder(const QString &name) const { return firstFolder() + QLatin1Char('/') + name; }

  void present(Sheet which) {
    finish(model->openSingleFile(
        writeLinesDocument(inFirstFolder(QStringLiteral("dava.udf")),
                           {QStringLiteral("Davacı T.C. 10000000146"), QStringLiteral("Esas No: [Dosya No]")})));
    ASSERT_NE(model->activeTab(), nullptr);
    firstID = model->activeTab()->id();
    sheet = harness.present(which);
    ASSERT_NE(sheet, nullptr);
  }

  void handOverSecond() {
    finish(model->openSingleFile(
        writeLinesDocument(secondFolder() + QStringLiteral("/baska.udf"),
                           {QStringLiteral("Başka T.C. 10000000146"), QStringLiteral("Esas No: [Dosya No]")})));
    second = model->activeTab();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->id(), firstID);
    ASSERT_FALSE(model->presenter().presentation().shows(Sheet::none)) << "the sheet went";
  }

  void closeFirst() {
    finish(model->requestCloseTab(firstID));
    ASSERT_EQ(first(), nullptr);
  }

  // The state of the sheet on screen: its view's, or the presentation's.
  template <typename State> State *state() const {
    if (auto *own = sheet->findChild<State *>()) {
      return own;
    }
    return model->presenter().sheetState() != nullptr ? model->presenter().sheetState()->findChild<State *>() : nullptr;
  }

  bool namesFirst() const {
    const QList<QLabel *> labels = sheet->findChildren<QLabel *>();
    return std::any_of(labels.begin(), labels.end(),
                       [](const QLabel *label) { return label->text().contains(QStringLiteral("Document: dava.udf")); });
  }

  QString toast() const { return model->toast().toastIsError() ? model->toast().toastMessage().value_or(QString()) : QString(); }
};

bool waitForAction(const std::function<bool()> &done) { return QTest::qWaitFor(done, kActionWaitMs); }

struct SheetAction {
  const char *name;
  Sheet sheet;
  // Until the sheet has read its document.
  std::function<bool(SheetOverTwoDocuments &)> ready;
  std::function<void(SheetOverTwoDocuments &)> act;
  // Once the action is done, what it did to the first document (and not to the second).
  std::function<void(SheetOverTwoDocuments &)> expectDoneToFirst;
  // What the user is told when the first document was closed before the action.
  std::function<QString(SheetOverTwoDocuments &)> told;
  // Nothing was done when the first document was closed.
  std::function<void(SheetOverTwoDocuments &)> expectNothingDone;
};

std::vector<SheetAction> sheetActions() {
  return {
      {"sign", Sheet::sign, [](SheetOverTwoDocuments &f) { return !f.state<SignSheetUIState>()->isScanning(); },
       [](SheetOverTwoDocuments &f) {
         SignSheetUIState *sign = f.state<SignSheetUIState>();
         sign->setMode(SignSheetUIState::certificateFile);
         f.prompts.openAnswers.push_back({f.pki.path(QStringLiteral("avukat.p12"))});
         finish(sign->chooseCertificateFile());
         sign->setPassPhrase(QStringLiteral("parola"));
         f.prompts.saveAnswers.push_back(f.inFirstFolder(QStringLiteral("imzali.udf")));
         finish(sign->performSign());
       },
       [](SheetOverTwoDocuments &f) {
         ASSERT_TRUE(waitForAction([&] { return f.model->presenter().presentation().shows(Sheet::none); }));
         ASSERT_EQ(f.prompts.savePanelsAsked.size(), 1U);
         // The signed copy is proposed beside its document, not in the other case's folder.
         EXPECT_EQ(f.prompts.savePanelsAsked[0].directory, f.firstFolder());
         EXPECT_EQ(f.prompts.savePanelsAsked[0].proposedName, QStringLiteral("dava-imzali.udf"));
         EXPECT_TRUE(f.first()->document().isSigned());
         EXPECT_EQ(f.first()->filePath(), f.inFirstFolder(QStringLiteral("imzali.udf")));
         EXPECT_FALSE(f.second->document().isSigned());
         EXPECT_EQ(f.second->title(), QStringLiteral("baska.udf"));
       },
       [](SheetOverTwoDocuments &f) { return f.state<SignSheetUIState>()->errorMessage().value_or(QString()); },
       [](SheetOverTwoDocuments &f) {
         EXPECT_TRUE(f.prompts.savePanelsAsked.empty());
         EXPECT_FALSE(QFileInfo::exists(f.inFirstFolder(QStringLiteral("imzali.udf"))));
         EXPECT_FALSE(f.second->document().isSigned());
       }},
      {"KVKK", Sheet::kvkk, [](SheetOverTwoDocuments &f) { return f.state<KVKKSheetUIState>()->scanned(); },
       [](SheetOverTwoDocuments &f) { f.state<KVKKSheetUIState>()->createAnonymizedCopy(); },
       [](SheetOverTwoDocuments &f) {
         ASSERT_TRUE(waitForAction([&] { return f.model->tabs().size() == 3; }));
         const UDFDocumentTab *copy = f.model->activeTab();
         EXPECT_EQ(copy->title(), QStringLiteral("dava-kvkk.udf"));
         const QString text = copy->document().plainText();
         EXPECT_TRUE(text.startsWith(QStringLiteral("Davacı T.C. [T.C. KİMLİK GİZLENDİ]"))) << text.toStdString();
         // The copy has no file yet: saving it proposes the folder of the document it was made of.
         f.prompts.saveAnswers.push_back(std::nullopt);
         EXPECT_FALSE(finish(f.model->saveActiveDocument(false)));
         ASSERT_EQ(f.prompts.savePanelsAsked.size(), 1U);
         EXPECT_EQ(f.prompts.savePanelsAsked[0].directory, f.firstFolder());
         EXPECT_EQ(f.prompts.savePanelsAsked[0].proposedName, QStringLiteral("dava-kvkk.udf"));
       },
       [](SheetOverTwoDocuments &f) { return f.toast(); },
       [](SheetOverTwoDocuments &f) { EXPECT_EQ(f.model->tabs().size(), 1U); }},
      {"placeholder wizard", Sheet::placeholderWizard,
       [](SheetOverTwoDocuments &f) { return f.state<PlaceholderWizardUIState>()->loaded(); },
       [](SheetOverTwoDocuments &f) {
         PlaceholderWizardUIState *wizard = f.state<PlaceholderWizardUIState>();
         wizard->setValue(QStringLiteral("[Dosya No]"), QStringLiteral("2026/77"));
         wizard->apply();
       },
       [](SheetOverTwoDocuments &f) {
         ASSERT_TRUE(
             waitForAction([&] { return f.first()->document().plainText().contains(QStringLiteral("Esas No: 2026/77")); }));
         EXPECT_TRUE(f.first()->isDirty());
         EXPECT_TRUE(f.second->document().plainText().contains(QStringLiteral("[Dosya No]")));
         EXPECT_FALSE(f.second->isDirty());
       },
       [](SheetOverTwoDocuments &f) { return f.toast(); },
       [](SheetOverTwoDocuments &f) {
         EXPECT_TRUE(f.second->document().plainText().contains(QStringLiteral("[Dosya No]")));
         EXPECT_FALSE(f.second->isDirty());
       }},
      {"comparison", Sheet::diff, [](SheetOverTwoDocuments &) { return true; },
       [](SheetOverTwoDocuments &f) {
         f.prompts.openAnswers.push_back(
             {writeLinesDocument(f.inFirstFolder(QStringLiteral("yeni.udf")), {QStringLiteral("Yeni metin")})});
         finish(f.state<DiffSheetUIState>()->chooseComparisonFile());
       },
       [](SheetOverTwoDocuments &f) {
         // The file to compare with is looked for beside the sheet's document.
         ASSERT_EQ(f.prompts.openPanelsAsked.size(), 1U);
         EXPECT_EQ(f.prompts.openPanelsAsked[0].directory, f.firstFolder());
         const std::optional<UDFDiffReport> &report = f.state<DiffSheetUIState>()->report();
         ASSERT_TRUE(report.has_value());
         EXPECT_EQ(report->leftTitle, QStringLiteral("dava.udf"));
         EXPECT_TRUE(report->markdownSummary().contains(QStringLiteral("Davacı T.C. 10000000146")));
       },
       [](SheetOverTwoDocuments &f) { return f.state<DiffSheetUIState>()->errorMessage().value_or(QString()); },
       [](SheetOverTwoDocuments &f) { EXPECT_FALSE(f.state<DiffSheetUIState>()->report().has_value()); }},
  };
}

}

// A file handed over by a second start comes forward behind a sheet that is up; the sheet goes
// on acting on the document it was opened for, which it names.
TEST(UDFSheetDocument, ASheetActsOnItsDocumentWhenAnotherComesForward) {
  for (const SheetAction &action : sheetActions()) {
    SCOPED_TRACE(action.name);
    SheetOverTwoDocuments f;
    ASSERT_NO_FATAL_FAILURE(f.present(action.sheet));
    ASSERT_TRUE(waitForAction([&] { return action.ready(f); }));
    EXPECT_TRUE(f.namesFirst());
    ASSERT_NO_FATAL_FAILURE(f.handOverSecond());
    action.act(f);
    action.expectDoneToFirst(f);
    EXPECT_TRUE(f.toast().isEmpty()) << f.toast().toStdString();
  }
}

// The document a sheet was opened for is closed before its action: the sheet says so and does
// nothing, to that document or to the one shown now.
TEST(UDFSheetDocument, ASheetWhoseDocumentWasClosedSaysSoAndDoesNothing) {
  for (const SheetAction &action : sheetActions()) {
    SCOPED_TRACE(action.name);
    SheetOverTwoDocuments f;
    ASSERT_NO_FATAL_FAILURE(f.present(action.sheet));
    ASSERT_TRUE(waitForAction([&] { return action.ready(f); }));
    ASSERT_NO_FATAL_FAILURE(f.handOverSecond());
    f.closeFirst();
    action.act(f);
    ASSERT_TRUE(waitForAction([&] { return action.told(f) == kFirstClosed; })) << action.told(f).toStdString();
    action.expectNothingDone(f);
  }
}
