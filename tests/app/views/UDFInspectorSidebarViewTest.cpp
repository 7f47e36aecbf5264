// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFSymbolView.h"
#include "tests/app/studio/StudioTestSupport.h"
#include "tests/core/sign/SignTestSupport.h"
#include "tests/support/TestPaths.h"

#include "app/studio/InspectorHeaderFooterUIState.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFInspectorTexts.h"
#include "app/studio/UDFStructuralEdits.h"
#include "app/studio/UDFStudioPresenter.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/MainUDFStudioView.h"
#include "app/views/UDFElidedLabel.h"
#include "app/views/UDFInspectorImportNotice.h"
#include "app/views/UDFInspectorMetaRow.h"
#include "app/views/UDFInspectorPageSetupSection.h"
#include "app/views/UDFInspectorSidebarView.h"
#include "app/views/UDFInspectorSignatureSection.h"
#include "app/views/UDFInspectorXMLSection.h"
#include "app/views/UDFMarginStepper.h"
#include "app/views/UDFSignedDocumentBanner.h"
#include "core/format/UDFXMLSerializer.h"
#include "core/model/UDFPageFormat.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Margin = UDFInspectorPageSetupSection::Margin;

// The window's views over a view model on fakes, at the window's smallest size, with the
// inspector open as it starts.
struct InspectorFixture : StudioFixture {
  // This member has to stay declared before `view`: members are built in declaration order, and
  // `view` is given this pointer in the constructor's initialiser list. It is created without a
  // parent and the fixture never deletes it.
  QWidget *page = new QWidget;
  MainUDFStudioView view;

  // `model` comes from StudioFixture, a base class, so it exists before `page` and `view` are
  // built. The language is fixed to English before any test body runs, because most expected
  // titles below are English; a test that needs Turkish switches by itself.
  InspectorFixture() : view(*model, page) {
    model->setLanguage(VelkLanguage::en);
    // Tests start with no editor bridge attached. A test that needs text typed in the page
    // attaches `bridge` itself, shows the tab on it and gives it a snapshot before it triggers a
    // change.
    model->setActiveEditorBridge(nullptr);
    view.resize(1020, 680);
    view.show();
  }

  // The inspector as the user sees it: it is built once the window has painted its place and
  // the event loop has turned.
  UDFInspectorSidebarView *inspector() {
    (void)QTest::qWaitFor([this] { return view.inspector() != nullptr; }, 5000);
    // The result of the wait is dropped, so running out of time is no failure here: the caller
    // simply gets null. A test that expects null therefore spends the full five seconds, and in
    // return knows that the inspector did not turn up late. A test that must look before the event
    // loop turns has to ask `view.inspector()` directly.
    return view.inspector();
  }

  // Selecting the tab is part of the lookup, so calling this moves the inspector to that section.
  // The result is null both when no inspector appears and when the section on screen is of another
  // class, which is why callers assert it before use. The second call of inspector() returns at
  // once, since the wait ends as soon as there is one.
  template <typename Section> Section *section(UDFInspectorTab tab) {
    model->viewState().setSelectedInspectorTab(tab);
    return inspector() == nullptr ? nullptr : qobject_cast<Section *>(inspector()->section());
  }

  // Calling this again after a language or tab change gives the section that is on screen now,
  // where a pointer kept from earlier may not.
  UDFInspectorPageSetupSection *pageSetup() { return section<UDFInspectorPageSetupSection>(UDFInspectorTab::pageSetup); }

  // Writes `document` as a UDF file and opens it.
  UDFDocumentTab *open(const UDFDocument &document, const QString &name) {
    // The file is written to the path that is opened below, so the document goes through the real
    // serializer and the real reader, and a test sees it as a file from disk would arrive.
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(UDFXMLSerializer::serializeToUDFArchive(document).value());
    // Closing flushes QFile's buffer. Without it the model could read a file that is still short
    // or empty.
    file.close();
    finish(model->openSingleFile(path(name)));
    // What comes back is whichever tab is active once the opening has finished, so callers check
    // it for null before they use it.
    return model->activeTab();
  }
};

// The click goes in as mouse events at the middle of the widget, in the widget's own coordinates,
// so the button's own handling runs, including its refusal to react while disabled.
void pressOn(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// All segments belong to one widget, so a segment is reached by aiming at the centre of its
// rectangle, in the picker's coordinates. `index` counts from zero, as `currentIndex()` does.
void clickSegment(VelkSegmentedPicker *picker, int index) {
  QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(index).center().toPoint());
}

// Picks entry `index` of a pop-up list with the mouse, as a user does.
void pickEntry(QComboBox *picker, int index) {
  // The list exists as a window only after the pop-up is shown, so it has to be opened and exposed
  // before an entry's position means anything.
  picker->showPopup();
  QAbstractItemView *list = picker->view();
  // A failed assertion leaves only this helper, not the test that called it. The test runs on, and
  // the wait it makes for the document's change is what fails there.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  // visualRect() answers in the coordinates of the viewport, which is why the click below is sent
  // to the viewport and not to the list itself.
  const QPoint at = list->visualRect(list->model()->index(index, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Runs the event loop while it polls, so queued work such as layouts and reloads can happen in
// between, and returns as soon as the condition holds. It only reports false after five seconds;
// the caller has to wrap it in an EXPECT or ASSERT. Lambdas may capture locals by reference,
// because the condition is not used after the return.
bool eventually(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

// Every button and list of the inspector leaves the focus where it is.
void expectNoFocusTaken(QWidget *inspector) {
  // The search goes through all descendants but sees only widgets that exist at this moment, so
  // the test calls this once for each section after it has come up. Text fields are left out,
  // since typing in them needs the focus.
  for (QAbstractButton *button : inspector->findChildren<QAbstractButton *>()) {
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->text().toStdString();
  }
  for (QComboBox *picker : inspector->findChildren<QComboBox *>()) {
    EXPECT_EQ(picker->focusPolicy(), Qt::NoFocus);
  }
}

}

TEST(UDFInspectorSidebarView, TheInspectorSitsBesideThePageAndShowsTheChosenSection) {
  InspectorFixture f;
  // With no document open there is no inspector, even though it is switched on from the start.
  EXPECT_EQ(f.inspector(), nullptr);
  finish(f.model->createNewBlankDocument());
  ASSERT_NE(f.inspector(), nullptr);
  // The one pixel stands between the page and the inspector. In a view 1020 wide the page gets
  // 1019 less `kWidth`. The layout settles only after the inspector has been added, hence the wait
  // before the exact widths are compared.
  EXPECT_TRUE(eventually([&] { return f.page->width() + 1 + f.inspector()->width() == f.view.width(); })) << "laid out";
  EXPECT_EQ(f.inspector()->width(), UDFInspectorSidebarView::kWidth);
  EXPECT_EQ(f.page->width() + 1 + UDFInspectorSidebarView::kWidth, f.view.width());
  // A new document opens on its page setup.
  EXPECT_NE(qobject_cast<UDFInspectorPageSetupSection *>(f.inspector()->section()), nullptr);
  VelkSegmentedPicker *picker = f.inspector()->sectionPicker();
  EXPECT_EQ(picker->titles(), (QStringList{QStringLiteral("E-Sign"), QStringLiteral("Page"), QStringLiteral("XML")}));
  EXPECT_EQ(picker->currentIndex(), 1);

  // The choice is checked in both directions: a click on the picker must reach the view state, and
  // below a change of the view state must move the picker and swap the section.
  clickSegment(picker, 0);
  EXPECT_EQ(f.model->viewState().selectedInspectorTab(), UDFInspectorTab::signature);
  EXPECT_NE(qobject_cast<UDFInspectorSignatureSection *>(f.inspector()->section()), nullptr);
  expectNoFocusTaken(f.inspector());
  f.model->viewState().setSelectedInspectorTab(UDFInspectorTab::xmlAndStats);
  EXPECT_EQ(picker->currentIndex(), 2);
  EXPECT_NE(qobject_cast<UDFInspectorXMLSection *>(f.inspector()->section()), nullptr);
  expectNoFocusTaken(f.inspector());
  f.model->viewState().setSelectedInspectorTab(UDFInspectorTab::pageSetup);
  expectNoFocusTaken(f.inspector());

  // `picker` is the pointer fetched before the switch, so this also checks that a language change
  // gives the picker new titles in place instead of replacing it.
  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_EQ(picker->titles(), (QStringList{QStringLiteral("E-İmza"), QStringLiteral("Sayfa"), QStringLiteral("XML")}));
  f.model->setLanguage(VelkLanguage::en);

  // Hidden, the page takes the whole width; shown again, the inspector starts afresh.
  f.model->viewState().setShowInspector(false);
  // Hidden means that the view has no inspector at all, not one that is merely invisible. `picker`
  // belongs to the one that is gone and must not be used from here on.
  EXPECT_EQ(f.inspector(), nullptr);
  EXPECT_TRUE(eventually([&] { return f.page->width() == f.view.width(); })) << "the page keeps its narrower width";
  f.model->viewState().setShowInspector(true);
  ASSERT_NE(f.inspector(), nullptr);
  // A rebuilt inspector has to tie its drafts to the active tab straight away, or its fields would
  // speak for no document.
  EXPECT_EQ(f.inspector()->drafts().syncedTabID(), f.model->activeTab()->id());
  finish(f.model->requestCloseActiveTab());
  EXPECT_EQ(f.inspector(), nullptr);
  EXPECT_TRUE(f.bridge.executed.empty());
}

// The inspector is built a turn after it is asked for; its place is kept meanwhile, so that its
// arrival does not narrow the page (the page laid out and painted again at the new width).
TEST(UDFInspectorSidebarView, ThePageKeepsItsWidthWhileTheInspectorIsBuilt) {
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    SCOPED_TRACE(language.rawValue().toStdString());
    // Each language gets a fresh window, so the second round does not begin with an inspector left
    // over from the first.
    InspectorFixture f;
    f.model->setLanguage(language);
    finish(f.model->createNewBlankDocument());
    f.model->viewState().setShowInspector(false);
    // This wait also turns the event loop, so the page has had time to take the full width. The
    // checks below then start from a wide page and would notice if it narrowed only when the
    // inspector arrived.
    ASSERT_EQ(f.inspector(), nullptr);
    f.model->viewState().setShowInspector(true);
    // Layout only: the turn that builds the inspector has not come yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The view is asked directly here. The fixture's inspector() would turn the event loop, the
    // inspector would be built during the wait, and the state under test would be over.
    ASSERT_EQ(f.view.inspector(), nullptr);
    const int besideTheInspector = f.view.width() - 1 - UDFInspectorSidebarView::kWidth;
    EXPECT_EQ(f.page->width(), besideTheInspector);
    // grab() renders the view without waiting for the event loop, so the picture shows the
    // reserved place while it is still empty.
    EXPECT_TRUE(f.view.grab().save(folder + QStringLiteral("/studio-inspector-arriving-") + language.rawValue() +
                                   QStringLiteral(".png")));
    // This call turns the event loop and so lets the inspector be built. The page must then have
    // the very same width as before, with the inspector starting one pixel after it.
    ASSERT_NE(f.inspector(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(f.page->width(), besideTheInspector);
    EXPECT_EQ(f.view.inspector()->x(), besideTheInspector + 1);
  }
}

TEST(UDFInspectorSidebarView, PaperOrientationAndMarginPresetsReachTheDocument) {
  InspectorFixture f;
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  UDFInspectorPageSetupSection *setup = f.pageSetup();
  ASSERT_NE(setup, nullptr);
  // Taken before the first change, so that the four writes below can be counted against it.
  const int revision = tab->loadRevision();

  // Position in the list and stored name are separate things: entry 1 is written to the document
  // as "2" and shown as A5.
  pickEntry(setup->paperPicker(), 1);
  ASSERT_TRUE(eventually([&] { return tab->document().pageFormat.mediaSizeName == QStringLiteral("2"); }));
  EXPECT_EQ(setup->paperPicker()->currentText(), QStringLiteral("A5 (148 × 210 mm)"));
  clickSegment(setup->orientationPicker(), 1);
  ASSERT_TRUE(eventually([&] { return tab->document().pageFormat.paperOrientation == UDFPaperOrientation::landscape; }));
  // Preset 1 goes first so that preset 0 has something to change: the left margin goes to 36 and
  // then to 70.87, and each wait can tell that its own click has arrived.
  pressOn(setup->presetButton(1));
  ASSERT_TRUE(eventually([&] { return tab->document().pageFormat.leftMargin == 36; }));
  pressOn(setup->presetButton(0));
  ASSERT_TRUE(eventually([&] { return tab->document().pageFormat.leftMargin == 70.87; }));

  const UDFPageFormat &format = tab->document().pageFormat;
  EXPECT_EQ(format.mediaSizeName, QStringLiteral("2"));
  EXPECT_EQ(format.paperOrientation, UDFPaperOrientation::landscape);
  EXPECT_EQ(format.rightMargin, 56.69);
  EXPECT_EQ(format.topMargin, 56.69);
  EXPECT_EQ(format.bottomMargin, 56.69);
  // The stepper rounds for display only, while the document keeps 70.87 and 56.69. In centimetres
  // 70.87 / 72 × 2.54 gives 2.50 and 56.69 / 72 × 2.54 gives just under 2.0, shown as 2.5 and 2.0.
  EXPECT_EQ(setup->marginStepper(Margin::left)->shownValue(), QStringLiteral("70.9 pt (2.5 cm)"));
  for (const Margin margin : {Margin::top, Margin::bottom, Margin::right}) {
    EXPECT_EQ(setup->marginStepper(margin)->shownValue(), QStringLiteral("56.7 pt (2.0 cm)"));
  }
  EXPECT_TRUE(tab->isDirty());
  // Paper, orientation and two presets make four writes. A preset sets all four margins but must
  // count as one change, so a write for each margin would show up here as a higher number.
  EXPECT_EQ(tab->loadRevision(), revision + 4);
  EXPECT_EQ(setup->orientationPicker()->currentIndex(), 1);

  // A step changes that one margin.
  pressOn(setup->marginStepper(Margin::top)->upButton());
  // One step is 4 points, added to the exact stored value and not to the rounded one on screen:
  // 56.69 becomes 60.69, where the shown 56.7 would have led to 60.7.
  ASSERT_TRUE(eventually([&] { return tab->document().pageFormat.topMargin == 60.69; }));
  EXPECT_EQ(tab->document().pageFormat.bottomMargin, 56.69);
}

// A file's own page format is shown as it is: showing it, switching to it and back write
// nothing; only a click writes, held within 10–150.
// A screen reader names each page-setup control: pop-ups and the orientation picker by the label
// in front of them, the draft fields by their placeholders (they have no other label).
TEST(UDFInspectorSidebarView, PageSetupControlsAreNamedForAssistiveTechnology) {
  InspectorFixture f;
  finish(f.model->createNewBlankDocument());
  UDFInspectorPageSetupSection *setup = f.pageSetup();
  ASSERT_NE(setup, nullptr);
  const auto labelOf = [](QWidget *control) {
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control);
    // From the control's side Qt calls the other end of the pair its Label.
    const auto labels = interface->relations(QAccessible::Label);
    // A relation is a pair of the other object and the kind of link, so `first.first` is the
    // label's own accessible object. A control without a label yields an empty string, which fails
    // the comparison by name instead of reading from an empty list.
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
  };
  EXPECT_EQ(labelOf(setup->paperPicker()), QStringLiteral("Size"));
  EXPECT_EQ(labelOf(setup->orientationPicker()), QStringLiteral("Orientation"));
  EXPECT_EQ(labelOf(setup->pageNumberPicker()), QStringLiteral("Page No"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(setup->headerField())->text(QAccessible::Name), QStringLiteral("Header text…"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(setup->footerField())->text(QAccessible::Name), QStringLiteral("Footer text…"));

  // Each margin's two buttons have names of their own, in the interface language.
  const auto stepperNames = [&] {
    QStringList names;
    for (const Margin margin : {Margin::top, Margin::bottom, Margin::left, Margin::right}) {
      // The section is asked for again on every call, because this lambda runs once more after the
      // language change and has to read the buttons on screen then. The order of the two loops,
      // margin by margin with up before down, is the order of the expected lists below.
      UDFMarginStepper *stepper = f.pageSetup()->marginStepper(margin);
      for (QAbstractButton *button : {stepper->upButton(), stepper->downButton()}) {
        names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
      }
    }
    return names;
  };
  EXPECT_EQ(stepperNames(),
            (QStringList{"Increase Top Margin", "Decrease Top Margin", "Increase Bottom Margin", "Decrease Bottom Margin",
                         "Increase Left Margin", "Decrease Left Margin", "Increase Right Margin", "Decrease Right Margin"}));
  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_EQ(stepperNames(), (QStringList{"Üst Kenar Boşluğunu Artır", "Üst Kenar Boşluğunu Azalt", "Alt Kenar Boşluğunu Artır",
                                         "Alt Kenar Boşluğunu Azalt", "Sol Kenar Boşluğunu Artır", "Sol Kenar Boşluğunu Azalt",
                                         "Sağ Kenar Boşluğunu Artır", "Sağ Kenar Boşluğunu Azalt"}));
}

TEST(UDFInspectorSidebarView, AFilesOwnPageFormatIsShownWithoutBeingRewritten) {
  InspectorFixture f;
  UDFDocument stored;
  // The values are chosen to lie outside what the controls would write themselves: 5 is below the
  // lower limit of 10 and 200 is above the upper limit of 150. If filling the controls wrote
  // anything back, the limits would show in the document.
  stored.pageFormat.mediaSizeName = QStringLiteral("iso-a3");
  stored.pageFormat.topMargin = 5;
  stored.pageFormat.leftMargin = 5;
  stored.pageFormat.bottomMargin = 200;
  stored.pageFormat.rightMargin = 200;
  stored.blocks.push_back(modelParagraph(QStringLiteral("Dava dilekçesi")));
  UDFFooter footer;
  footer.blocks.push_back(modelParagraph(QStringLiteral("Altbilgi")));
  footer.pageNumberSpec = QStringLiteral("BSP33_40");
  stored.footer = footer;
  UDFDocumentTab *file = f.open(stored, QStringLiteral("kenar.udf"));
  ASSERT_NE(file, nullptr);
  // A copy, not a reference: it keeps the document as it was read, to be compared with the tab's
  // document after all the switching.
  const UDFDocument asOpened = file->document();
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *blank = f.model->activeTab();
  // The page setup has to be the chosen section during the switches, so that its controls are
  // refilled each time. That refilling is the moment at which a control could write its value
  // back.
  f.model->viewState().setSelectedInspectorTab(UDFInspectorTab::pageSetup);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(finish(f.model->activateTab(file->id())));
    ASSERT_TRUE(finish(f.model->activateTab(blank->id())));
  }
  ASSERT_TRUE(finish(f.model->activateTab(file->id())));
  // The footer text serves as the sign that the controls have caught up with the file; the blank
  // document has no such words. Only after this is `setup` fetched and read.
  ASSERT_TRUE(eventually([&] {
    return f.pageSetup() != nullptr && f.pageSetup()->footerField()->text() == QStringLiteral("Altbilgi");
  })) << "the page setup of the file was not shown";

  UDFInspectorPageSetupSection *setup = f.pageSetup();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->paperPicker()->currentText(), QStringLiteral("A3 (297 × 420 mm)"));
  EXPECT_EQ(setup->pageNumberPicker()->currentText(), QStringLiteral("Bottom Right"));
  EXPECT_EQ(setup->footerField()->text(), QStringLiteral("Altbilgi"));
  // Values outside the limits are shown unchanged: 5 / 72 × 2.54 is 0.18, shown as 0.2, and 200 /
  // 72 × 2.54 is 7.06, shown as 7.1.
  EXPECT_EQ(setup->marginStepper(Margin::top)->shownValue(), QStringLiteral("5.0 pt (0.2 cm)"));
  EXPECT_EQ(setup->marginStepper(Margin::bottom)->shownValue(), QStringLiteral("200.0 pt (7.1 cm)"));
  // Beyond a limit only the button that leads further away is disabled. The other one has to keep
  // working, since it is the way back into the range.
  EXPECT_FALSE(setup->marginStepper(Margin::top)->downButton()->isEnabled());
  EXPECT_FALSE(setup->marginStepper(Margin::bottom)->upButton()->isEnabled());
  EXPECT_FALSE(file->isDirty());
  EXPECT_FALSE(blank->isDirty());
  EXPECT_EQ(file->document(), asOpened);
  EXPECT_EQ(file->document().pageFormat.mediaSizeName, QStringLiteral("iso-a3"));
  EXPECT_TRUE(f.bridge.executed.empty());

  pressOn(setup->marginStepper(Margin::top)->upButton());
  // A step of 4 from 5 would give 9, which is held at the lower limit, so 10 is stored. On the
  // other side 200 less 4 is 196, held at 150. The left and right margins were not clicked and
  // keep their 5 and 200.
  ASSERT_TRUE(eventually([&] { return file->document().pageFormat.topMargin == 10; }));
  pressOn(setup->marginStepper(Margin::bottom)->downButton());
  ASSERT_TRUE(eventually([&] { return file->document().pageFormat.bottomMargin == 150; }));
  EXPECT_EQ(file->document().pageFormat.leftMargin, 5);
  EXPECT_EQ(file->document().pageFormat.rightMargin, 200);
  EXPECT_EQ(file->document().pageFormat.mediaSizeName, QStringLiteral("iso-a3"));
  EXPECT_TRUE(file->isDirty());
}

// A page-number position moves the number only: the footer keeps the words typed in the page,
// not the older draft of the field.
TEST(UDFInspectorSidebarView, APageNumberPositionMovesOnlyThePageNumber) {
  InspectorFixture f;
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  // This puts the older words into the document and, through it, into the field. The bridge is
  // attached only afterwards, so the page's newer words are known to neither of them yet.
  finish(f.model->structuralEdits().updateActiveFooter(QStringLiteral("Eski altbilgi"), QStringLiteral("BSP32_40")));
  UDFInspectorPageSetupSection *setup = f.pageSetup();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->footerField()->text(), QStringLiteral("Eski altbilgi"));
  EXPECT_EQ(setup->pageNumberPicker()->currentText(), QStringLiteral("Bottom Center"));

  f.model->setActiveEditorBridge(&f.bridge);
  f.bridge.show(*tab);
  // Three places now hold a footer: the document and the field have the old words, and only the
  // page's snapshot has the new ones. The words found in the document after the click therefore
  // tell which source was used.
  f.bridge.snapshot = snapshotWithFooter(QStringLiteral("Metin"), QStringLiteral("Sayfada yazılan altbilgi"));
  pickEntry(setup->pageNumberPicker(), 1);
  ASSERT_TRUE(
      eventually([&] { return tab->document().footer && tab->document().footer->pageNumberSpec == QStringLiteral("BSP33_40"); }));
  // Exactly one block means that the page's words replaced the old footer instead of being added
  // to it; it also makes the front() below valid.
  ASSERT_EQ(tab->document().footer->blocks.size(), 1u);
  EXPECT_EQ(tab->document().footer->blocks.front().plainText(), QStringLiteral("Sayfada yazılan altbilgi"));
  // The reload brings the page's words into the field.
  EXPECT_TRUE(eventually([&] { return setup->footerField()->text() == QStringLiteral("Sayfada yazılan altbilgi"); }));
  EXPECT_EQ(setup->pageNumberPicker()->currentText(), QStringLiteral("Bottom Right"));
}

TEST(UDFInspectorSidebarView, HeaderTextIsAppliedOnlyOnReturnOrSet) {
  InspectorFixture f;
  finish(f.model->createNewBlankDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  UDFInspectorPageSetupSection *setup = f.pageSetup();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->headerToggle()->text(), QStringLiteral("Enable"));
  // isHidden() asks whether this row itself was hidden, whatever the state of the widgets around
  // it.
  EXPECT_TRUE(setup->headerFieldRow()->isHidden());

  pressOn(setup->headerToggle());
  ASSERT_TRUE(eventually([&] { return tab->document().header.has_value(); }));
  EXPECT_EQ(setup->headerToggle()->text(), QStringLiteral("Remove"));
  EXPECT_FALSE(setup->headerFieldRow()->isHidden());
  EXPECT_TRUE(eventually([&] { return setup->headerField()->text() == QStringLiteral("Document Header"); }));

  setup->headerField()->setFocus();
  // Typing changes the draft alone. The document's header, read right after the draft has
  // followed, must still be without the added word; it changes only with the Return key further
  // down.
  QTest::keyClicks(setup->headerField(), QStringLiteral(" ek"));
  EXPECT_TRUE(eventually([&] { return f.inspector()->drafts().headerDraft() == QStringLiteral("Document Header ek"); }))
      << f.inspector()->drafts().headerDraft().toStdString();
  EXPECT_EQ(UDFInspectorTexts::zoneDraft(tab->document().header->blocks), QStringLiteral("Document Header"));
  QTest::keyClick(setup->headerField(), Qt::Key_Return);
  ASSERT_TRUE(eventually(
      [&] { return UDFInspectorTexts::zoneDraft(tab->document().header->blocks) == QStringLiteral("Document Header ek"); }));

  // A draft not applied gives way to the document's header when the page reloads.
  QTest::keyClicks(setup->headerField(), QStringLiteral(" taslak"));
  // Any change that reloads the page would do; a margin preset has nothing to do with the header,
  // so the typed word can only vanish through the reload.
  pressOn(setup->presetButton(2));
  ASSERT_TRUE(eventually([&] { return tab->document().pageFormat.leftMargin == 85; }));
  EXPECT_TRUE(eventually([&] { return setup->headerField()->text() == QStringLiteral("Document Header ek"); }));

  // A blank header applied with Set removes the header.
  setup->headerField()->clear();
  // The draft is emptied along with the field, so that Set applies a blank text whether or not
  // clearing the field from code reaches the draft.
  f.inspector()->drafts().setHeaderDraft(QString());
  pressOn(setup->headerApplyButton());
  ASSERT_TRUE(eventually([&] { return !tab->document().header.has_value(); }));
  EXPECT_TRUE(setup->headerFieldRow()->isHidden());
}

TEST(UDFInspectorSidebarView, ASignedFileShowsItsSignerAndTheHashIsCopied) {
  InspectorFixture f;
  // A throwaway root issues the signer's certificate, and the two names in it, person and
  // organisation, are the ones looked for on the signer's card further down. The key and
  // certificate go into a PKCS#12 file because signing reads them from there with the password.
  TestPKI pki;
  pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök Sertifikası/O=Deneme"));
  pki.makeCertificate(QStringLiteral("signer"), QStringLiteral("root"), QStringLiteral("/CN=AYŞE YILMAZ/O=Yılmaz Hukuk Bürosu"),
                      false, QStringLiteral("4A2F"));
  pki.writeFile(QStringLiteral("signer.p12"), pki.makePKCS12(QStringLiteral("signer"), QStringLiteral("gizli")));

  finish(f.model->createNewBlankDocument());
  // The answer to the save prompt has to be in place before the signing starts, since the signing
  // runs to its end within finish().
  f.prompts.saveAnswers = {f.path(QStringLiteral("imzali.udf"))};
  ASSERT_EQ(finish(f.model->documentOperations().signDocumentWithPKCS12(
                shownDocument(*f.model), pki.path(QStringLiteral("signer.p12")), QStringLiteral("gizli"))),
            UDFSigningOutcome::signedDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  const UDFSignatureReport report = tab->signatureReport();
  ASSERT_TRUE(tab->document().isSigned());
  // A SHA-256 digest is 32 bytes, so 64 characters in hexadecimal.
  ASSERT_EQ(report.contentXMLSHA256.size(), 64);

  // The section is read without choosing a tab. A new document opens on its page setup, so finding
  // the signature section here shows that signing brought it up; the fixture's section() would
  // select it and hide a failure.
  auto *section = qobject_cast<UDFInspectorSignatureSection *>(f.inspector()->section());
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->statusTitle(), UDFInspectorTexts::signatureStatusTitle(report.status, VelkLanguage::en));
  EXPECT_TRUE(report.isIntegrityIntact());
  // The check's words in the interface's language: the report's own are Turkish.
  EXPECT_EQ(
      section->detailMessage(),
      QStringLiteral("Document integrity verified cryptographically: content.xml is unchanged (1 signer(s)). Note: the Turkish "
                     "ESHS root certificates (Kamu SM, E-Güven and others) are not in the Linux system trust store, so the "
                     "certificate chain cannot be checked offline here."));
  EXPECT_EQ(section->shownHash(), report.contentXMLSHA256);
  ASSERT_EQ(section->signerCards().size(), 1u);
  const QWidget *card = section->signerCards().front();
  QStringList texts;
  for (const QLabel *label : card->findChildren<QLabel *>()) {
    texts << label->text();
  }
  EXPECT_TRUE(texts.contains(QStringLiteral("AYŞE YILMAZ"))) << texts.join(QLatin1Char('|')).toStdString();
  std::map<QString, QString> rows;
  for (const UDFInspectorMetaRow *row : card->findChildren<UDFInspectorMetaRow *>()) {
    rows[row->label()] = row->value();
  }
  EXPECT_EQ(rows[QStringLiteral("Organization")], QStringLiteral("Yılmaz Hukuk Bürosu"));
  // The count is checked first because operator[] on a map adds an empty entry for a missing
  // label, after which the label would seem to be there.
  EXPECT_TRUE(rows.count(QStringLiteral("CA Issuer")) == 1 &&
              rows[QStringLiteral("CA Issuer")].contains(QStringLiteral("Deneme")));
  EXPECT_TRUE(rows.count(QStringLiteral("Validity")) == 1);
  EXPECT_TRUE(rows[QStringLiteral("Validity")].contains(QStringLiteral(" \u2013 ")));
  EXPECT_EQ(f.view.signedDocumentBanner()->signer()->text(), QStringLiteral("· AYŞE YILMAZ"));

  // Other text is put on the clipboard first, so the comparison below can succeed only if the
  // button really wrote the hash.
  QApplication::clipboard()->setText(QStringLiteral("önceki"));
  pressOn(section->copyHashButton());
  EXPECT_EQ(QApplication::clipboard()->text(), report.contentXMLSHA256);
  EXPECT_EQ(f.model->toast().toastMessage(), QStringLiteral("SHA-256 hash copied"));

  f.model->setLanguage(VelkLanguage::tr);
  // The section is fetched again after the language change, as the earlier pointer may belong to a
  // section that is gone.
  section = qobject_cast<UDFInspectorSignatureSection *>(f.inspector()->section());
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->statusTitle(), UDFInspectorTexts::signatureStatusTitle(report.status, VelkLanguage::tr));
  // In Turkish the report's own message is shown word for word; in English the section had its own
  // wording for the same result.
  EXPECT_EQ(section->detailMessage(), report.detailMessage);
  pressOn(section->signButton());
  // The button only opens the signing sheet; nothing is signed by the press itself.
  EXPECT_TRUE(f.model->presenter().presentation().shows(UDFStudioPresentation::Sheet::sign));
}

// The check speaks for the saved file. Once the page is edited the inspector says what the
// banner says: the signature covers the saved version, and a save leaves it behind; the signer
// and the hash still describe that file. The save that follows does leave it behind.
TEST(UDFInspectorSidebarView, AnEditedSignedDocumentSaysTheSignatureStaysWithTheSavedFile) {
  VELK_NEEDS_SAMPLES();
  InspectorFixture f;
  TestPKI pki;
  pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök Sertifikası/O=Deneme"));
  pki.makeCertificate(QStringLiteral("signer"), QStringLiteral("root"), QStringLiteral("/CN=AYŞE YILMAZ/O=Yılmaz Hukuk Bürosu"));
  pki.writeFile(QStringLiteral("signer.p12"), pki.makePKCS12(QStringLiteral("signer"), QStringLiteral("gizli")));
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("court-minutes.udf"))));
  f.prompts.saveAnswers = {f.path(QStringLiteral("imzali.udf"))};
  ASSERT_EQ(finish(f.model->documentOperations().signDocumentWithPKCS12(
                shownDocument(*f.model), pki.path(QStringLiteral("signer.p12")), QStringLiteral("gizli"))),
            UDFSigningOutcome::signedDocument());
  UDFDocumentTab *tab = f.model->activeTab();
  const UDFSignatureReport report = tab->signatureReport();
  ASSERT_TRUE(report.isIntegrityIntact());
  // The report is kept from before the edit, so the signer and hash can later be compared with
  // what the check found in the saved file.
  auto *section = f.section<UDFInspectorSignatureSection>(UDFInspectorTab::signature);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->statusTitle(), UDFInspectorTexts::signatureStatusTitle(report.status, VelkLanguage::en));
  EXPECT_TRUE(section->detailMessage().startsWith(QStringLiteral("Document integrity verified cryptographically")))
      << section->detailMessage().toStdString();

  // What the page reports of a key typed into it.
  f.model->handleEditorContentChanged({tab->id(), tab->loadRevision()}, 10, 60);
  // The message carries the tab, its load revision and two counts, but no text. It is enough to
  // mark the tab as edited while the document in the model is still the signed one.
  ASSERT_TRUE(tab->isDirty());
  // `section` is the same object as before the edit: the section has to change its words in place,
  // with no change of tab or language to rebuild it.
  EXPECT_EQ(section->statusTitle(), QStringLiteral("Edited since it was signed"));
  EXPECT_EQ(section->detailMessage(), QStringLiteral("The signature covers the saved version; saving will leave it behind."));
  EXPECT_EQ(section->statusSymbol()->symbol(), QStringLiteral("exclamationmark.triangle.fill"));
  EXPECT_EQ(f.view.signedDocumentBanner()->message()->text(),
            QStringLiteral("Edited since it was signed — the signature covers the saved version; saving will leave it behind"));
  EXPECT_EQ(section->signerCards().size(), 1u);
  EXPECT_EQ(section->shownHash(), report.contentXMLSHA256);

  f.model->setLanguage(VelkLanguage::tr);
  section = qobject_cast<UDFInspectorSignatureSection *>(f.inspector()->section());
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->statusTitle(), QStringLiteral("İmzadan sonra düzenlendi"));
  EXPECT_EQ(section->detailMessage(), QStringLiteral("İmza kayıtlı sürümü kapsıyor; kaydederseniz imza geride kalır."));

  // Overwriting the signed file with the page's edit, which the save's pull brings into the
  // document, writes it without the signature.
  f.model->setActiveEditorBridge(&f.bridge);
  f.bridge.show(*tab);
  // The earlier message had no text in it, so the edited words have to come from this snapshot
  // when the save asks the page for them.
  f.bridge.snapshot = snapshotWithText(QStringLiteral("Düzeltilmiş tutanak"));
  // The answer to the alert that the save raises has to be waiting before the save starts.
  f.prompts.alertAnswers = {1};
  ASSERT_TRUE(finish(f.model->saveActiveDocument(false)));
  ASSERT_FALSE(tab->document().isSigned());
  // The language is still Turkish here, and the section fetched after that switch has to follow
  // the save by itself, from the edited state to the unsigned one.
  EXPECT_EQ(section->statusTitle(), QStringLiteral("İmzasız Belge"));
  EXPECT_EQ(section->statusSymbol()->symbol(), QStringLiteral("doc.badge.ellipsis"));
}

// A signature whose check failed keeps its own verdict once the document is edited: it did not
// hold for the saved file either.
TEST(UDFInspectorSidebarView, AnEditedDocumentWhoseSignatureFailedKeepsItsVerdict) {
  // Each case pairs a status with the words expected in the English interface. The report holds
  // the same Turkish message both times: for the first status it is replaced by English words, for
  // the second it is passed on as it is.
  const struct {
    UDFSignatureStatus status;
    QString detail;
  } cases[] = {
      {UDFSignatureStatus::invalidOrTampered,
       QStringLiteral("WARNING: The electronic signature is invalid! The document may have been changed after it was signed.")},
      // A malformed signature's reason is the reader's own.
      {UDFSignatureStatus::malformed, QStringLiteral("UYARI: Elektronik imza geçersiz!")},
  };
  for (const auto &[status, detail] : cases) {
    SCOPED_TRACE(static_cast<int>(status));
    InspectorFixture f;
    finish(f.model->createNewBlankDocument());
    UDFDocumentTab *tab = f.model->activeTab();
    UDFDocument signedDocument = tab->document();
    // The signature entry and the report are put in by hand, so the test needs no certificates and
    // can set a failed status outright. The length is given explicitly, so exactly these two bytes
    // are stored.
    signedDocument.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray("\x30\x80", 2)});
    tab->setDocument(signedDocument);
    UDFSignatureReport report;
    report.status = status;
    report.detailMessage = QStringLiteral("UYARI: Elektronik imza geçersiz!");
    tab->setSignatureReport(report);
    auto *section = f.section<UDFInspectorSignatureSection>(UDFInspectorTab::signature);
    ASSERT_NE(section, nullptr);
    f.model->handleEditorContentChanged({tab->id(), tab->loadRevision()}, 1, 5);
    ASSERT_TRUE(tab->isDirty());
    // The edit must not switch the title to the words used for an intact signature that was edited
    // afterwards; title and symbol still follow the status alone.
    EXPECT_EQ(section->statusTitle(), UDFInspectorTexts::signatureStatusTitle(status, VelkLanguage::en));
    EXPECT_EQ(section->statusSymbol()->symbol(), UDFInspectorTexts::signatureStatusSymbol(status));
    EXPECT_EQ(section->detailMessage(), detail);
  }
}

TEST(UDFInspectorSidebarView, AnUnsignedDocumentShowsItsReportAndCopiesItsHashUnchanged) {
  VELK_NEEDS_SAMPLES();
  InspectorFixture f;
  f.model->setLanguage(VelkLanguage::tr);
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("court-minutes.udf"))));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  auto *section = f.section<UDFInspectorSignatureSection>(UDFInspectorTab::signature);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->statusTitle(), QStringLiteral("İmzasız Belge"));
  EXPECT_EQ(section->statusSymbol()->symbol(), QStringLiteral("doc.badge.ellipsis"));
  // The interface is Turkish at this point, so the report's message appears unchanged. The English
  // wording is checked separately at the end.
  EXPECT_EQ(section->detailMessage(), tab->signatureReport().detailMessage);
  EXPECT_EQ(section->detailMessage(), QStringLiteral("Bu belge elektronik imza (sign.sgn) içermiyor."));
  EXPECT_TRUE(section->signerCards().empty());
  // The archive as the file lists it.
  ASSERT_NE(section->archiveCard(), nullptr);
  QStringList texts;
  for (const QLabel *label : section->archiveCard()->findChildren<QLabel *>()) {
    texts << label->text();
  }
  EXPECT_TRUE(texts.contains(QStringLiteral("content.xml"))) << texts.join(QLatin1Char('|')).toStdString();
  pressOn(section->copyHashButton());
  EXPECT_EQ(QApplication::clipboard()->text(), tab->signatureReport().contentXMLSHA256);
  EXPECT_EQ(f.model->toast().toastMessage(), QStringLiteral("SHA-256 özeti kopyalandı"));
  // Showing the section and copying the hash are only readings of the document and must not mark
  // it as edited.
  EXPECT_FALSE(tab->isDirty());
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  const auto savePicture = [&](const QString &language) {
    // Pending layouts and repaints are handled first, so the picture shows the section in the
    // language just set.
    QApplication::processEvents();
    EXPECT_TRUE(f.view.grab().save(folder + QStringLiteral("/studio-inspector-unsigned-") + language + QStringLiteral(".png")));
  };
  savePicture(QStringLiteral("tr"));

  // The English interface says it in English.
  f.model->setLanguage(VelkLanguage::en);
  section = f.section<UDFInspectorSignatureSection>(UDFInspectorTab::signature);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->statusTitle(), QStringLiteral("Unsigned Document"));
  EXPECT_EQ(section->detailMessage(), QStringLiteral("This document has no electronic signature (sign.sgn)."));
  savePicture(QStringLiteral("en"));
}

// The figures and the XML follow the document; a count message of the page moves only the
// words and characters.
TEST(UDFInspectorSidebarView, TheXMLSectionFollowsTheDocumentNotTheCountMessages) {
  VELK_NEEDS_SAMPLES();
  InspectorFixture f;
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("court-minutes.udf"))));
  UDFDocumentTab *tab = f.model->activeTab();
  ASSERT_NE(tab, nullptr);
  auto *section = f.section<UDFInspectorXMLSection>(UDFInspectorTab::xmlAndStats);
  ASSERT_NE(section, nullptr);
  // The figures are worked out after the section appears, so nothing may be read from it before it
  // says that it matches the document.
  ASSERT_TRUE(eventually([&] { return section->isCurrent(); }));
  ASSERT_TRUE(tab->document().rawContentXML.has_value());
  EXPECT_EQ(section->shownXML(), UDFInspectorTexts::firstGraphemes(*tab->document().rawContentXML, 12000));
  EXPECT_EQ(section->statisticsRow(0)->value(), QStringLiteral("UYAP ") + tab->document().formatID);
  const UDFDocumentStats stats = tab->document().stats();
  EXPECT_EQ(section->statisticsRow(3)->value(), QString::number(stats.paragraphCount));
  EXPECT_EQ(section->statisticsRow(6)->value(), QString::number(stats.estimatedPageCount));
  // Words come from the tab's live count, while paragraphs and pages come from the document's
  // statistics. That split is what lets the count messages below change some rows without a new
  // computation.
  EXPECT_EQ(section->statisticsRow(1)->value(), QString::number(tab->liveWordCount()));

  const int computations = section->computations();
  for (int i = 0; i < 5; ++i) {
    f.model->handleEditorContentChanged({tab->id(), tab->loadRevision()}, 12345 + i, 67890);
  }
  // The loop ends with 12349 words, so the 12345 expected below can only be the value set here,
  // after all the messages.
  tab->setLiveCounts(12345, 67890);
  EXPECT_TRUE(eventually([&] { return section->statisticsRow(2)->value() == QStringLiteral("67890"); }));
  // Time for a computation the counts might have started to start: none must.
  QTest::qWait(50);
  EXPECT_EQ(section->statisticsRow(1)->value(), QStringLiteral("12345"));
  EXPECT_EQ(section->statisticsRow(2)->value(), QStringLiteral("67890"));
  EXPECT_EQ(section->computations(), computations);

  // A change of the model (document and load revision together) is worked out once.
  finish(f.model->structuralEdits().updateActivePageFormat([](UDFPageFormat &format) { format.topMargin = 80; }));
  // Both halves are needed: the counter shows that a computation took place, and isCurrent() that
  // its result fits the changed document.
  ASSERT_TRUE(eventually([&] { return section->computations() == computations + 1 && section->isCurrent(); }));
  // Time for a second computation to start: none must.
  QTest::qWait(50);
  EXPECT_EQ(section->computations(), computations + 1);
}

TEST(UDFInspectorSidebarView, ALongXMLIsShownCutAndCopiedWhole) {
  InspectorFixture f;
  UDFDocument stored;
  for (int i = 0; i < 400; ++i) {
    // The accent is a separate character after the letter e, so the two make one grapheme out of
    // two UTF-16 units. A cut counted in units could part them; the expected text is counted in
    // graphemes. The 400 paragraphs make the XML long enough to be cut.
    stored.blocks.push_back(modelParagraph(QStringLiteral("Madde %1: e\u0301 ğüşıöç İSTANBUL").arg(i)));
  }
  UDFDocumentTab *tab = f.open(stored, QStringLiteral("uzun.udf"));
  ASSERT_NE(tab, nullptr);
  auto *section = f.section<UDFInspectorXMLSection>(UDFInspectorTab::xmlAndStats);
  ASSERT_NE(section, nullptr);
  ASSERT_TRUE(eventually([&] { return section->isCurrent(); }));
  const QString whole = *tab->document().rawContentXML;
  ASSERT_GT(whole.size(), 20000);
  EXPECT_EQ(section->shownXML(), UDFInspectorTexts::firstGraphemes(whole, 12000));
  EXPECT_LT(section->shownXML().size(), whole.size());

  QApplication::clipboard()->clear();
  pressOn(section->copyButton());
  // The toast is waited for as the sign that the copy is done; the clipboard is read only
  // afterwards.
  ASSERT_TRUE(eventually([&] { return f.model->toast().toastMessage() == QStringLiteral("content.xml copied"); }));
  // The copy is compared with the document serialized now, not with the shortened text on screen.
  // The length check below confirms that the cut of the display did not reach the clipboard.
  EXPECT_EQ(QApplication::clipboard()->text(), UDFXMLSerializer::serialize(tab->document()));
  EXPECT_GT(QApplication::clipboard()->text().size(), 20000);
  EXPECT_FALSE(tab->isDirty());
}

// A document made by an import shows what the import could not carry over above every section,
// in the window's language as it changes; another tab shows its own (a UDF file none), and
// coming back to the imported one shows it again.
TEST(UDFInspectorSidebarView, AnImportedDocumentsWarningsStandAboveEverySectionInTheWindowsLanguage) {
  InspectorFixture f;
  const QString lossy = writeBytes(f.path(QStringLiteral("ihtarname.rtf")), lossyRtf());
  finish(f.model->openSingleFile(lossy));
  UDFDocumentTab *imported = f.model->activeTab();
  ASSERT_NE(f.inspector(), nullptr);
  // The notice is looked up on every use, because a change of section, language or tab may replace
  // it or take it away.
  const auto notice = [&] { return qobject_cast<UDFInspectorImportNotice *>(f.inspector()->importNotice()); };
  for (const UDFInspectorTab section : UDFInspectorTabs::allCases()) {
    f.model->viewState().setSelectedInspectorTab(section);
    ASSERT_NE(notice(), nullptr) << UDFInspectorTabs::rawValue(section).toStdString();
    // Both positions are taken within the inspector, and they settle only when its layout has run,
    // hence the wait for each section.
    EXPECT_TRUE(eventually([&] { return notice()->geometry().bottom() < f.inspector()->section()->y(); }))
        << "the warnings stand above the section";
  }
  EXPECT_EQ(notice()->heading(), QStringLiteral("Not carried over from ihtarname.rtf"));
  EXPECT_EQ(notice()->lines(), (QStringList{
                                   "Tables could not be carried over as tables; their cells became separate paragraphs.",
                                   "Some pictures could not be carried over.",
                                   "The first page's own header could not be carried over; the first page has no header.",
                               }));
  f.model->setLanguage(VelkLanguage::tr);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->heading(), QStringLiteral("ihtarname.rtf dosyasından aktarılamayanlar"));
  EXPECT_EQ(notice()->lines().first(), QStringLiteral("Tablolar tablo olarak aktarılamadı; hücreleri ayrı paragraflar oldu."));

  UDFDocument letter;
  letter.blocks.push_back(modelParagraph(QStringLiteral("dilekçe")));
  f.open(letter, QStringLiteral("dilekce.udf"));
  // Opening the UDF file made it the active tab, so the notice of the imported one must be gone
  // although that tab is still open.
  EXPECT_EQ(f.inspector()->importNotice(), nullptr);
  finish(f.model->activateTab(imported->id()));
  ASSERT_NE(notice(), nullptr);
  // All three lines are back, so the warnings stay with their tab and are not used up by having
  // been shown once.
  EXPECT_EQ(notice()->lines().size(), 3);
  f.model->setLanguage(VelkLanguage::en);
}
