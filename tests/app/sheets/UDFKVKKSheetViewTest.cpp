// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/sheets/SheetTestHelpers.h"
#include "tests/app/studio/StudioTestSupport.h"

#include "app/sheets/KVKKSheetUIState.h"
#include "app/sheets/UDFKVKKSheetView.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioPresenter.h"
#include "core/format/UDFDocumentService.h"
#include "core/templates/UDFTemplateLibrary.h"
#include "tests/support/CarriedEntriesForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The check digits are correct, so a scan that verifies them still accepts the number; keep that
// if you change it. The odd places up to the ninth sum to 2, and 2 × 7 less the even places' 0 is
// 14, so the tenth digit is 4. The first ten digits then sum to 6, the last digit.
const QString kTCKN = QStringLiteral("10000000146");
// With TR33 moved to the end, T read as 29 and R as 27, division by 97 leaves 1, the remainder a
// valid IBAN must leave.
const QString kIBAN = QStringLiteral("TR330006100519786457841326");
const QString kEmail = QStringLiteral("ayse.yilmaz@example.com");

// Opens a file, shows the KVKK sheet over it and waits for the scan. Tests set the language and
// call one of the open methods before present(), and view is usable only once present() has
// returned.
struct KVKKFixture : StudioFixture {
  // Built from the model, which the base class has already made when the members are initialised.
  // The harness is destroyed before the base as well, so the model outlives it.
  SheetHarness harness{*model};
  QPointer<UDFKVKKSheetView> view;

  KVKKFixture() {
    model->setLanguage(VelkLanguage::en);
    model->setActiveEditorBridge(nullptr);
  }

  // A document titled `name` whose paragraphs hold `lines`, opened from a file.
  void openLines(const QString &name, const QStringList &lines) {
    finish(model->openSingleFile(writeLinesDocument(path(name), lines)));
    // A failed ASSERT returns only from this helper, not from the test that called it, and it
    // needs the helper to return void.
    ASSERT_NE(model->activeTab(), nullptr);
  }

  void present() {
    view = harness.present(UDFStudioPresentation::Sheet::kvkk)->findChild<UDFKVKKSheetView *>();
    ASSERT_NE(view, nullptr);
    // The rows come from a scan that may still be running when the sheet appears. Running the
    // event loop until scanned() holds, for at most five seconds, keeps the tests from reading an
    // unfinished list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->uiState().scanned(); }, 5000));
  }

  // The same document in a container that also holds the court's editor's properties (as
  // `properties` holds them) and an info entry.
  void openLinesWithCourtEntries(const QString &name, const QStringList &lines,
                                 const CarriedEntriesForm::Entry &properties = CarriedEntriesForm::documentProperties()) {
    const QString file = writeLinesDocument(path(name), lines);
    // Read back only to get the content XML just written, which goes unchanged into the rewritten
    // container. The text the scan sees is thus the same as after openLines, and just the entries
    // beside it differ.
    const auto written = UDFDocumentService::openFile(file);
    ASSERT_TRUE(written.ok());
    ASSERT_TRUE(CarriedEntriesForm::write(file, *written->rawContentXMLData, {}, {}, properties));
    finish(model->openSingleFile(file));
    ASSERT_NE(model->activeTab(), nullptr);
  }

  // Asks the presenter and not the widget, so it tells that the sheet was dismissed even if its
  // window still waits for the event loop to remove it.
  bool presenting() const { return model->presenter().presentation().shows(UDFStudioPresentation::Sheet::kvkk); }

  // Gathers the labels at any depth below the row. Tests call contains on the resulting list,
  // which compares whole entries: an expected text has to be a label's complete text, not a part
  // of it.
  QStringList rowTexts(int row) const {
    QStringList texts;
    for (const QLabel *label : view->rows()[row]->findChildren<QLabel *>()) {
      texts << label->text();
    }
    return texts;
  }
};

// Builds the key by which checkBox() looks up a row, for example iban::TR330006100519786457841326.
QString findingID(const QString &category, const QString &value) { return category + QStringLiteral("::") + value; }

}

TEST(UDFKVKKSheetView, RowsInScanOrderAllSelectedWithCountsAndNoRawValue) {
  KVKKFixture f;
  // Five occurrences of three different values: one e-mail address, one IBAN, and the identity
  // number once in the first paragraph and twice in the third. Rows and button count the values,
  // so 3 is expected and not 5.
  f.openLines(QStringLiteral("Dava.udf"),
              {QStringLiteral("Davacı T.C. ") + kTCKN + QStringLiteral(", e-posta ") + kEmail, QStringLiteral("IBAN: ") + kIBAN,
               QStringLiteral("Tekrar: ") + kTCKN + QStringLiteral(" / ") + kTCKN});
  f.present();
  ASSERT_EQ(f.view->shownContent(), f.view->listContent());
  ASSERT_EQ(f.view->rows().size(), 3);
  EXPECT_EQ(
      f.view->listIntroduction()->text(),
      QStringLiteral("Detected 3 personal data item(s). Anonymization creates a new clean tab without modifying your original "
                     "signed file."));
  // e-mail, IBAN, identity number: the scan's order.
  EXPECT_TRUE(f.rowTexts(0).contains(QStringLiteral("Email Address")));
  EXPECT_TRUE(f.rowTexts(1).contains(QStringLiteral("IBAN")));
  EXPECT_TRUE(f.rowTexts(2).contains(QStringLiteral("Turkish National ID (TCKN)")));
  // The mask and the count share one label; 3× is the one occurrence in the first paragraph plus
  // the two in the third.
  EXPECT_TRUE(f.rowTexts(2).contains(QStringLiteral("→ [T.C. KİMLİK GİZLENDİ] (3×)")));
  for (int row = 0; row < 3; ++row) {
    for (const QString &raw : {kTCKN, kIBAN, kEmail}) {
      EXPECT_FALSE(f.rowTexts(row).contains(raw)) << raw.toStdString();
    }
  }
  EXPECT_EQ(f.view->createButton()->text(), QStringLiteral("Create Anonymized Copy (3)"));
  EXPECT_TRUE(f.view->createButton()->isEnabled());
  saveSheetScreenshot(f.harness.sheet(), QStringLiteral("kvkk"), VelkLanguage::en);

  // With every box unticked the button is disabled and does nothing.
  for (QCheckBox *box : f.view->findChildren<QCheckBox *>()) {
    // A click toggles, so this unticks only because every row starts ticked.
    box->click();
  }
  EXPECT_EQ(f.view->createButton()->text(), QStringLiteral("Create Anonymized Copy (0)"));
  // Nothing is ticked and the file has no entries to leave out, so a copy would change nothing.
  // With such entries the button stays enabled at (0), as a later test checks.
  EXPECT_FALSE(f.view->createButton()->isEnabled());
  clickWidget(f.view->createButton());
  EXPECT_TRUE(f.presenting());
}

// The copy masks what stays ticked; the unticked value appears as it was; the source is untouched.
TEST(UDFKVKKSheetView, ACopyWithOneFindingUntickedKeepsThatValue) {
  KVKKFixture f;
  f.openLines(QStringLiteral("Dava.udf"),
              {QStringLiteral("T.C. ") + kTCKN, QStringLiteral("IBAN ") + kIBAN, QStringLiteral("E-posta ") + kEmail});
  UDFDocumentTab *source = f.model->activeTab();
  // A copy by value, so a change to the source's document could not alter what it is compared
  // with.
  const UDFDocument before = source->document();
  f.present();
  QCheckBox *iban = f.view->checkBox(findingID(QStringLiteral("iban"), kIBAN));
  ASSERT_NE(iban, nullptr);
  // From the keyboard: the box takes focus and Space unticks it.
  iban->setFocus();
  QTest::keyClick(iban, Qt::Key_Space);
  EXPECT_FALSE(iban->isChecked());
  EXPECT_EQ(f.view->createButton()->text(), QStringLiteral("Create Anonymized Copy (2)"));
  clickWidget(f.view->createButton());
  // The sheet closes with the click itself, while the copy may arrive later; hence the wait for a
  // second tab before activeTab() is read.
  EXPECT_FALSE(f.presenting());
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->tabs().size() == 2; }, 5000));
  UDFDocumentTab *copy = f.model->activeTab();
  EXPECT_EQ(copy->title(), QStringLiteral("Dava-kvkk.udf"));
  const QString text = copy->document().plainText();
  EXPECT_TRUE(text.contains(kIBAN)) << text.toStdString();
  EXPECT_FALSE(text.contains(kTCKN));
  EXPECT_FALSE(text.contains(kEmail));
  EXPECT_TRUE(text.contains(QStringLiteral("[T.C. KİMLİK GİZLENDİ]")));
  EXPECT_TRUE(text.contains(QStringLiteral("[E-POSTA GİZLENDİ]")));
  EXPECT_EQ(source->document(), before);
  // Two stands for the identity number and the e-mail address, each found once; the unticked IBAN
  // is not counted.
  EXPECT_EQ(*f.model->toast().toastMessage(), QStringLiteral("✓ KVKK anonymized copy created (2 replacement(s))"));
}

TEST(UDFKVKKSheetView, NothingFoundShowsTheCardAndNoCreateButton) {
  KVKKFixture f;
  f.model->setLanguage(VelkLanguage::tr);
  f.openLines(QStringLiteral("Temiz.udf"), {QStringLiteral("Kişisel veri içermeyen bir dilekçe.")});
  f.present();
  EXPECT_EQ(f.view->shownContent(), f.view->noneFoundContent());
  // isHidden() reads the button's own state, whatever its parents show. The button is hidden, not
  // merely disabled, as there is neither a finding nor an entry to leave out.
  EXPECT_TRUE(f.view->createButton()->isHidden());
  QStringList texts;
  for (const QLabel *label : f.view->noneFoundContent()->findChildren<QLabel *>()) {
    texts << label->text();
  }
  EXPECT_TRUE(texts.contains(QStringLiteral("✓ 0 Kişisel Veri Eşleşmesi Bulundu")));
  EXPECT_EQ(f.view->footerCloseButton()->text(), QStringLiteral("Kapat"));
  EXPECT_TRUE(f.view->leftOutNotice()->isHidden());
  saveSheetScreenshot(f.harness.sheet(), QStringLiteral("kvkk-none"), VelkLanguage::tr);
  clickWidget(f.view->footerCloseButton());
  EXPECT_FALSE(f.presenting());
}

// Closing discards the selection: a new showing starts with everything ticked again.
TEST(UDFKVKKSheetView, ReopeningSelectsEverythingAgainAndTurkishTexts) {
  KVKKFixture f;
  f.model->setLanguage(VelkLanguage::tr);
  f.openLines(QStringLiteral("Dava.udf"), {QStringLiteral("T.C. ") + kTCKN + QStringLiteral(" IBAN ") + kIBAN});
  f.present();
  f.view->checkBox(findingID(QStringLiteral("tckn"), kTCKN))->click();
  EXPECT_EQ(f.view->createButton()->text(), QStringLiteral("Anonim Kopya Oluştur (1)"));
  // The check box has no use for Escape, so the key travels up to the dialog, which closes on it.
  // Pending events are processed before the presenter is asked.
  QTest::keyClick(f.view->checkBox(findingID(QStringLiteral("tckn"), kTCKN)), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(f.presenting());
  // present() looks the view up again, so the checks below read the new showing and not the one
  // just closed.
  f.present();
  EXPECT_TRUE(f.view->checkBox(findingID(QStringLiteral("tckn"), kTCKN))->isChecked());
  EXPECT_EQ(f.view->createButton()->text(), QStringLiteral("Anonim Kopya Oluştur (2)"));
  EXPECT_TRUE(f.view->listIntroduction()->text().startsWith(QStringLiteral("2 kişisel veri tespit edildi.")));
  saveSheetScreenshot(f.harness.sheet(), QStringLiteral("kvkk"), VelkLanguage::tr);
}

// A file with the court's editor's properties and an info entry: the sheet says, in the window's
// language, that the copy leaves them out and why; with every finding unticked the copy is still
// worth making, and the one made carries none of them.
TEST(UDFKVKKSheetView, TheEntriesTheCopyLeavesOutAreNamedAndACopyCanBeMadeForThemAlone) {
  const struct {
    VelkLanguage language;
    QString notice;
    QString create;
  } cases[] = {
      {VelkLanguage::en,
       QStringLiteral("The copy leaves out: documentproperties.xml (court unit, UYAP verification code, UYAP registry number); "
                      "info.xml (author, date, title). With the verification code anyone could fetch the unmasked original "
                      "from UYAP."),
       QStringLiteral("Create Anonymized Copy (0)")},
      {VelkLanguage::tr,
       QStringLiteral("Kopyaya alınmayacak: documentproperties.xml (birim, UYAP doğrulama kodu, UYAP sicil numarası); info.xml "
                      "(yazar, tarih, başlık). Doğrulama koduyla herkes belgenin maskesiz aslını UYAP'tan alabilirdi."),
       QStringLiteral("Anonim Kopya Oluştur (0)")},
  };
  for (const auto &c : cases) {
    // A fresh fixture for each language, since the wait below counts two tabs in all and tabs left
    // from an earlier round would upset it.
    KVKKFixture f;
    f.model->setLanguage(c.language);
    f.openLinesWithCourtEntries(QStringLiteral("Dava.udf"), {QStringLiteral("Davacı T.C. ") + kTCKN});
    f.present();
    ASSERT_EQ(f.view->shownContent(), f.view->listContent());
    EXPECT_FALSE(f.view->leftOutNotice()->isHidden());
    EXPECT_EQ(f.view->leftOutNotice()->text(), c.notice);
    saveSheetScreenshot(f.harness.sheet(), QStringLiteral("kvkk-left-out"), c.language);

    for (QCheckBox *box : f.view->findChildren<QCheckBox *>()) {
      box->click();
    }
    EXPECT_EQ(f.view->createButton()->text(), c.create);
    // Enabled at zero ticks because the two entries alone make the copy differ from its source.
    ASSERT_TRUE(f.view->createButton()->isEnabled());
    clickWidget(f.view->createButton());
    EXPECT_FALSE(f.presenting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->tabs().size() == 2; }, 5000));
    const UDFDocument &copy = f.model->activeTab()->document();
    EXPECT_TRUE(copy.carriedEntries.empty());
    EXPECT_TRUE(copy.plainText().contains(kTCKN)) << "the unticked value stays";
  }
}

// The sheet names what the court's editor's properties hold, in the window's language, whichever
// form Java wrote them in: never the XML form's element names.
TEST(UDFKVKKSheetView, ThePropertiesAreNamedByWhatTheyHoldInEitherForm) {
  const QString english = QStringLiteral("The copy leaves out: documentproperties.xml (court unit, UYAP verification code, UYAP "
                                         "registry number); info.xml (author, date, title). With the verification code "
                                         "anyone could fetch the unmasked original from UYAP.");
  const QString turkish = QStringLiteral("Kopyaya alınmayacak: documentproperties.xml (birim, UYAP doğrulama kodu, UYAP sicil "
                                         "numarası); info.xml (yazar, tarih, başlık). Doğrulama koduyla herkes belgenin "
                                         "maskesiz aslını UYAP'tan alabilirdi.");
  const struct {
    const char *form;
    CarriedEntriesForm::Entry properties;
  } forms[] = {
      {"text", CarriedEntriesForm::documentProperties()},
      {"XML", CarriedEntriesForm::documentPropertiesInXML()},
  };
  for (const auto &form : forms) {
    for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
      SCOPED_TRACE(std::string(form.form) + " " + language.rawValue().toStdString());
      KVKKFixture f;
      f.model->setLanguage(language);
      f.openLinesWithCourtEntries(QStringLiteral("Dava.udf"), {QStringLiteral("Davacı T.C. ") + kTCKN}, form.properties);
      f.present();
      EXPECT_EQ(f.view->leftOutNotice()->text(), language == VelkLanguage::en ? english : turkish);
      // The form is part of the name so that the text and XML pictures of one language do not
      // overwrite each other.
      saveSheetScreenshot(f.harness.sheet(), QStringLiteral("kvkk-left-out-") + QLatin1String(form.form), language);
    }
  }
}

// A document without personal data in its text still has its verification code: the card says
// nothing was found, and the copy that leaves the code out can be made.
TEST(UDFKVKKSheetView, NoFindingsButTheCourtsPropertiesStillOfferTheCopy) {
  // The toast reports zero replacements, as no text is masked, and then names the entries left
  // out, a part that the toast of a copy without such entries does not have.
  const struct {
    VelkLanguage language;
    QString toast;
  } cases[] = {
      {VelkLanguage::en,
       QStringLiteral("✓ KVKK anonymized copy created (0 replacement(s)); left out: documentproperties.xml, info.xml")},
      {VelkLanguage::tr, QStringLiteral("✓ KVKK anonimleştirilmiş kopya oluşturuldu (0 alan gizlendi); alınmayanlar: "
                                        "documentproperties.xml, info.xml")},
  };
  for (const auto &c : cases) {
    KVKKFixture f;
    f.model->setLanguage(c.language);
    f.openLinesWithCourtEntries(QStringLiteral("Temiz.udf"), {QStringLiteral("Kişisel veri içermeyen bir dilekçe.")});
    f.present();
    // The same card as for a file with no entries, but here the notice and the create button are
    // shown with it.
    EXPECT_EQ(f.view->shownContent(), f.view->noneFoundContent());
    EXPECT_FALSE(f.view->leftOutNotice()->isHidden());
    EXPECT_FALSE(f.view->createButton()->isHidden());
    ASSERT_TRUE(f.view->createButton()->isEnabled());
    saveSheetScreenshot(f.harness.sheet(), QStringLiteral("kvkk-none-left-out"), c.language);
    clickWidget(f.view->createButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->tabs().size() == 2; }, 5000));
    EXPECT_TRUE(f.model->activeTab()->document().carriedEntries.empty());
    EXPECT_EQ(*f.model->toast().toastMessage(), c.toast);
  }
}
