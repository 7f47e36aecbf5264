// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/studio/StudioTestSupport.h"
#include "tests/app/views/ViewClicks.h"

#include "app/sheets/UDFCardButton.h"
#include "app/sheets/UDFWelcomeAndTemplatesView.h"
#include "app/studio/UDFDocumentOperations.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioCommandTable.h"
#include "app/studio/UDFStudioExports.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/MainUDFStudioView.h"
#include "app/views/UDFDocumentTabChip.h"
#include "app/views/UDFDocumentTabStrip.h"
#include "app/views/UDFElidedLabel.h"
#include "app/views/UDFFindReplaceBar.h"
#include "app/views/UDFSignedDocumentBanner.h"
#include "app/views/UDFStudioHeaderBar.h"
#include "app/views/UDFStudioStatusBar.h"
#include "app/views/UDFStudioStatusStrip.h"
#include "app/views/UDFSymbolView.h"
#include "core/convert/UDFExportFormat.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "tests/support/EventCounter.h"
#include "tests/support/TestPaths.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <QToolButton>
#include <utility>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The studio's views over a view model on fakes, at the window's smallest size. The page is a
// plain widget: which document it shows is the view model's active tab.
struct ViewFixture : StudioFixture {
  QWidget *page = new QWidget;
  MainUDFStudioView view;

  ViewFixture() : view(*model, page) {
    // The language the machine would choose is not the test's business.
    model->setLanguage(VelkLanguage::en);
    model->setActiveEditorBridge(nullptr);
    view.resize(1020, 680);
    view.show();
  }

  UDFDocumentTabStrip &strip() { return *view.tabStrip(); }
  UDFStudioHeaderBar &header() { return *view.headerBar(); }
  UDFStudioStatusBar &statusBar() { return *view.statusBar(); }

  void openBlank(int count) {
    for (int i = 0; i < count; ++i) {
      finish(model->createNewBlankDocument());
    }
  }

  bool waitForActive(const UDFDocumentTab *tab) {
    return QTest::qWaitFor([&] { return model->activeTab() == tab; }, 5000);
  }
};

// Types `text` key by key, letters outside ASCII included (QTest's own typing knows ASCII only).
void type(QWidget *widget, const QString &text) {
  for (const QChar letter : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
    QApplication::sendEvent(widget, &release);
  }
}

}

TEST(MainUDFStudioView, WithNoDocumentOnlyTheHeaderShows) {
  ViewFixture f;
  EXPECT_FALSE(f.strip().isVisible());
  EXPECT_FALSE(f.statusBar().isVisible());
  EXPECT_FALSE(f.view.statusStrip()->isVisible());
  EXPECT_FALSE(f.header().documentGroup()->isVisible());
  for (QWidget *always :
       {static_cast<QWidget *>(f.header().openButton()), static_cast<QWidget *>(f.header().newButton()),
        static_cast<QWidget *>(f.header().caseFolderButton()), static_cast<QWidget *>(f.header().settingsButton())}) {
    EXPECT_TRUE(always->isVisible());
  }
  f.openBlank(1);
  EXPECT_TRUE(f.strip().isVisible());
  EXPECT_TRUE(f.statusBar().isVisible());
  EXPECT_TRUE(f.header().documentGroup()->isVisible());
}

// The header's document buttons show with the first document; their symbols are drawn while the
// start page waits, not in the paint that shows the document.
TEST(MainUDFStudioView, TheHeadersDocumentButtonsArePaintedWhileTheStartPageWaits) {
  ViewFixture f;
  UDFStudioHeaderBar &header = f.header();
  std::vector<std::unique_ptr<EventCounter>> paints;
  for (QWidget *button : {static_cast<QWidget *>(header.saveButton()), static_cast<QWidget *>(header.exportButton()),
                          static_cast<QWidget *>(header.printButton()), static_cast<QWidget *>(header.inspectorButton())}) {
    paints.push_back(std::make_unique<EventCounter>(button, std::initializer_list<QEvent::Type>{QEvent::Paint}));
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return std::all_of(paints.begin(), paints.end(), [](const auto &counter) { return counter->count > 0; }); }, 5000));
  EXPECT_FALSE(header.documentGroup()->isVisible());
}

TEST(MainUDFStudioView, ASecondDocumentGetsASecondChipAndAClickShowsTheFirstAgain) {
  ViewFixture f;
  f.openBlank(2);
  ASSERT_EQ(f.strip().chipCount(), 2);
  UDFDocumentTab *first = f.model->tabs()[0];
  UDFDocumentTab *second = f.model->tabs()[1];
  EXPECT_EQ(f.model->activeTab(), second);
  EXPECT_FALSE(f.strip().chip(0)->look().isSelected);
  EXPECT_TRUE(f.strip().chip(1)->look().isSelected);
  EXPECT_EQ(f.strip().chip(0)->look().title, first->title());

  click(f.strip().chip(0));
  ASSERT_TRUE(f.waitForActive(first));
  EXPECT_TRUE(f.strip().chip(0)->look().isSelected);
  EXPECT_FALSE(f.strip().chip(1)->look().isSelected);
  // Only the click changes the shown tab: the view model's own switch moves the mark alone.
  finish(f.model->activateTab(second->id()));
  EXPECT_TRUE(f.strip().chip(1)->look().isSelected);
  EXPECT_EQ(f.model->activeTab(), second);
}

TEST(MainUDFStudioView, ClosingAnUnsavedDocumentAsksAndCancelKeepsIt) {
  ViewFixture f;
  f.openBlank(2);
  UDFDocumentTab *first = f.model->tabs()[0];
  first->setDirty(true);
  EXPECT_TRUE(f.strip().chip(0)->look().isDirty);
  EXPECT_FALSE(f.strip().chip(1)->look().isDirty);
  EXPECT_FALSE(f.strip().chip(0)->dirtyMark()->isHidden());
  EXPECT_TRUE(f.strip().chip(1)->dirtyMark()->isHidden());

  f.prompts.alertAnswers = {2};
  click(f.strip().chip(0)->closeButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.prompts.alertsAsked.size() == 1; }, 5000));
  // Time for the cancelled close to close the tab all the same: it must not.
  QTest::qWait(20);
  EXPECT_EQ(f.model->tabs().size(), 2u);
  EXPECT_EQ(f.strip().chipCount(), 2);
  // The close of a chip not shown does not show it first.
  EXPECT_EQ(f.model->activeTab(), f.model->tabs()[1]);

  f.prompts.alertAnswers = {1};
  click(f.strip().chip(0)->closeButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->tabs().size() == 1; }, 5000));
  EXPECT_EQ(f.prompts.alertsAsked.size(), 2u);
  EXPECT_EQ(f.strip().chipCount(), 1);

  // A clean document closes without a question; the strip goes with the last one.
  click(f.strip().chip(0)->closeButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->tabs().empty(); }, 5000));
  EXPECT_EQ(f.prompts.alertsAsked.size(), 2u);
  EXPECT_FALSE(f.strip().isVisible());
  EXPECT_FALSE(f.statusBar().isVisible());
}

// A screen reader names each of the strip's buttons on its own: the "+" by what it makes, each
// chip's cross by that chip's document, which its tooltip names too.
TEST(MainUDFStudioView, TheStripsButtonsHaveNamesOfTheirOwn) {
  ViewFixture f;
  f.openBlank(2);
  const auto nameOf = [](QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
  const auto expectOwnNames = [&](const QString &plus, const std::function<QString(const QString &)> &close) {
    EXPECT_EQ(nameOf(f.strip().newDocumentButton()), plus);
    for (int row = 0; row < f.strip().chipCount(); ++row) {
      UDFDocumentTabChip *chip = f.strip().chip(row);
      const QString title = f.model->tabs()[static_cast<size_t>(row)]->title();
      EXPECT_EQ(nameOf(chip->closeButton()), close(title)) << row;
      EXPECT_EQ(chip->closeButton()->toolTip(), close(title)) << row;
    }
  };
  ASSERT_NE(f.model->tabs()[0]->title(), f.model->tabs()[1]->title());
  expectOwnNames(QStringLiteral("New Blank Document"), [](const QString &title) { return QStringLiteral("Close ") + title; });
  f.model->setLanguage(VelkLanguage::tr);
  expectOwnNames(QStringLiteral("Yeni Boş Belge"),
                 [](const QString &title) { return title + QStringLiteral(" belgesini kapat"); });
  // The chip left after a close still names its own document.
  click(f.strip().chip(0)->closeButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.strip().chipCount() == 1; }, 5000));
  expectOwnNames(QStringLiteral("Yeni Boş Belge"),
                 [](const QString &title) { return title + QStringLiteral(" belgesini kapat"); });
}

TEST(MainUDFStudioView, ANewDocumentFromTheStripsPlusButton) {
  ViewFixture f;
  f.openBlank(1);
  click(f.strip().newDocumentButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->tabs().size() == 2; }, 5000));
  EXPECT_EQ(f.strip().chipCount(), 2);
  EXPECT_TRUE(f.strip().chip(1)->look().isSelected);
}

// Showing a document pushes its state into the controls; none of it may come back as a
// command to the page or as an edit of the document.
TEST(MainUDFStudioView, ShowingTabsSendsNothingBackAndLeavesThemClean) {
  ViewFixture f;
  f.model->setActiveEditorBridge(&f.bridge);
  f.openBlank(2);
  for (int round = 0; round < 2; ++round) {
    for (int row : {0, 1}) {
      click(f.strip().chip(row));
      ASSERT_TRUE(f.waitForActive(f.model->tabs()[static_cast<size_t>(row)]));
    }
  }
  f.model->setLanguage(VelkLanguage::tr);
  f.model->viewState().setZoom(120);
  f.model->viewState().toggleDarkPaperMode();
  f.model->setLanguage(VelkLanguage::en);
  EXPECT_TRUE(f.bridge.executed.empty());
  for (const UDFDocumentTab *tab : f.model->tabs()) {
    EXPECT_FALSE(tab->isDirty()) << tab->title().toStdString();
  }
}

TEST(MainUDFStudioView, HeaderButtonsReadTheCommandTableAndTakeNoFocus) {
  ViewFixture f;
  f.openBlank(1);
  UDFStudioHeaderBar &header = f.header();
  EXPECT_EQ(header.openButton()->text(), QStringLiteral("Open"));
  EXPECT_EQ(header.openButton()->toolTip(), QStringLiteral("Open .udf, .docx, .rtf, .txt (Ctrl+O)"));
  EXPECT_EQ(header.printButton()->toolTip(), QStringLiteral("Print document (Ctrl+P)"));
  EXPECT_EQ(header.exportButton()->text(), QStringLiteral("Export"));
  for (VelkGlassLabelButton *button :
       {header.openButton(), header.saveButton(), header.printButton(), header.inspectorButton()}) {
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  }
  ASSERT_EQ(header.exportMenu()->actions().size(), 7); // six formats and a divider
  EXPECT_EQ(header.exportMenu()->actions()[4]->text(), QStringLiteral("HTML (.html)"));

  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_EQ(header.openButton()->text(), QStringLiteral("Aç"));
  EXPECT_EQ(header.caseFolderButton()->text(), QStringLiteral("Dava Klasörü"));
  EXPECT_EQ(header.legalToolsButton()->text(), QStringLiteral("Hukuk Araçları"));
  EXPECT_EQ(header.exportMenu()->actions()[0]->text(), QStringLiteral("PDF Olarak Dışa Aktar (.pdf)"));
  EXPECT_EQ(header.exportMenu()->actions()[4]->text(), QStringLiteral("HTML (.html)"));
  EXPECT_EQ(header.saveButton()->toolTip(), QStringLiteral("UYAP .udf belgesini kaydet (Ctrl+S)"));

  // The inspector button shows the inspector's state, also when the menu changed it.
  const bool shown = f.model->viewState().showInspector();
  EXPECT_EQ(std::get<VelkGlassButtonStyle>(header.inspectorButton()->buttonStyle()).isActive, shown);
  click(header.inspectorButton());
  EXPECT_EQ(f.model->viewState().showInspector(), !shown);
  EXPECT_EQ(std::get<VelkGlassButtonStyle>(header.inspectorButton()->buttonStyle()).isActive, !shown);
  f.model->viewState().setShowInspector(shown);
  EXPECT_EQ(std::get<VelkGlassButtonStyle>(header.inspectorButton()->buttonStyle()).isActive, shown);
}

// QT_SCALE_FACTOR=2 on a 1920 by 1080 screen leaves the window 952 points of width. There the
// header's titles do not fit: whole titles give way, each such button showing its symbol and
// keeping its words in its tooltip and accessible name, and no title is cut to a few letters.
// A wider window shows every title again.
TEST(MainUDFStudioView, ANarrowWindowsHeaderCutsNoTitle) {
  ViewFixture f;
  // The window's minimum, bounded by such a screen as the window controller bounds it.
  f.view.setMinimumSize(952, 512);
  f.openBlank(1);
  UDFStudioHeaderBar &header = f.header();
  const std::vector<VelkGlassLabelButton *> buttons = {header.openButton(),  header.newButton(),       header.caseFolderButton(),
                                                       header.saveButton(),  header.exportButton(),    header.legalToolsButton(),
                                                       header.printButton(), header.inspectorButton(), header.settingsButton()};
  const auto expectNothingCut = [&](int width) {
    f.view.resize(width, 680);
    QApplication::processEvents();
    f.view.layout()->activate();
    EXPECT_EQ(f.view.width(), width);
    const QRect row = header.rect();
    for (VelkGlassLabelButton *button : buttons) {
      SCOPED_TRACE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).toStdString());
      EXPECT_GE(button->width(), button->sizeHint().width()) << "cut to \"" << button->text().toStdString() << "\"";
      EXPECT_TRUE(row.contains(QRect(button->mapTo(&header, QPoint(0, 0)), button->size())));
      EXPECT_FALSE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty());
      if (button->text().isEmpty()) {
        EXPECT_FALSE(button->toolTip().isEmpty());
      }
    }
  };
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    SCOPED_TRACE(language.rawValue().toStdString());
    f.model->setLanguage(language);
    expectNothingCut(952);
    EXPECT_FALSE(header.saveButton()->text().isEmpty()) << "the primary command keeps its title";
    expectNothingCut(1360);
    for (VelkGlassLabelButton *titled : {header.openButton(), header.newButton(), header.caseFolderButton(), header.saveButton(),
                                         header.exportButton(), header.legalToolsButton()}) {
      EXPECT_FALSE(titled->text().isEmpty()) << "a wide window shows every title";
    }
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(header.legalToolsButton())->text(QAccessible::Name),
            QStringLiteral("Hukuk Araçları"));
}

// A header menu shows its entries as written: an "&" in a title is shown, and marks no letter
// as the entry's mnemonic (Qt's own reading of the text says both).
TEST(MainUDFStudioView, HeaderMenuEntriesShowTheirAmpersand) {
  ViewFixture f;
  f.openBlank(1);
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    f.model->setLanguage(language);
    QStringList shown;
    for (QMenu *menu : {f.header().exportMenu(), f.header().legalToolsMenu()}) {
      for (const QAction *action : menu->actions()) {
        EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty()) << action->text().toStdString();
        shown << action->iconText();
      }
    }
    EXPECT_TRUE(shown.contains(language == VelkLanguage(VelkLanguage::en) ? QStringLiteral("Case Folder Search & Batch Tools…")
                                                                          : QStringLiteral("Dava Klasörü Ara & Toplu İşle…")))
        << shown.join(QLatin1Char('|')).toStdString();
    QMenu *menu = f.header().legalToolsMenu();
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(
        menu->grab().save(folder + QStringLiteral("/header-legal-tools-menu-") + language.rawValue() + QStringLiteral(".png")));
    menu->hide();
  }
}

TEST(MainUDFStudioView, StatusBarShowsTheShownDocument) {
  VELK_NEEDS_SAMPLES();
  ViewFixture f;
  f.model->setLanguage(VelkLanguage::tr);
  finish(f.model->openSingleFile(f.copySample(QStringLiteral("court-minutes.udf"))));
  ASSERT_NE(f.model->activeTab(), nullptr);
  UDFDocumentTab *tab = f.model->activeTab();
  UDFStudioStatusBar &bar = f.statusBar();
  EXPECT_EQ(bar.saveState()->text(), QStringLiteral("Kaydedildi"));
  EXPECT_EQ(bar.path()->text(), tab->filePath());
  EXPECT_EQ(bar.paper()->text(), QStringLiteral("A4 (210 × 297 mm) · Dikey"));
  // Plain numbers in every language: no grouping.
  tab->setLiveCounts(1250, 7840);
  EXPECT_EQ(bar.counts()->text(), QStringLiteral("1250 kelime · 7840 karakter"));
  tab->setDirty(true);
  EXPECT_EQ(bar.saveState()->text(), QStringLiteral("Kaydedilmemiş değişiklikler"));

  f.model->setLanguage(VelkLanguage::en);
  EXPECT_EQ(bar.counts()->text(), QStringLiteral("1250 words · 7840 chars"));
  f.openBlank(1);
  EXPECT_TRUE(bar.path()->text().isEmpty()) << "a document never saved has no path";
  EXPECT_EQ(bar.saveState()->text(), QStringLiteral("Saved"));
}

// A copy that takes its time shows in the status bar while it runs, in the window's language; one
// done in a blink shows nothing, and the sign goes when the copy is done.
TEST(MainUDFStudioView, AStatusBarSignShowsWhileALongCopyRuns) {
  ViewFixture f;
  f.openBlank(1);
  // The window's smallest size, where the status bar has the least room.
  f.view.resize(1020, 680);
  f.view.show();
  UDFStudioStatusBar &bar = f.statusBar();
  UDFStudioActivity &activity = f.model->activity();
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  EXPECT_FALSE(bar.copying()->isVisible());
  activity.setCopying(true);
  activity.setCopying(false);
  // Longer than the sign waits before it shows: for a copy done in a blink it must not.
  QTest::qWait(500);
  EXPECT_FALSE(bar.copying()->isVisible()) << "a copy done in a blink";
  for (const auto &[language, text] :
       {std::pair(VelkLanguage::en, QStringLiteral("Copying…")), std::pair(VelkLanguage::tr, QStringLiteral("Kopyalanıyor…"))}) {
    f.model->setLanguage(language);
    activity.setCopying(true);
    EXPECT_TRUE(QTest::qWaitFor([&bar] { return bar.copying()->isVisible(); }, 2000));
    EXPECT_EQ(bar.copying()->text(), text);
    QApplication::processEvents();
    EXPECT_TRUE(f.view.grab().save(folder + QStringLiteral("/window-copying-") + VelkLanguage(language).rawValue() +
                                   QStringLiteral(".png")));
    activity.setCopying(false);
    EXPECT_FALSE(bar.copying()->isVisible());
  }
}

TEST(MainUDFStudioView, ZoomAndPaperControlsOfTheStatusBar) {
  ViewFixture f;
  f.openBlank(1);
  UDFStudioStatusBar &bar = f.statusBar();
  f.model->viewState().setZoom(50);
  click(bar.zoomOutButton());
  EXPECT_EQ(f.model->viewState().zoomPercent(), 50);
  EXPECT_EQ(bar.zoomResetButton()->text(), QStringLiteral("50%"));
  click(bar.zoomInButton());
  EXPECT_EQ(f.model->viewState().zoomPercent(), 60);
  f.model->viewState().setZoom(70);
  click(bar.zoomResetButton());
  EXPECT_EQ(f.model->viewState().zoomPercent(), 100);
  EXPECT_EQ(f.model->settings().defaultZoomPercent, 100);

  const bool night = f.model->viewState().darkPaperMode();
  click(bar.paperModeButton());
  EXPECT_EQ(f.model->viewState().darkPaperMode(), !night);
  EXPECT_EQ(bar.paperModeButton()->text(), !night ? QStringLiteral("Night Paper") : QStringLiteral("White Paper"));
}

// The figure is the zoom the page draws its sheet at: a page narrower than the sheet (the
// smallest window beside the inspector) fits the sheet to its width, below the zoom chosen,
// which the tooltip names and the steps change.
TEST(MainUDFStudioView, TheZoomShownIsTheZoomThePageDrawsAt) {
  ViewFixture f;
  f.openBlank(1);
  f.model->setActiveEditorBridge(&f.bridge);
  const UDFDocumentTab *shown = f.model->activeTab();
  const UDFEditorPageIdentity page{shown->id(), shown->loadRevision()};
  QAbstractButton *figure = f.statusBar().zoomResetButton();
  f.model->viewState().setZoom(100);
  const struct {
    UDFEditorPageIdentity from;
    double scale;
    int zoom;
    const char *shown;
    bool fitted;
  } steps[] = {
      {page, 0.8035, 100, "80%", true},
      {page, 0.8035, 110, "88%", true},
      {{QUuid::createUuid(), 0}, 0.5, 110, "88%", true}, // another page says nothing of this one
      {page, 1, 110, "110%", false},
  };
  for (const auto &step : steps) {
    Q_EMIT f.bridge.sheetFitted(step.from, step.scale);
    if (step.zoom != f.model->viewState().zoomPercent()) {
      click(f.statusBar().zoomInButton());
    }
    EXPECT_EQ(figure->text(), QString::fromLatin1(step.shown));
    EXPECT_EQ(figure->toolTip().contains(QStringLiteral("chosen zoom: %1%").arg(step.zoom)), step.fitted)
        << figure->toolTip().toStdString();
  }
  f.model->setLanguage(VelkLanguage::tr);
  Q_EMIT f.bridge.sheetFitted(page, 0.8035);
  EXPECT_TRUE(figure->toolTip().contains(QStringLiteral("seçilen yakınlaştırma: %110"))) << figure->toolTip().toStdString();
}

TEST(MainUDFStudioView, TheCompletionStripOffersTheFileAndCloses) {
  ViewFixture f;
  f.openBlank(1);
  UDFStudioStatusStrip &strip = *f.view.statusStrip();
  EXPECT_FALSE(strip.isVisible());
  f.prompts.saveAnswers = {f.path(QStringLiteral("out.txt"))};
  finish(f.model->exports().exportActiveDocument(UDFExportFormat::txt));
  ASSERT_TRUE(f.model->activity().lastCompletedSummary().has_value());
  EXPECT_TRUE(strip.completionRow()->isVisible());
  EXPECT_FALSE(strip.busyRow()->isVisible());
  EXPECT_EQ(strip.summary()->text(), *f.model->activity().lastCompletedSummary());
  EXPECT_TRUE(strip.revealButton()->isVisible());
  EXPECT_EQ(strip.revealButton()->text(), QStringLiteral("Show in File Manager"));
  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_EQ(strip.revealButton()->text(), QStringLiteral("Dosya Yöneticisinde Göster"));

  click(strip.closeButton());
  EXPECT_FALSE(f.model->activity().lastCompletedSummary().has_value());
  EXPECT_FALSE(strip.isVisible());
}

// A fill that placed nothing after an export that succeeded: the strip trades its check on green
// for a warning on amber that names the document, and keeps it when the document closes.
TEST(MainUDFStudioView, TheStripShowsAPartlyDoneFillAsAWarningForItsDocument) {
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    SCOPED_TRACE(language.rawValue().toStdString());
    ViewFixture f;
    f.model->setLanguage(language);
    f.openBlank(1);
    UDFStudioStatusStrip &strip = *f.view.statusStrip();
    f.prompts.saveAnswers = {f.path(QStringLiteral("out.txt"))};
    finish(f.model->exports().exportActiveDocument(UDFExportFormat::txt));
    ASSERT_TRUE(strip.completionRow()->isVisible());
    EXPECT_EQ(strip.outcomeSymbol()->symbol(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(strip.outcomeSymbol()->color(), VelkGlassTokens::success());

    const QString title = f.model->activeTab()->title();
    finish(f.model->documentOperations().applyPlaceholderFill(shownDocument(*f.model),
                                                              {{QStringLiteral("[GİTMİŞ ALAN]"), QStringLiteral("değer")}}));
    const QString warning = title + (language == VelkLanguage::en ? QStringLiteral(": No placeholder was replaced")
                                                                  : QStringLiteral(": Hiçbir yer tutucu değiştirilmedi"));
    ASSERT_TRUE(strip.completionRow()->isVisible());
    EXPECT_EQ(strip.outcomeSymbol()->symbol(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(strip.outcomeSymbol()->color(), VelkGlassTokens::warning());
    EXPECT_TRUE(strip.summary()->text().startsWith(warning)) << strip.summary()->text().toStdString();
    EXPECT_FALSE(strip.revealButton()->isVisible()) << "the export's file is not this warning's";
    QApplication::processEvents();
    EXPECT_TRUE(
        f.view.grab().save(folder + QStringLiteral("/window-partial-fill-") + language.rawValue() + QStringLiteral(".png")));

    f.model->activeTab()->setDirty(false);
    finish(f.model->requestCloseActiveTab());
    ASSERT_TRUE(f.model->tabs().empty());
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.outcomeSymbol()->symbol(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_TRUE(strip.summary()->text().startsWith(warning)) << strip.summary()->text().toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(f.view.grab().save(folder + QStringLiteral("/window-partial-fill-no-tab-") + language.rawValue() +
                                   QStringLiteral(".png")));
  }
}

TEST(MainUDFStudioView, TheFindBarSendsItsTextsOnlyOnReturnOrAButton) {
  ViewFixture f;
  f.model->setActiveEditorBridge(&f.bridge);
  f.openBlank(1);
  UDFFindReplaceBar &bar = *f.view.findBar();
  EXPECT_FALSE(bar.isVisible());
  f.model->viewState().toggleFindBar();
  ASSERT_TRUE(bar.isVisible());

  type(bar.searchField(), QStringLiteral("İSTANBUL"));
  type(bar.replacementField(), QStringLiteral("ıspanak"));
  EXPECT_EQ(f.model->viewState().findQuery(), QStringLiteral("İSTANBUL"));
  EXPECT_EQ(f.model->viewState().replaceQuery(), QStringLiteral("ıspanak"));
  EXPECT_TRUE(f.bridge.executed.empty()) << "typing searches nothing";

  QTest::keyClick(bar.searchField(), Qt::Key_Return);
  QTest::keyClick(bar.replacementField(), Qt::Key_Return);
  click(bar.previousButton());
  click(bar.nextButton());
  click(bar.replaceButton());
  click(bar.replaceAllButton());
  using Kind = UDFEditorCommand::Kind;
  EXPECT_EQ(f.bridge.executed, (std::vector<Kind>{Kind::find, Kind::find, Kind::find, Kind::replaceCurrent, Kind::replaceAll}));
  for (QWidget *button : std::initializer_list<QWidget *>{bar.previousButton(), bar.nextButton(), bar.replaceButton(),
                                                          bar.replaceAllButton(), bar.closeButton()}) {
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  }

  // Closing keeps both texts for the next time.
  click(bar.closeButton());
  EXPECT_FALSE(f.model->viewState().showFindBar());
  EXPECT_FALSE(bar.isVisible());
  f.model->viewState().toggleFindBar();
  EXPECT_EQ(bar.searchField()->text(), QStringLiteral("İSTANBUL"));
  EXPECT_EQ(bar.replacementField()->text(), QStringLiteral("ıspanak"));
  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_EQ(bar.searchField()->placeholderText(), QStringLiteral("Belgede ara…"));
  EXPECT_EQ(bar.replaceAllButton()->text(), QStringLiteral("Tümünü Değiştir"));
  EXPECT_EQ(bar.searchField()->text(), QStringLiteral("İSTANBUL"));
}

// Opened from the keyboard or the toolbar, the bar takes the keyboard with what its field holds
// selected, so that the word typed next replaces it rather than going into the page; closed by
// Escape or its button, it gives the keyboard back to the page.
TEST(MainUDFStudioView, TheFindBarTakesTheKeyboardWhileItIsOpen) {
  struct Closing {
    const char *name;
    std::function<void(UDFFindReplaceBar &)> close;
  };
  const std::vector<Closing> closings = {
      {"Escape in the search field", [](UDFFindReplaceBar &bar) { QTest::keyClick(bar.searchField(), Qt::Key_Escape); }},
      {"Escape in the replacement field",
       [](UDFFindReplaceBar &bar) {
         bar.replacementField()->setFocus();
         QTest::keyClick(bar.replacementField(), Qt::Key_Escape);
       }},
      {"the close button", [](UDFFindReplaceBar &bar) { click(bar.closeButton()); }},
  };
  for (const Closing &closing : closings) {
    SCOPED_TRACE(closing.name);
    ViewFixture f;
    f.openBlank(1);
    f.page->setFocusPolicy(Qt::StrongFocus);
    QApplication::setActiveWindow(&f.view);
    f.page->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.page->hasFocus(); }, 2000));
    UDFFindReplaceBar &bar = *f.view.findBar();
    f.model->viewState().setFindQuery(QStringLiteral("dava"));

    f.model->viewState().toggleFindBar();
    ASSERT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.searchField()->hasFocus());
    EXPECT_EQ(bar.searchField()->selectedText(), QStringLiteral("dava"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("karar"));
    EXPECT_EQ(f.model->viewState().findQuery(), QStringLiteral("karar"));

    closing.close(bar);
    EXPECT_FALSE(f.model->viewState().showFindBar());
    EXPECT_FALSE(bar.isVisible());
    EXPECT_TRUE(f.page->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                                    : "nothing has the keyboard");
  }
}

// The menu's Find & Replace (Ctrl+F) with the bar already open and the keyboard back in the
// page: the bar stays, and its field takes the keyboard with its word selected, so that the
// next word typed is searched for rather than written into the document.
TEST(MainUDFStudioView, FindAndReplaceWithTheBarOpenPutsTheKeyboardInItsField) {
  ViewFixture f;
  f.openBlank(1);
  f.page->setFocusPolicy(Qt::StrongFocus);
  QApplication::setActiveWindow(&f.view);
  UDFFindReplaceBar &bar = *f.view.findBar();
  const UDFStudioCommand &findCommand = UDFStudioCommandTable::command(UDFStudioCommand::ID::findAndReplace);
  findCommand.run(*f.model);
  ASSERT_TRUE(bar.isVisible());
  QTest::keyClicks(bar.searchField(), QStringLiteral("dava"));
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again);
    f.page->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.page->hasFocus(); }, 2000));
    findCommand.run(*f.model);
    EXPECT_TRUE(f.model->viewState().showFindBar());
    EXPECT_TRUE(bar.isVisible());
    EXPECT_TRUE(bar.searchField()->hasFocus());
    EXPECT_EQ(bar.searchField()->selectedText(), QStringLiteral("dava"));
  }
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("karar"));
  EXPECT_EQ(f.model->viewState().findQuery(), QStringLiteral("karar"));
  QTest::keyClick(bar.searchField(), Qt::Key_Escape);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_TRUE(f.page->hasFocus());
}

TEST(MainUDFStudioView, ASignedDocumentShowsTheBannerWithItsFirstSigner) {
  ViewFixture f;
  f.openBlank(2);
  UDFSignedDocumentBanner &banner = *f.view.signedDocumentBanner();
  EXPECT_FALSE(banner.isVisible());
  UDFDocumentTab *tab = f.model->activeTab();
  UDFDocument signedDocument = tab->document();
  signedDocument.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray("\x30\x80", 2)});
  tab->setDocument(signedDocument);
  UDFSignatureReport report;
  report.status = UDFSignatureStatus::invalidOrTampered;
  UDFSignerInfo first;
  first.commonName = QStringLiteral("AYŞE YILMAZ");
  UDFSignerInfo second;
  second.commonName = QStringLiteral("MEHMET KAYA");
  report.signers = {first, second};
  tab->setSignatureReport(report);
  ASSERT_TRUE(banner.isVisible());
  EXPECT_EQ(banner.message()->text(),
            QStringLiteral("WARNING: Electronic signature invalid — content.xml may have been tampered!"));
  EXPECT_EQ(banner.signer()->text(), QStringLiteral("· AYŞE YILMAZ"));
  EXPECT_EQ(banner.symbol()->symbol(), QStringLiteral("exclamationmark.triangle.fill"));
  EXPECT_TRUE(f.strip().chip(1)->look().isSigned);
  EXPECT_FALSE(f.strip().chip(1)->look().isIntegrityIntact);

  // A report naming nobody shows the message alone, in the warning form for an odd status.
  report.status = UDFSignatureStatus::unsigned_;
  report.signers.clear();
  tab->setSignatureReport(report);
  EXPECT_TRUE(banner.signer()->isHidden());
  EXPECT_EQ(banner.symbol()->symbol(), QStringLiteral("questionmark.diamond.fill"));
  f.model->setLanguage(VelkLanguage::tr);
  EXPECT_EQ(banner.message()->text(), QStringLiteral("İmza kaydı mevcut (sign.sgn) — ayrıntılar için Denetçi'ye bakın"));
  EXPECT_EQ(banner.inspectButton()->text(), QStringLiteral("İmzayı İncele"));

  f.model->viewState().setShowInspector(true);
  f.model->viewState().setSelectedInspectorTab(UDFInspectorTab::pageSetup);
  click(banner.inspectButton());
  EXPECT_TRUE(f.model->viewState().showInspector());
  EXPECT_EQ(f.model->viewState().selectedInspectorTab(), UDFInspectorTab::signature);

  // The other, unsigned document shows no banner.
  finish(f.model->activateTab(f.model->tabs()[0]->id()));
  EXPECT_FALSE(banner.isVisible());
}

// The start page takes all the height under the header, none of it left to the hidden row of
// the page; a shown document's page takes that height in its turn, and the start page again
// once the document is closed.
TEST(MainUDFStudioView, TheStartPageTakesAllTheHeightUnderTheHeader) {
  ViewFixture f;
  UDFWelcomeAndTemplatesView *welcome = f.view.welcomeView();
  // Between the header and what follows it there is only its hairline of one point.
  constexpr int kHairline = 1;
  const int underHeader = f.header().geometry().bottom() + 1 + kHairline;
  const auto expectStartPageFills = [&] {
    f.view.layout()->activate();
    EXPECT_EQ(welcome->geometry().top(), underHeader);
    EXPECT_EQ(welcome->geometry().bottom(), f.view.rect().bottom());
  };
  expectStartPageFills();
  f.openBlank(1);
  f.view.layout()->activate();
  EXPECT_FALSE(welcome->isVisible());
  EXPECT_EQ(f.page->geometry().bottom() + 1 + kHairline, f.statusBar().geometry().top());
  EXPECT_GT(f.page->height(), f.view.height() / 2);
  f.model->activeTab()->setDirty(false);
  finish(f.model->requestCloseActiveTab());
  ASSERT_TRUE(welcome->isVisible());
  expectStartPageFills();
  // The window at its largest keeps it so.
  f.view.resize(1920, 1080);
  expectStartPageFills();
}

// Once a signed document is edited the banner no longer vouches for what is on screen: the
// signature covers the saved file, and a save writes one without it. A signature that did not
// hold keeps its own warning.
TEST(MainUDFStudioView, AnEditedSignedDocumentsBannerSaysTheSignatureStaysWithTheSavedFile) {
  const QString edited = QStringLiteral(
      "Edited since it was signed — the signature covers the saved version; saving will leave it behind");
  struct Case {
    UDFSignatureStatus status;
    QString savedMessage;
    QString editedMessage;
  };
  const std::vector<Case> cases = {
      {UDFSignatureStatus::verifiedTrusted, QStringLiteral("Electronically Signed (e-İmza) — Signature & integrity verified"),
       edited},
      {UDFSignatureStatus::cryptographicallyValidUntrustedRoot,
       QStringLiteral("Electronically Signed — Cryptographic integrity intact (Turkish CA root outside Linux store)"), edited},
      {UDFSignatureStatus::invalidOrTampered,
       QStringLiteral("WARNING: Electronic signature invalid — content.xml may have been tampered!"),
       QStringLiteral("WARNING: Electronic signature invalid — content.xml may have been tampered!")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    ViewFixture f;
    f.openBlank(1);
    UDFSignedDocumentBanner &banner = *f.view.signedDocumentBanner();
    UDFDocumentTab *tab = f.model->activeTab();
    UDFDocument signedDocument = tab->document();
    signedDocument.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray("\x30\x80", 2)});
    tab->setDocument(signedDocument);
    UDFSignatureReport report;
    report.status = c.status;
    UDFSignerInfo signer;
    signer.commonName = QStringLiteral("AYŞE YILMAZ");
    report.signers = {signer};
    tab->setSignatureReport(report);
    ASSERT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.message()->text(), c.savedMessage);

    tab->setDirty(true);
    EXPECT_EQ(banner.message()->text(), c.editedMessage);
    EXPECT_EQ(banner.signer()->text(), QStringLiteral("· AYŞE YILMAZ"));
    if (c.editedMessage == edited) {
      EXPECT_EQ(banner.symbol()->symbol(), QStringLiteral("exclamationmark.triangle.fill"));
      f.model->setLanguage(VelkLanguage::tr);
      EXPECT_EQ(banner.message()->text(),
                QStringLiteral("İmzadan sonra düzenlendi — imza kayıtlı sürümü kapsıyor; kaydederseniz imza geride kalır"));
      f.model->setLanguage(VelkLanguage::en);
    }
    // Signing it again leaves the tab clean and signed: the banner speaks for the file again.
    tab->setDirty(false);
    EXPECT_EQ(banner.message()->text(), c.savedMessage);
  }
}

// While no document is shown the start page stands where the page is; it goes as soon as a
// document is shown, and comes back when the last one closes.
TEST(MainUDFStudioView, TheStartPageStandsInForThePageWhileNoDocumentIsShown) {
  ViewFixture f;
  UDFWelcomeAndTemplatesView *welcome = f.view.welcomeView();
  ASSERT_NE(welcome, nullptr);
  EXPECT_TRUE(welcome->isVisible());
  EXPECT_FALSE(f.page->isVisible());
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  for (const VelkLanguage language : {VelkLanguage::en, VelkLanguage::tr}) {
    f.model->setLanguage(language);
    QApplication::processEvents();
    const QString path = folder + QStringLiteral("/window-welcome-") + language.rawValue() + QStringLiteral(".png");
    EXPECT_TRUE(f.view.grab().save(path)) << path.toStdString();
  }
  f.model->setLanguage(VelkLanguage::en);

  click(welcome->templateCards()[1]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.model->activeTab() != nullptr; }, 5000));
  EXPECT_FALSE(welcome->isVisible());
  EXPECT_TRUE(f.page->isVisible());
  EXPECT_EQ(f.model->activeTab()->title(), QStringLiteral("Lawsuit Petition.udf"));
  f.model->activeTab()->setDirty(false);
  finish(f.model->requestCloseActiveTab());
  ASSERT_TRUE(f.model->tabs().empty());
  EXPECT_TRUE(welcome->isVisible());
  EXPECT_FALSE(f.page->isVisible());
}
