// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/sheets/SheetTestSupport.h"
#include "tests/app/studio/StudioTestSupport.h"
#include "tests/core/sign/SignTestSupport.h"
#include "tests/core/sign/TokenTestSupport.h"
#include "tests/support/TestPaths.h"

#include "app/sheets/CaseFolderHubUIState.h"
#include "app/sheets/SignSheetUIState.h"
#include "app/sheets/UDFCaseFolderHubSheetView.h"
#include "app/sheets/UDFSignDocumentSheetView.h"
#include "app/sheets/UDFSigningIdentityRow.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioPresenter.h"
#include "core/sign/UDFDocumentSigning.h"
#include "core/sign/UDFSigningError.h"
#include "kit/foundation/VelkAppLogger.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"
#include "kit/ui/sheets/VelkSheetHost.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSemaphore>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using Sheet = UDFStudioPresentation::Sheet;
// Upper bound in milliseconds, not a delay: qWaitFor returns as soon as its condition holds, so
// only a failing wait takes the full 20 seconds.
constexpr int kWaitMs = 20000;

// The id doubles as the fingerprint, so a test can compare selectedIdentityID() with a short
// string such as "aa11". The smartCard flag shows up in the row's detail line: "USB Token · ..."
// for a token, "PKCS#11 · ..." otherwise.
UDFSigningIdentitySummary identity(const QString &id, const QString &name, const QString &issuer, bool smartCard) {
  UDFSigningIdentitySummary summary;
  summary.id = id;
  summary.sha256Fingerprint = id;
  summary.commonName = name;
  summary.issuer = issuer;
  summary.isSmartCardToken = smartCard;
  return summary;
}

// The sign sheet as the window shows it: the catalog's content in a sheet of the host, over a
// window, for the view model's presentation, with a blank document on the page.
struct SignSheetFixture : StudioFixture {
  // Declared before the host, which keeps to this window: members are destroyed in reverse order,
  // so the host goes first, then the window, and last the base fixture with the model.
  QWidget window;
  VelkSheetHost host{&window};
  UDFDocumentTab *tab = nullptr;

  // The default is an empty report, which keeps the machine's own readers and drivers out of the
  // test. Passing std::nullopt leaves the model's scanner in place, for a test that wants the real
  // scan or installs its own scanner before present().
  explicit SignSheetFixture(std::optional<UDFTokenEnvironmentReport> report = UDFTokenEnvironmentReport{}) {
    model->setLanguage(VelkLanguage::en);
    if (report) {
      // The report is captured by value because the scanner is called after this constructor has
      // returned, when the parameter no longer exists.
      model->documentOperations().setTokenScanner([report = *report] { return report; });
    }
    // This tab starts without a file path, so the tests can take an empty filePath() after a
    // failed or cancelled signing as proof that the tab was not moved to the signed copy.
    tab = blankTabOnPage(*this, QStringLiteral("İmzalanacak dilekçe"), false);
    window.resize(900, 700);
    window.show();
  }

  // The view belongs to the sheet it was found in. After the sheet is closed and presented again,
  // the pointer must be fetched anew. Callers assert that it is not null before they use it.
  UDFSignDocumentSheetView *present() { return presentSheet(host, *model, Sheet::sign)->findChild<UDFSignDocumentSheetView *>(); }

  // Looked up through the presenter at each call instead of being stored, since a reopened sheet
  // may have another state. Null while the presenter holds no sheet state, so call it only while
  // the sheet is up, or check the result.
  SignSheetUIState *state() const {
    return model->presenter().sheetState() != nullptr ? model->presenter().sheetState()->findChild<SignSheetUIState *>()
                                                      : nullptr;
  }

  // A missing state counts as "not yet", so the wait does not dereference null. The identity rows
  // and the lines on readers and drivers are worth checking only after this has returned true.
  bool waitForScan() {
    return QTest::qWaitFor([this] { return state() != nullptr && !state()->isScanning(); }, kWaitMs);
  }

  // A successful signing closes the sheet, so this is how the tests wait for success. A refused
  // signing leaves the sheet up and lets this run into the time limit and return false.
  bool waitUntilClosed() {
    return QTest::qWaitFor([this] { return model->presenter().presentation().shows(Sheet::none); }, kWaitMs);
  }
};

// A throw-away root ("root") and a lawyer's certificate under it in "avukat.p12".
void makeLawyerCertificate(TestPKI &pki, const QString &passPhrase) {
  // The root comes first because the certificate made next names it as its issuer. The pass phrase
  // protects only the .p12 file, and a test types the same one to sign or another one to be
  // refused.
  pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök"));
  pki.makeCertificate(QStringLiteral("avukat"), QStringLiteral("root"), QStringLiteral("/CN=Av. Deniz Yılmaz"));
  pki.writeFile(QStringLiteral("avukat.p12"), pki.makePKCS12(QStringLiteral("avukat"), passPhrase));
}

// Chooses the certificate-file mode, the file and the pass phrase with keys alone.
void fillCertificateByKeyboard(SignSheetFixture &f, UDFSignDocumentSheetView *view, const QString &file,
                               const QString &passPhrase) {
  // One step to the right reaches the certificate file only because the sheet opens on the first
  // segment, the smart card; the assertion on the mode below catches a change in that order.
  view->modePicker()->setFocus();
  QTest::keyClick(view->modePicker(), Qt::Key_Right);
  ASSERT_EQ(f.state()->mode(), SignSheetUIState::certificateFile);
  // The answer must be queued before the button is pressed, since the open panel takes it from
  // there. The choice arrives through the event loop, hence the wait for the path before the pass
  // phrase is typed.
  f.prompts.openAnswers.push_back({file});
  view->chooseFileButton()->setFocus();
  QTest::keyClick(view->chooseFileButton(), Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.state()->certificatePath() == file; }, kWaitMs));
  view->passPhraseField()->setFocus();
  // Typed key by key into the field instead of set on the state, so the tests also cover the way
  // from the field to the state.
  QTest::keyClicks(view->passPhraseField(), passPhrase);
}

// Returns once the key has been delivered, not once the signing has ended. Callers wait afterwards
// for the sheet to close, for an error message or for isSigning() to drop.
void pressSign(UDFSignDocumentSheetView *view) {
  view->signButton()->setFocus();
  QTest::keyClick(view->signButton(), Qt::Key_Space);
}

// With -p, unzip writes the bare bytes of the entry to standard output, which matters because a
// signature covers the exact bytes. A missing entry gives a non-zero exit code, recorded here as a
// failure that does not stop the test; the caller then asserts that the result is not empty.
QByteArray unzipEntry(const QString &archive, const QString &entry) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
  unzip.waitForFinished(-1);
  EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardError().toStdString();
  return unzip.readAllStandardOutput();
}

// The signed copy as outside tools see it: OpenSSL accepts sign.sgn over content.xml with the
// test root as anchor, and the command-line tool finds the signature intact.
void expectSignatureAcceptedByOutsideTools(TestPKI &pki, const QString &signedFile, const QString &anchor) {
  // Both entries are read back from the file on disk, not from the tab's document, so the check
  // covers what was really written.
  const QByteArray content = unzipEntry(signedFile, QStringLiteral("content.xml"));
  const QByteArray signature = unzipEntry(signedFile, QStringLiteral("sign.sgn"));
  ASSERT_FALSE(content.isEmpty());
  ASSERT_FALSE(signature.isEmpty());
  EXPECT_TRUE(pki.verifyWithOpenSSL(content, signature, anchor));
  QProcess velkudf;
  velkudf.start(TestPaths::binaryDir() + QStringLiteral("/bin/velkudf"), {QStringLiteral("verify"), signedFile});
  velkudf.waitForFinished(-1);
  const QString output = QString::fromUtf8(velkudf.readAllStandardOutput());
  // The two verdicts differ on purpose. OpenSSL is handed the test root as anchor and accepts the
  // chain, while the tool is not told of it: it reports an intact signature under an untrusted
  // root, and still exits with 0.
  EXPECT_EQ(velkudf.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.startsWith(QStringLiteral("Durum   : cryptographicallyValidUntrustedRoot\n"))) << output.toStdString();
}

// Looks at the entries logged so far, at most 1000 and down to debug level, so it belongs at the
// end of a test, after the signing that handled the secret.
void expectLogFreeOf(const UDFStudioViewModel &model, const QString &secret) {
  for (const VelkLogEntry &entry : model.logger()->recentEntries(1000, VelkLogLevel::debug)) {
    EXPECT_FALSE(entry.message.contains(secret)) << entry.message.toStdString();
  }
}

}

// The whole way in certificate-file mode: fill the sheet by keyboard, choose a target, wait for
// the sheet to close, then check the written file with tools that share no state with this
// process.
TEST(SignSheet, signsWithAPKCS12FileFromTheKeyboardAndTheCopyPassesOpenSSLAndTheTool) {
  TestPKI pki;
  makeLawyerCertificate(pki, QStringLiteral("gizli-parola"));
  SignSheetFixture f;
  UDFSignDocumentSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(f.waitForScan());
  fillCertificateByKeyboard(f, view, pki.path(QStringLiteral("avukat.p12")), QStringLiteral("gizli-parola"));
  // The sheet shows the file's name alone, although the state keeps the full path.
  EXPECT_EQ(view->certificateName()->text(), QStringLiteral("avukat.p12"));
  EXPECT_EQ(view->passPhraseField()->echoMode(), QLineEdit::Password);
  // displayText() is what the field paints. In Password mode that is mask characters, while text()
  // still returns what was typed.
  EXPECT_FALSE(view->passPhraseField()->displayText().contains(QStringLiteral("gizli")));
  // Return in the pass phrase field presses no button.
  QTest::keyClick(view->passPhraseField(), Qt::Key_Return);
  // Time for a pressed button to act: none must.
  QTest::qWait(50);
  // Signing asks for a target through the save panel, so an empty list shows that Return did not
  // start one.
  EXPECT_TRUE(f.prompts.savePanelsAsked.empty());
  EXPECT_FALSE(f.state()->isSigning());

  const QString target = f.path(QStringLiteral("dilekce-imzali.udf"));
  f.prompts.saveAnswers.push_back(target);
  pressSign(view);
  // The streamed message is evaluated only when the wait fails. The sheet is then still up, so
  // state() can be read; after a success it might be null.
  ASSERT_TRUE(f.waitUntilClosed()) << f.state()->errorMessage().value_or(QString()).toStdString();
  ASSERT_EQ(f.prompts.savePanelsAsked.size(), 1U);
  EXPECT_TRUE(f.prompts.savePanelsAsked[0].proposedName.endsWith(QStringLiteral("-imzali.udf")));
  // After signing, the tab stands for the signed copy and no longer for the unsaved document it
  // started with.
  EXPECT_EQ(f.tab->filePath(), target);
  expectSignatureAcceptedByOutsideTools(pki, target, QStringLiteral("root"));
  expectLogFreeOf(*f.model, QStringLiteral("gizli-parola"));
}

// Two attempts on one sheet: the first PIN is refused and must leave the sheet usable, the second
// signs without the identity being chosen again.
TEST(SignSheet, signsWithASoftHSMTokenAfterAskingItsPINAndAWrongPINLeavesTheSheetOpen) {
  TestPKI pki;
  pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök"));
  pki.makeCertificate(QStringLiteral("kart"), QStringLiteral("root"), QStringLiteral("/CN=Av. Kart Sahibi"));
  TestToken token(pki, QStringLiteral("e-imza"), QStringLiteral("123456"), true);
  token.import(QStringLiteral("kart"), "01");
  // The real scan: readers through PC/SC, drivers on disk, identities through p11-kit.
  SignSheetFixture f(std::nullopt);
  UDFSignDocumentSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(f.waitForScan());
  // Searched by name, not taken by position, because a real scan may list other identities of the
  // machine as well.
  const auto found = std::find_if(view->identityRows().begin(), view->identityRows().end(), [](const UDFSigningIdentityRow *row) {
    return row->identity().commonName == QStringLiteral("Av. Kart Sahibi");
  });
  // Must stay fatal: the lines below dereference the iterator.
  ASSERT_NE(found, view->identityRows().end());
  EXPECT_TRUE((*found)->identity().isSmartCardToken);
  (*found)->setFocus();
  QTest::keyClick(*found, Qt::Key_Space);
  EXPECT_TRUE((*found)->isSelected());
  EXPECT_EQ((*found)->detailLine(), QStringLiteral("USB Token · Deneme Kök"));

  // One answer is used up per prompt: the refused attempt takes "000000" and leaves one in the
  // queue, the second attempt takes "123456". A PIN asked twice in one attempt would empty the
  // queue, and the size check below would fail.
  f.prompts.secretAnswers = {QStringLiteral("000000"), QStringLiteral("123456")};
  pressSign(view);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.state()->errorMessage().has_value(); }, kWaitMs));
  // SoftHSM2 tells after a wrong PIN that few tries are left.
  EXPECT_EQ(view->errorText()->text(), UDFSigningError::pinNotAccepted(UDFSigningError::PinTries::fewLeft).describe());
  EXPECT_TRUE(view->errorBanner()->isVisible());
  ASSERT_EQ(f.prompts.secretPromptsAsked.size(), 1U);
  EXPECT_EQ(f.prompts.secretPromptsAsked[0].acceptTitle, QStringLiteral("Sign"));
  EXPECT_EQ(f.prompts.secretPromptsAsked[0].cancelTitle, QStringLiteral("Cancel"));
  EXPECT_TRUE(f.prompts.secretAnswers.size() == 1U) << "the PIN is asked once per attempt";
  // On a token the PIN is tried before the save panel comes up. In certificate-file mode the order
  // is the other way round: the target is chosen first, and a wrong pass phrase shows only
  // afterwards.
  EXPECT_TRUE(f.prompts.savePanelsAsked.empty()) << "a refused PIN asks for no file";
  EXPECT_TRUE(f.model->presenter().presentation().shows(Sheet::sign));
  saveSheetScreenshot(view, QStringLiteral("sign-sheet-wrong-pin"), VelkLanguage::en);
  // The sheet stays open while the language changes, so the second picture shows the same refusal
  // in Turkish. English is restored before the next attempt.
  f.model->setLanguage(VelkLanguage::tr);
  saveSheetScreenshot(view, QStringLiteral("sign-sheet-wrong-pin"), VelkLanguage::tr);
  f.model->setLanguage(VelkLanguage::en);

  const QString target = f.path(QStringLiteral("kart-imzali.udf"));
  f.prompts.saveAnswers.push_back(target);
  // The row chosen earlier is still selected, so pressing the button again is enough.
  pressSign(view);
  ASSERT_TRUE(f.waitUntilClosed()) << f.state()->errorMessage().value_or(QString()).toStdString();
  expectSignatureAcceptedByOutsideTools(pki, target, QStringLiteral("root"));
  expectLogFreeOf(*f.model, QStringLiteral("123456"));
}

// Cancelling is a choice of the user, not a failure: no banner and no toast, and the tab keeps its
// title, its empty path and its unsigned document.
TEST(SignSheet, cancellingTheSavePanelKeepsTheSheetOpenWithNothingChanged) {
  TestPKI pki;
  makeLawyerCertificate(pki, QStringLiteral("parola"));
  SignSheetFixture f;
  UDFSignDocumentSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(f.waitForScan());
  fillCertificateByKeyboard(f, view, pki.path(QStringLiteral("avukat.p12")), QStringLiteral("parola"));
  const QString title = f.tab->title();
  // std::nullopt stands for a save panel that was dismissed; a path would stand for a chosen
  // target.
  f.prompts.saveAnswers.push_back(std::nullopt);
  pressSign(view);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.state()->isSigning(); }, kWaitMs));
  EXPECT_EQ(f.prompts.savePanelsAsked.size(), 1U);
  EXPECT_TRUE(f.model->presenter().presentation().shows(Sheet::sign));
  EXPECT_FALSE(f.state()->errorMessage().has_value());
  EXPECT_FALSE(f.model->toast().toastMessage().has_value());
  EXPECT_EQ(f.tab->title(), title);
  EXPECT_TRUE(f.tab->filePath().isEmpty());
  EXPECT_FALSE(f.tab->document().isSigned());
  // The certificate file stays chosen while the pass phrase is emptied in both the field and the
  // state, so another try needs only the pass phrase typed again.
  EXPECT_EQ(f.state()->certificatePath(), pki.path(QStringLiteral("avukat.p12")));
  EXPECT_TRUE(view->passPhraseField()->text().isEmpty()) << "emptied after every attempt that reached the view model";
  EXPECT_TRUE(f.state()->passPhrase().isEmpty());
}

TEST(SignSheet, attemptsThatCannotSignShowTheReasonInTheBanner) {
  TestPKI pki;
  makeLawyerCertificate(pki, QStringLiteral("doğru"));
  // The first two cases are refused before a file is asked for, so the typed pass phrase stays.
  // The third gets as far as opening the .p12 file, and the pass phrase is emptied.
  const struct {
    const char *name;
    int mode;
    // Empty means that no certificate is chosen, and that also sets the number of save panels
    // expected below.
    QString file;
    QString passPhrase;
    // Empty means that the wording is not pinned down, only that the banner says something.
    QString banner;
    bool passPhraseKept;
  } cases[] = {
      {"no identity", SignSheetUIState::smartCard, {}, {}, QStringLiteral("Select a signing identity first."), true},
      {"no file",
       SignSheetUIState::certificateFile,
       {},
       QStringLiteral("abc"),
       QStringLiteral("Select a .p12 / .pfx certificate file first."),
       true},
      {"wrong pass phrase",
       SignSheetUIState::certificateFile,
       pki.path(QStringLiteral("avukat.p12")),
       QStringLiteral("yanlis"),
       {},
       false},
  };
  // Each case gets a fixture of its own, so queued answers, panel counts and messages do not carry
  // over from the case before.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SignSheetFixture f;
    UDFSignDocumentSheetView *view = f.present();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(f.waitForScan());
    SignSheetUIState *state = f.state();
    state->setMode(c.mode);
    if (!c.file.isEmpty()) {
      f.prompts.openAnswers.push_back({c.file});
      QTest::mouseClick(view->chooseFileButton(), Qt::LeftButton);
      ASSERT_TRUE(QTest::qWaitFor([&] { return state->certificatePath() == c.file; }, kWaitMs));
    }
    view->passPhraseField()->setFocus();
    QTest::keyClicks(view->passPhraseField(), c.passPhrase);
    // The file is read after the target is chosen.
    const QString target = f.path(QStringLiteral("imzali.udf"));
    // Queued in each case, although only the wrong pass phrase gets far enough to use it; the
    // other two leave it in the queue.
    f.prompts.saveAnswers.push_back(target);
    QTest::mouseClick(view->signButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->errorMessage().has_value(); }, kWaitMs));
    EXPECT_FALSE(state->isSigning());
    EXPECT_TRUE(f.model->presenter().presentation().shows(Sheet::sign));
    // With no identity or no file the count is 0. With "avukat.p12" and the wrong pass phrase it
    // is 1, as the panel comes before the file is read.
    EXPECT_EQ(f.prompts.savePanelsAsked.size(), c.file.isEmpty() ? 0U : 1U);
    // Choosing a target must not create it: in the third case a path was picked, yet the refused
    // pass phrase leaves nothing on disk.
    EXPECT_FALSE(QFile::exists(target));
    if (!c.banner.isEmpty()) {
      EXPECT_EQ(view->errorText()->text(), c.banner);
    } else {
      EXPECT_FALSE(view->errorText()->text().isEmpty());
    }
    // For "no file" the field still holds "abc"; for the wrong pass phrase "yanlis" has become an
    // empty string.
    EXPECT_EQ(view->passPhraseField()->text(), c.passPhraseKept ? c.passPhrase : QString());
    // Choosing a file clears the banner.
    f.prompts.openAnswers.push_back({pki.path(QStringLiteral("avukat.p12"))});
    // The first case ran in smart card mode, so the mode is switched before the file button is
    // used.
    state->setMode(SignSheetUIState::certificateFile);
    QTest::mouseClick(view->chooseFileButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->errorMessage().has_value(); }, kWaitMs));
    EXPECT_FALSE(view->errorBanner()->isVisible());
  }
}

// A signed copy that cannot be written (a folder that is not one; a read-only folder or a full
// disk alike) names the file in the interface's language, for the user to choose another place;
// the signer's own failure is told as the signer words it, in either language.
TEST(SignSheet, aSignedCopyThatCannotBeWrittenNamesItsFileAndASignerFailureIsToldAsItIs) {
  // Each pair of cases runs the same attempt in both languages. The unwritable target is worded by
  // the interface and so changes with the language; the refused pass phrase is compared with the
  // signer's own text.
  TestPKI pki;
  makeLawyerCertificate(pki, QStringLiteral("dogru"));
  const QString certificate = pki.path(QStringLiteral("avukat.p12"));
  const struct {
    const char *name;
    VelkLanguage language;
    QString passPhrase;
    bool unwritable;
    // Empty: the signer's own words for the attempt.
    QString banner;
  } cases[] = {
      {"unwritable", VelkLanguage::en, QStringLiteral("dogru"), true,
       QStringLiteral("Could not save “dilekce-imzali.udf”: Not a directory")},
      {"unwritable in Turkish", VelkLanguage::tr, QStringLiteral("dogru"), true,
       QStringLiteral("“dilekce-imzali.udf” kaydedilemedi: Bir klasör değil")},
      {"wrong pass phrase", VelkLanguage::en, QStringLiteral("yanlis"), false, {}},
      {"wrong pass phrase in Turkish", VelkLanguage::tr, QStringLiteral("yanlis"), false, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    SignSheetFixture f;
    // Set after the fixture's constructor, which chooses English, and before the sheet is
    // presented.
    f.model->setLanguage(c.language);
    UDFSignDocumentSheetView *view = f.present();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(f.waitForScan());
    fillCertificateByKeyboard(f, view, certificate, c.passPhrase);
    QString folder = f.folder.path();
    if (c.unwritable) {
      // Written under a plain file as though it were a folder: refused even to root.
      folder = f.path(QStringLiteral("dosya-klasor-degil"));
      QFile plainFile(folder);
      // Opening for writing creates the file, and the QFile closes it at the end of this block.
      // The target then becomes "dosya-klasor-degil/dilekce-imzali.udf", whose parent is a plain
      // file, and the system answers "Not a directory".
      ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    }
    const QString target = folder + QStringLiteral("/dilekce-imzali.udf");
    f.prompts.saveAnswers.push_back(target);
    pressSign(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.state()->errorMessage().has_value(); }, kWaitMs));
    if (c.banner.isEmpty()) {
      // The signer is called directly with the same document, file and pass phrase, and its error
      // is the expected banner. The test therefore follows the signer's wording without repeating
      // it.
      const auto refused = UDFDocumentSigner::signDocument(f.tab->document(), pki.readFile(QStringLiteral("avukat.p12")),
                                                           c.passPhrase);
      ASSERT_FALSE(refused);
      EXPECT_EQ(view->errorText()->text(), describeError(refused.error()));
    } else {
      EXPECT_EQ(view->errorText()->text(), c.banner);
    }
    EXPECT_TRUE(view->errorBanner()->isVisible());
    EXPECT_TRUE(f.model->presenter().presentation().shows(Sheet::sign));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(f.tab->filePath().isEmpty());
    EXPECT_FALSE(f.tab->document().isSigned());
    // Emptied after both kinds of failure, also when the pass phrase was right and only the
    // writing failed.
    EXPECT_TRUE(view->passPhraseField()->text().isEmpty());
    if (c.unwritable) {
      saveSheetScreenshot(view, QStringLiteral("sign-sheet-unwritable"), c.language);
    }
  }
}

TEST(SignSheet, oneScanAtATimeAndNoSmartCardSigningWhileItRuns) {
  // Starts with no permits, so a scan stops at acquire() until the test releases one; each release
  // lets exactly one scan finish. The gate and the counters are declared before the fixture, so
  // they outlive the model whose scanner refers to them.
  QSemaphore gate;
  // Atomic because the scanner runs on another thread. It could not run on this one: waiting at
  // the gate would block the very thread that has to open it.
  std::atomic<int> scans = 0;
  std::atomic<int> running = 0;
  std::atomic<int> mostAtOnce = 0;
  SignSheetFixture f(std::nullopt);
  // Installed before present(), since opening the sheet starts the first scan.
  f.model->documentOperations().setTokenScanner([&] {
    ++scans;
    mostAtOnce = std::max(mostAtOnce.load(), ++running);
    gate.acquire();
    --running;
    UDFTokenEnvironmentReport report;
    report.keychainIdentities = {identity(QStringLiteral("aa11"), QStringLiteral("Av. Kart"), QStringLiteral("Kök"), true)};
    return report;
  });
  UDFSignDocumentSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  // From here on the first scan is known to be held at the gate, so whatever is asked for next
  // falls into a running scan.
  ASSERT_TRUE(QTest::qWaitFor([&] { return scans.load() == 1; }, kWaitMs));
  EXPECT_TRUE(view->scanningLine()->isVisible());
  EXPECT_FALSE(view->signButton()->isEnabled());
  // The button and the direct call are two ways to ask for another scan; neither may start one.
  QTest::mouseClick(view->refreshButton(), Qt::LeftButton);
  f.state()->loadEnvironment();
  // Closing and opening the sheet again while the scan runs joins that scan.
  QTest::mouseClick(view->closeButton(), Qt::LeftButton);
  ASSERT_TRUE(f.model->presenter().presentation().shows(Sheet::none));
  // The reopened sheet has a view of its own, so the old pointer is replaced before anything is
  // read from it.
  view = f.present();
  ASSERT_NE(view, nullptr);
  // Called on the state directly because the button is disabled during the scan: the state has to
  // refuse by itself, whatever the view allows.
  f.state()->performSign();
  // Time for a second scan, or a signing, to start: none must.
  QTest::qWait(100);
  // Opening, refreshing, loading directly and reopening make four requests, served by one scan.
  EXPECT_EQ(scans.load(), 1);
  EXPECT_FALSE(f.state()->isSigning());
  gate.release();
  ASSERT_TRUE(f.waitForScan());
  // The result of the scan begun under the first sheet reaches the second, where its one identity
  // is also selected without a click.
  EXPECT_EQ(view->identityRows().size(), 1);
  EXPECT_EQ(f.state()->selectedIdentityID(), QStringLiteral("aa11"));
  EXPECT_TRUE(view->signButton()->isEnabled());
  // Once no scan is running, a refresh does start a new one, which needs a permit of its own.
  QTest::mouseClick(view->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return scans.load() == 2; }, kWaitMs));
  gate.release();
  ASSERT_TRUE(f.waitForScan());
  EXPECT_EQ(mostAtOnce.load(), 1);
}

TEST(SignSheet, showsTheEnvironmentInEitherLanguage) {
  UDFTokenEnvironmentReport report;
  // Only identities are filled in; readers and drivers stay empty, which gives the "None" wording
  // checked below. The tags in the first name let the screenshots show how a row draws markup in a
  // certificate's name.
  report.keychainIdentities = {
      identity(QStringLiteral("aa11"), QStringLiteral("Av. Deniz <b>Yılmaz</b>"), QStringLiteral("E-Tuğra"), true),
      identity(QStringLiteral("bb22"), QStringLiteral("Büro Sertifikası"), QStringLiteral("Kamu SM"), false)};
  SignSheetFixture f(report);
  UDFSignDocumentSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(f.waitForScan());
  EXPECT_FALSE(view->scanningLine()->isVisible());
  EXPECT_EQ(view->readersLine()->text(), QStringLiteral("Smart Card Readers: None connected"));
  EXPECT_EQ(view->driversLine()->text(), QStringLiteral("Installed PKCS#11 Modules: None detected (AKIS/SafeNet/OpenSC)"));
  ASSERT_EQ(view->identityRows().size(), 2);
  EXPECT_TRUE(view->identityRows()[0]->isSelected()) << "the first identity is chosen when none is";
  EXPECT_EQ(view->identityRows()[1]->detailLine(), QStringLiteral("PKCS#11 · Kamu SM"));
  // A click moves the selection from the first row, chosen by default, to the second.
  QTest::mouseClick(view->identityRows()[1], Qt::LeftButton);
  EXPECT_EQ(f.state()->selectedIdentityID(), QStringLiteral("bb22"));
  EXPECT_EQ(view->signButton()->text(), QStringLiteral("Sign & Save .udf…"));
  saveSheetScreenshot(view, QStringLiteral("sign-sheet"), VelkLanguage::en);

  // The open view has to change its texts in place; it is not presented again.
  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_EQ(view->readersLine()->text(), QStringLiteral("Akıllı Kart Okuyucuları: Bağlı USB okuyucu algılanmadı"));
  EXPECT_EQ(view->driversLine()->text(),
            QStringLiteral("Kurulu PKCS#11 E-İmza Sürücüleri: Bulunamadı (AKİS / SafeNet / OpenSC)"));
  EXPECT_EQ(view->signButton()->text(), QStringLiteral("İmzala & Kaydet…"));
  EXPECT_EQ(view->cancelButton()->text(), QStringLiteral("Vazgeç"));
  EXPECT_EQ(view->modePicker()->titles().at(1), QStringLiteral("Sertifika Dosyası (.p12 / .pfx)"));
  saveSheetScreenshot(view, QStringLiteral("sign-sheet"), VelkLanguage::tr);
  f.state()->setMode(SignSheetUIState::certificateFile);
  // No file has been chosen, so this attempt fails at once and puts the reason in the banner for
  // the two pictures that follow.
  f.state()->performSign();
  saveSheetScreenshot(view, QStringLiteral("sign-sheet-file"), VelkLanguage::tr);
  f.model->setLanguage(VelkLanguage::en);
  saveSheetScreenshot(view, QStringLiteral("sign-sheet-file"), VelkLanguage::en);

  // Escape closes the sheet, as Cancel does.
  QPointer<QDialog> dialog = f.host.sheet();
  QTest::keyClick(view->passPhraseField(), Qt::Key_Escape);
  // The dialog may be hidden or already deleted by the time this looks. The QPointer turns null on
  // deletion, so either counts as closed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull() || !dialog->isVisible(); }, kWaitMs));
}

// A folder handed over from outside (a second start, a drop) while the user fills in the sign
// sheet: the sheet stays with its file and pass phrase, and the hub shows that folder when it is
// next opened.
TEST(SignSheet, aFolderHandedOverMeanwhileLeavesTheSheetAndItsFieldsAlone) {
  TestPKI pki;
  makeLawyerCertificate(pki, QStringLiteral("yarim-kalan"));
  SignSheetFixture f;
  UDFSignDocumentSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(f.waitForScan());
  const QString certificate = pki.path(QStringLiteral("avukat.p12"));
  // Only part of the real pass phrase is typed, as if the user had been interrupted; nothing is
  // signed in this test.
  fillCertificateByKeyboard(f, view, certificate, QStringLiteral("yarim"));
  QPointer<QDialog> sheet = f.host.sheet();
  // A copy taken before the folder arrives. Comparing against it later shows that the same
  // presentation is still up, not merely another sign sheet.
  const UDFStudioPresentation presentation = f.model->presenter().presentation();
  const QString folder = f.path(QStringLiteral("dava-klasoru"));
  ASSERT_TRUE(QDir().mkpath(folder));

  finish(f.model->openFiles({folder}));
  // Time for the sheet to be closed or replaced: it must not.
  QTest::qWait(100);
  EXPECT_TRUE(f.model->presenter().isPresenting(presentation));
  // Checked before the sheet is used: the pointer would be null if the dialog had been replaced
  // and deleted.
  ASSERT_FALSE(sheet.isNull());
  EXPECT_TRUE(sheet->isVisible());
  ASSERT_NE(f.state(), nullptr);
  EXPECT_EQ(f.state()->certificatePath(), certificate);
  EXPECT_EQ(f.state()->passPhrase(), QStringLiteral("yarim"));
  // The field is checked besides the state, since a view rebuilt over the same state could have
  // lost the typed text.
  EXPECT_EQ(view->passPhraseField()->text(), QStringLiteral("yarim"));

  QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(f.waitUntilClosed());
  // No folder is passed when the hub is opened, so the path it shows must be the one remembered
  // from openFiles().
  auto *hub = presentSheet(f.host, *f.model, Sheet::caseFolderHub)->findChild<UDFCaseFolderHubSheetView *>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->state().folderPath(), folder);
  EXPECT_EQ(hub->folderButton()->text(), QStringLiteral("dava-klasoru"));
}

// A token whose one certificate is an authority's with its key hidden until login offers no
// identity, and says why.
TEST(SignSheet, saysWhyAnAuthorityCertificateIsNotOffered) {
  UDFTokenEnvironmentReport report;
  // The token's label and the number of certificates held back, which appear in the text as
  // “e-imza” and 1. No identity is listed, so the line saying that there is none is visible too.
  report.withheldCertificates = {{QStringLiteral("e-imza"), 1}};
  SignSheetFixture f(report);
  UDFSignDocumentSheetView *view = f.present();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(f.waitForScan());
  EXPECT_TRUE(view->noIdentityText()->isVisible());
  ASSERT_TRUE(view->withheldText()->isVisible());
  EXPECT_TRUE(
      view->withheldText()->text().startsWith(QStringLiteral("“e-imza” holds 1 certificate(s) of a certification authority")))
      << view->withheldText()->text().toStdString();
  saveSheetScreenshot(view, QStringLiteral("sign-sheet-withheld"), VelkLanguage::en);
  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_TRUE(view->withheldText()->text().startsWith(QStringLiteral("“e-imza” üzerinde")))
      << view->withheldText()->text().toStdString();
  saveSheetScreenshot(view, QStringLiteral("sign-sheet-withheld"), VelkLanguage::tr);

  // Once an identity is offered, the explanation goes.
  report.keychainIdentities = {identity(QStringLiteral("aa11"), QStringLiteral("Av. Kart"), QStringLiteral("Kök"), true)};
  // The fixture's scanner holds its own copy of the first report, so changing the local one is not
  // enough; a new scanner has to be set and a scan asked for.
  f.model->documentOperations().setTokenScanner([report] { return report; });
  QTest::mouseClick(view->refreshButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->identityRows().size() == 1; }, kWaitMs));
  // The new report still lists the withheld certificate. The text is hidden because there is now
  // an identity to sign with, not because the list became empty.
  EXPECT_FALSE(view->withheldText()->isVisible());
}
