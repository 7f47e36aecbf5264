// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/sheets/SheetTestHelpers.h"
#include "tests/app/studio/StudioTestSupport.h"
#include "tests/support/ParagraphLineFeeds.h"

#include "app/sheets/PlaceholderWizardUIState.h"
#include "app/sheets/UDFPlaceholderWizardSheetView.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioPresenter.h"
#include "core/format/UDFDocumentService.h"
#include "core/templates/UDFTemplateLibrary.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The wizard as the window shows it: a presentation of the view model, its view in a sheet.
struct WizardFixture : StudioFixture {
  SheetHarness harness{*model};
  QPointer<UDFPlaceholderWizardSheetView> view;

  WizardFixture() {
    model->setLanguage(VelkLanguage::en);
    // No editor page is attached by default, so the wizard works from the tab's document alone;
    // the one test about text typed on the page attaches a bridge again.
    model->setActiveEditorBridge(nullptr);
  }

  // Creates a tab from the library's template with this id. An id the library lacks creates
  // nothing, and on a fresh fixture the check after the loop then fails for want of an active tab.
  void openTemplate(const QString &id) {
    for (const UDFDocumentTemplate &documentTemplate : UDFTemplateLibrary::allTemplates()) {
      if (documentTemplate.id == id) {
        finish(model->createFromTemplate(documentTemplate));
      }
    }
    ASSERT_NE(model->activeTab(), nullptr);
  }

  void present() {
    view = harness.present(UDFStudioPresentation::Sheet::placeholderWizard)->findChild<UDFPlaceholderWizardSheetView *>();
    ASSERT_NE(view, nullptr);
    // The fields are found after the sheet is up, so the fixture waits for loaded(). That state is
    // also reached with no document open, which is why the empty-state test can use this method.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->uiState().loaded(); }, 5000));
  }

  bool presenting() const { return model->presenter().presentation().shows(UDFStudioPresentation::Sheet::placeholderWizard); }
};

// A document holding `text` as its one paragraph, opened from a file.
void openText(WizardFixture &f, const QString &text) {
  finish(f.model->openSingleFile(writeLinesDocument(f.path(QStringLiteral("yer-tutucular.udf")), {text})));
}

}

TEST(UDFPlaceholderWizardSheetView, CardsFollowFirstAppearanceWithCountsAndDateButtons) {
  WizardFixture f;
  // Five bracketed groups but three different tokens. The word Update outside the brackets must
  // not become a field.
  openText(f, QStringLiteral("[AD SOYAD] ile [TARİH] günü; [AD SOYAD] ve yine [AD SOYAD]. Update: [Update note]"));
  f.present();
  ASSERT_EQ(f.view->shownContent(), f.view->formContent());
  EXPECT_TRUE(f.view->footer()->isVisible());
  const std::vector<UDFPlaceholderField> &fields = f.view->uiState().fields();
  ASSERT_EQ(fields.size(), 3u);
  // Tokens keep their brackets and serve in that form as the keys for field() and todayButton();
  // the cards' labels show the name without them.
  EXPECT_EQ(fields[0].token, QStringLiteral("[AD SOYAD]"));
  EXPECT_EQ(fields[1].token, QStringLiteral("[TARİH]"));
  ASSERT_EQ(f.view->cards().size(), 3);
  // Returns the texts of the card's labels. Calling contains on that list matches a whole entry,
  // so AD SOYAD has to be a label by itself, apart from its count.
  const auto texts = [&](int card) {
    QStringList result;
    for (const QLabel *label : f.view->cards()[card]->findChildren<QLabel *>()) {
      result << label->text();
    }
    return result;
  };
  EXPECT_TRUE(texts(0).contains(QStringLiteral("AD SOYAD")));
  EXPECT_TRUE(texts(0).contains(QStringLiteral("3×")));
  EXPECT_TRUE(texts(1).contains(QStringLiteral("1×")));
  EXPECT_EQ(f.view->todayButton(QStringLiteral("[AD SOYAD]")), nullptr);
  ASSERT_NE(f.view->todayButton(QStringLiteral("[TARİH]")), nullptr);
  // "Update note" holds DATE once upper-cased.
  EXPECT_NE(f.view->todayButton(QStringLiteral("[Update note]")), nullptr);
  EXPECT_EQ(f.view->field(QStringLiteral("[TARİH]"))->placeholderText(), QStringLiteral("[TARİH]"));
  EXPECT_EQ(f.view->fillStatus()->text(), QStringLiteral("0 / 3 field(s) filled"));
  EXPECT_FALSE(f.view->applyButton()->isEnabled());
  saveSheetScreenshot(f.harness.sheet(), QStringLiteral("placeholder-wizard"), VelkLanguage::en);
}

TEST(UDFPlaceholderWizardSheetView, BlankEntriesDoNotCountAndReturnPressesNothing) {
  WizardFixture f;
  // The third token is left alone throughout, so the result also shows that a field nobody touched
  // keeps its token.
  openText(f, QStringLiteral("[BİR] [İKİ] [ÜÇ]"));
  f.present();
  QLineEdit *first = f.view->field(QStringLiteral("[BİR]"));
  QLineEdit *second = f.view->field(QStringLiteral("[İKİ]"));
  first->setFocus();
  // Three spaces are text in the field but no entry: neither the count nor the apply button may
  // react.
  typeText(first, QStringLiteral("   "));
  EXPECT_EQ(f.view->fillStatus()->text(), QStringLiteral("0 / 3 field(s) filled"));
  EXPECT_FALSE(f.view->applyButton()->isEnabled());
  typeText(second, QStringLiteral(" a "));
  EXPECT_EQ(f.view->fillStatus()->text(), QStringLiteral("1 / 3 field(s) filled"));
  EXPECT_TRUE(f.view->applyButton()->isEnabled());
  // Return in a field neither applies nor closes.
  QTest::keyClick(second, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(f.presenting());
  ASSERT_NE(f.view, nullptr);
  // Still the revision the tab had after opening, so Return has not put a filled document in its
  // place.
  EXPECT_EQ(f.model->activeTab()->loadRevision(), 1);

  // Apply sends every entry; only the non-blank one is replaced, spaces and all.
  clickWidget(f.view->applyButton());
  EXPECT_FALSE(f.presenting());
  // The sheet closes at the click and the fill may follow later, so the document is read only once
  // the tab is dirty.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->activeTab()->isDirty(); }, 5000));
  // The value goes in with its spaces: one space from the sentence plus one from the entry gives
  // two on each side of the a. The blank first entry leaves its token standing.
  EXPECT_EQ(bodyText(f.model->activeTab()->document()), QStringLiteral("[BİR]  a  [ÜÇ]"));
}

TEST(UDFPlaceholderWizardSheetView, CancelLeavesTheDocumentAndReopeningStartsEmpty) {
  WizardFixture f;
  openText(f, QStringLiteral("Sayın [AD SOYAD],"));
  const UDFDocument before = f.model->activeTab()->document();
  f.present();
  typeText(f.view->field(QStringLiteral("[AD SOYAD]")), QStringLiteral("Ayşe"));
  clickWidget(f.view->cancelButton());
  EXPECT_FALSE(f.presenting());
  QApplication::processEvents();
  EXPECT_EQ(f.model->activeTab()->document(), before);
  // A second wizard on the same tab. The token is still in the document, so its field is back, but
  // the typed name belonged to the closed showing.
  f.present();
  EXPECT_TRUE(f.view->field(QStringLiteral("[AD SOYAD]"))->text().isEmpty());
  clickWidget(f.view->closeButton());
  EXPECT_FALSE(f.presenting());
  // Escape closes too, and only the sheet.
  f.present();
  // Sent to the field, not the sheet: a line edit leaves Escape to its parents, so the dialog
  // receives it.
  QTest::keyClick(f.view->field(QStringLiteral("[AD SOYAD]")), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(f.presenting());
  EXPECT_EQ(f.model->activeTab()->document(), before);
}

TEST(UDFPlaceholderWizardSheetView, WithoutADocumentTheEmptyStateShowsNoFooter) {
  WizardFixture f;
  f.present();
  EXPECT_EQ(f.view->shownContent(), f.view->emptyContent());
  EXPECT_FALSE(f.view->footer()->isVisible());
  saveSheetScreenshot(f.harness.sheet(), QStringLiteral("placeholder-wizard-empty"), VelkLanguage::en);
}

// Typing on the page just before the wizard opens is part of what it finds.
TEST(UDFPlaceholderWizardSheetView, DetectionWaitsForThePage) {
  WizardFixture f;
  // Undoes the fixture's default, so that the model has a page to ask for text typed there; it has
  // to be in place before the tab is put on that page.
  f.model->setActiveEditorBridge(&f.bridge);
  blankTabOnPage(f, QStringLiteral("Yeni yazılan [MÜVEKKİL]"), true);
  f.present();
  ASSERT_EQ(f.view->uiState().fields().size(), 1u);
  EXPECT_EQ(f.view->uiState().fields()[0].token, QStringLiteral("[MÜVEKKİL]"));
}

// From a template through "Today" and a typed name to the saved file, read back by the core.
TEST(UDFPlaceholderWizardSheetView, TemplateTodayApplySaveAndReopen) {
  WizardFixture f;
  f.openTemplate(QStringLiteral("ihtarname"));
  f.present();
  const QString dateToken = QStringLiteral("[SÖZLEŞME TARİHİ]");
  const QString nameToken = QStringLiteral("[KEŞİDECİ AD SOYAD / UNVAN]");
  ASSERT_NE(f.view->field(nameToken), nullptr);
  // Typed first so that the button has to replace an existing entry; adding to it would leave dün
  // beside the date, which the equality below rejects.
  typeText(f.view->field(dateToken), QStringLiteral("dün"));
  clickWidget(f.view->todayButton(dateToken));
  // Uses the wizard's own formatting, so the test follows a change of date format and checks only
  // that the button enters today's date.
  const QString today = PlaceholderWizardUIState::dateText(QDate::currentDate());
  EXPECT_EQ(f.view->field(dateToken)->text(), today);
  EXPECT_EQ(f.view->uiState().value(dateToken), today);
  f.view->field(nameToken)->setFocus();
  typeText(f.view->field(nameToken), QStringLiteral("Mehmet Öztürk"));
  // Two for the date and the name. The total comes from the fields found in the template, so
  // adding one to the template does not break the test.
  EXPECT_EQ(f.view->fillStatus()->text(),
            QStringLiteral("2 / ") + QString::number(f.view->uiState().fields().size()) + QStringLiteral(" field(s) filled"));
  // Keyboard alone: Tab to the apply button, Space presses it.
  f.view->applyButton()->setFocus();
  QTest::keyClick(f.view->applyButton(), Qt::Key_Space);
  EXPECT_FALSE(f.presenting());
  // The toast may not exist yet when the wait begins, so the optional is tested before its text is
  // read.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return f.model->toast().toastMessage() && f.model->toast().toastMessage()->startsWith(QStringLiteral("✓ Filled ")); },
      5000));

  const QString saved = f.path(QStringLiteral("ihtarname-dolu.udf"));
  // Set before the save, which asks for a path because a tab made from a template has none yet.
  f.prompts.saveAnswers = {saved};
  ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
  EXPECT_EQ(ParagraphLineFeeds::faultsInFile(saved), "");
  auto reopened = UDFDocumentService::openFile(saved);
  ASSERT_TRUE(reopened.ok());
  const QString text = reopened.value().plainText();
  EXPECT_TRUE(text.contains(today)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Mehmet Öztürk")));
  EXPECT_FALSE(text.contains(dateToken));
  EXPECT_FALSE(text.contains(nameToken));
}

// The confirmation names the document filled when another one has come forward behind the
// wizard (a file handed over by a second start), and only then.
TEST(UDFPlaceholderWizardSheetView, TheConfirmationNamesItsDocumentWhenAnotherIsInFront) {
  struct Case {
    VelkLanguage language;
    bool anotherInFront;
    QString toast;
  };
  const std::vector<Case> cases{
      {VelkLanguage::en, false, QStringLiteral("✓ Filled 1 template placeholder(s)")},
      {VelkLanguage::en, true, QStringLiteral("✓ Filled 1 template placeholder(s) in “dilekce.udf”")},
      {VelkLanguage::tr, false, QStringLiteral("✓ 1 şablon alanı belgeye uygulandı")},
      {VelkLanguage::tr, true, QStringLiteral("✓ 1 şablon alanı “dilekce.udf” belgesine uygulandı")},
  };
  // Each case gets a fixture of its own, so no toast or tab is left from the case before; the wait
  // for a toast would otherwise end on the old one.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.toast.toStdString());
    WizardFixture f;
    f.model->setLanguage(c.language);
    finish(f.model->openSingleFile(
        writeLinesDocument(f.path(QStringLiteral("dilekce.udf")), {QStringLiteral("Esas No: [Dosya No]")})));
    // Taken before the second file opens, since from then on the active tab is the other document.
    const QUuid filled = f.model->activeTab()->id();
    // Leaves the test if present() failed inside; a plain call would go on and use a view that is
    // not there.
    ASSERT_NO_FATAL_FAILURE(f.present());
    if (c.anotherInFront) {
      finish(f.model->openSingleFile(writeLinesDocument(f.path(QStringLiteral("baska-dava.udf")), {QStringLiteral("Başka")})));
      ASSERT_NE(f.model->activeTabID(), filled);
    }
    typeText(f.view->field(QStringLiteral("[Dosya No]")), QStringLiteral("2026/55"));
    clickWidget(f.view->applyButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->toast().toastMessage().has_value(); }, 5000));
    EXPECT_EQ(f.model->toast().toastMessage().value_or(QString()), c.toast);
    EXPECT_FALSE(f.model->toast().toastIsError());
    // Looked up by id: the text has to land in the document the wizard was opened on, even with
    // baska-dava.udf in front.
    EXPECT_EQ(bodyText(f.model->tab(filled)->document()), QStringLiteral("Esas No: 2026/55"));
  }
}

TEST(UDFPlaceholderWizardSheetView, TurkishTexts) {
  WizardFixture f;
  f.model->setLanguage(VelkLanguage::tr);
  f.openTemplate(QStringLiteral("ihtarname"));
  f.present();
  EXPECT_EQ(f.view->applyButton()->text(), QStringLiteral("Belgeye Uygula"));
  EXPECT_EQ(f.view->cancelButton()->text(), QStringLiteral("Vazgeç"));
  EXPECT_EQ(f.view->todayButton(QStringLiteral("[SÖZLEŞME TARİHİ]"))->text(), QStringLiteral("Bugünün Tarihi"));
  // Only the ending is compared, as the number of fields depends on the template.
  EXPECT_TRUE(f.view->fillStatus()->text().endsWith(QStringLiteral(" alan dolduruldu")));
  saveSheetScreenshot(f.harness.sheet(), QStringLiteral("placeholder-wizard"), VelkLanguage::tr);
  f.model->setLanguage(VelkLanguage::en);
}

// The window's titles and smallest sizes of the placeholder wizard, KVKK and comparison sheets.
TEST(UDFPlaceholderWizardSheetView, TheLegalToolSheetsComeAtTheirSizesWithTheirTitles) {
  struct Case {
    UDFStudioPresentation::Sheet sheet;
    QSize size;
    QString english;
    QString turkish;
  };
  const std::vector<Case> cases{
      {UDFStudioPresentation::Sheet::placeholderWizard, QSize(580, 520), QStringLiteral("Fill Template Placeholders"),
       QStringLiteral("Şablon Alanlarını Doldur (Form Sihirbazı)")},
      {UDFStudioPresentation::Sheet::kvkk, QSize(580, 460), QStringLiteral("KVKK Personal Data Redaction Shield"),
       QStringLiteral("KVKK Kişisel Veri Anonimleştirme Kalkanı")},
      {UDFStudioPresentation::Sheet::diff, QSize(760, 540), QStringLiteral("Legal Document Redline Comparison"),
       QStringLiteral("UDF Belge Karşılaştırma (Redline Diff)")},
  };
  WizardFixture f;
  for (const Case &c : cases) {
    for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
      f.model->setLanguage(language);
      // Goes to the harness directly, because the fixture's present() shows and waits for the
      // placeholder wizard alone. No document is needed for any of the six showings, three sheets
      // in two languages.
      QDialog *sheet = f.harness.present(c.sheet);
      EXPECT_EQ(sheet->minimumSize(), c.size);
      EXPECT_EQ(sheet->windowTitle(), language == VelkLanguage::en ? c.english : c.turkish);
      // Dismissed, with pending events processed, before the next round, so that each sheet is
      // presented anew in the language just set.
      f.model->presenter().dismissPresentation();
      QApplication::processEvents();
    }
  }
  f.model->setLanguage(VelkLanguage::en);
}
