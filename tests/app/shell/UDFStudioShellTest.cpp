// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/studio/StudioTestSupport.h"
#include "tests/app/views/ViewClicks.h"
#include "tests/app/views/WidgetsAtRest.h"
#include "tests/core/sign/SignTestSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "app/shell/UDFEditorMenuModel.h"
#include "app/shell/UDFPageLoadingIndicator.h"
#include "app/shell/UDFStudioWindow.h"
#include "app/shell/UDFStudioWindowController.h"
#include "app/shell/UDFToastLayer.h"
#include "app/shell/UDFWidgetPrompts.h"
#include "app/shell/VelkUDFAppDelegate.h"
#include "app/studio/FormattingToolbarUIState.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFSavedSignatureNotice.h"
#include "app/studio/UDFStructuralEdits.h"
#include "app/studio/UDFStudioDesktop.h"
#include "app/studio/UDFStudioExports.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/MainUDFStudioView.h"
#include "app/views/UDFDocumentTabChip.h"
#include "app/views/UDFDocumentTabStrip.h"
#include "app/views/UDFDropOverlay.h"
#include "app/views/UDFElidedLabel.h"
#include "app/views/UDFFormattingToolbarView.h"
#include "app/views/UDFInsertTablePopover.h"
#include "app/views/UDFInspectorImportNotice.h"
#include "app/views/UDFInspectorPageSetupSection.h"
#include "app/views/UDFInspectorSidebarView.h"
#include "app/views/UDFInspectorSignatureSection.h"
#include "app/views/UDFInspectorXMLSection.h"
#include "app/views/UDFSignedDocumentBanner.h"
#include "app/views/UDFStepperRow.h"
#include "app/views/UDFStudioStatusBar.h"
#include "app/views/UDFTableToolsRow.h"
#include "app/views/UDFToolbarIconButton.h"
#include "app/views/UDFToolbarPillButton.h"
#include "app/views/UDFToolbarScrollStrip.h"
#include "core/analysis/UDFKVKKFinding.h"
#include "core/format/UDFDocumentService.h"
#include "core/model/UDFPageFormat.h"
#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"
#include "kit/ui/glass/VelkToastBanner.h"
#include "kit/ui/menu/VelkAppMenuController.h"
#include "tests/support/InstalledBackEnds.h"
#include "tests/support/TestPaths.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWebEnginePage>
#include <QWindow>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

// A delegate on a temporary store whose quitting is only counted.
struct ShellFixture {
  QTemporaryDir folder;
  FakePrompts prompts;
  std::unique_ptr<VelkUDFAppDelegate> delegate;
  int quits = 0;

  explicit ShellFixture(QStringList arguments = {QStringLiteral("VelkUDF")})
      : delegate(std::make_unique<VelkUDFAppDelegate>(std::move(arguments), folder.path() + QStringLiteral("/store"))) {
    delegate->setQuitAction([this] { ++quits; });
  }

  void launch() {
    delegate->applicationDidFinishLaunching();
    delegate->windowController()->setPrompts(&prompts);
  }

  UDFStudioViewModel &model() { return delegate->viewModel(); }
  UDFStudioWindow *window() { return delegate->windowController()->window(); }

  QString copySample(const QString &name) {
    const QString target = folder.path() + QLatin1Char('/') + name;
    QFile::copy(TestPaths::sample(name), target);
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
  }

  // Opens a copy of the sample; whether its page loaded.
  bool openSampleOnPage(const QString &name) {
    QSignalSpy loaded(window()->editorView(), &UDFEditorWebView::pageLoaded);
    finish(model().openSingleFile(copySample(name)));
    return loaded.wait(20000);
  }
};

bool waitForTabs(UDFStudioViewModel &model, size_t count) {
  return QTest::qWaitFor([&] { return model.tabs().size() >= count; }, 10000);
}

// Whether the editor page on screen is the one of `tab`.
bool waitForPageOf(UDFStudioViewModel &model, const UDFDocumentTab *tab) {
  return QTest::qWaitFor(
      [&] {
        const UDFEditorBridge *bridge = model.activeEditorBridge();
        return bridge != nullptr && bridge->readyPage() && bridge->readyPage()->tabID == tab->id();
      },
      20000);
}

// Whether a toast over the window has risen into its place, and none is on its way out.
bool waitForToastInPlace(QWidget *window) {
  return QTest::qWaitFor(
      [&] {
        const QList<UDFToastLayer *> toasts = window->findChildren<UDFToastLayer *>();
        return !toasts.isEmpty() && std::all_of(toasts.begin(), toasts.end(), [](const UDFToastLayer *toast) {
          return toast->presence() == 1.0 && !toast->isLeaving();
        });
      },
      5000);
}

// Whether every toast over the window has gone (a timed one once its time is up).
bool waitForNoToast(QWidget *window) {
  return QTest::qWaitFor([&] { return window->findChildren<UDFToastLayer *>().isEmpty(); }, 15000);
}

// Whether the page has drawn its first frame: a page not yet drawn is all one colour.
bool waitForPageDrawn(QWidget *view) {
  return QTest::qWaitFor(
      [&] {
        const QImage picture = view->grab().toImage();
        for (int y = 0; y < picture.height(); y += 8) {
          for (int x = 0; x < picture.width(); x += 8) {
            if (picture.pixel(x, y) != picture.pixel(0, 0)) {
              return true;
            }
          }
        }
        return false;
      },
      20000);
}

// The title as the desktop's decorations get it.
QString shownTitle(const QWidget *window) { return window->windowHandle()->title(); }

// A picture of the window in build/screenshots, marked "-2x" when the screen doubles pixels, once
// the window has come to rest.
void saveScreenshot(QWidget *window, const QString &name, VelkLanguage language) {
  EXPECT_TRUE(waitForStillPicture(window)) << name.toStdString() << ": the window never came to rest";
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  const QString scale = window->devicePixelRatioF() > 1.5 ? QStringLiteral("-2x") : QString();
  const QString path = folder + QLatin1Char('/') + name + QLatin1Char('-') + language.rawValue() + scale + QStringLiteral(".png");
  EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}
}

// A name that is not there is kept, made absolute, so that opening it says it is missing.
TEST(UDFStudioShell, LaunchPathsSkipOptionsAndKeepMissingNames) {
  QTemporaryDir folder;
  const QString existing = folder.path() + QStringLiteral("/a.udf");
  QFile(existing).open(QIODevice::WriteOnly);
  EXPECT_EQ(VelkUDFAppDelegate::launchPaths(
                {QStringLiteral("VelkUDF"), QStringLiteral("-x"), QStringLiteral("no-such-word"), existing}),
            (QStringList{QDir::current().absoluteFilePath(QStringLiteral("no-such-word")), existing}));
}

TEST(UDFStudioShell, TheWindowOpensAtItsSizeWithItsMinimum) {
  ShellFixture f;
  f.launch();
  ASSERT_NE(f.window(), nullptr);
  EXPECT_TRUE(f.window()->isVisible());
  EXPECT_EQ(f.window()->size(), QSize(1360, 860));
  EXPECT_EQ(f.window()->minimumSize(), QSize(1020, 680));
  f.window()->resize(1100, 700);
  f.delegate.reset();
  ShellFixture again;
  again.launch();
  EXPECT_EQ(again.window()->size(), QSize(1100, 700));
}

// QT_SCALE_FACTOR=2 on a 1920 by 1080 screen leaves 960 by 540 (less the panels) to the window.
// The window manager's title bar and borders lie within the area too.
TEST(UDFStudioShell, TheWindowLiesWithinTheScreensAvailableArea) {
  struct Case {
    QRect geometry;
    QRect available;
    QMargins frame;
    QRect fitted;
  };
  const QMargins titleBar(4, 30, 4, 4);
  const std::vector<Case> cases = {
      {{280, 110, 1360, 860}, {0, 0, 1920, 1080}, {}, {280, 110, 1360, 860}},
      {{-200, -160, 1360, 860}, {0, 28, 960, 512}, {}, {0, 28, 960, 512}},
      {{900, 500, 1020, 680}, {0, 0, 1920, 1040}, {}, {900, 360, 1020, 680}},
      {{1800, 20, 1020, 680}, {1920, 0, 1280, 1024}, {}, {1920, 20, 1020, 680}},
      {{280, 110, 1360, 860}, {0, 0, 1920, 1080}, titleBar, {280, 110, 1360, 860}},
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, titleBar, {4, 30, 1912, 1046}},
      {{100, 10, 1360, 860}, {0, 0, 1920, 1080}, titleBar, {100, 30, 1360, 860}},
      {{-200, -160, 1360, 860}, {0, 28, 960, 512}, titleBar, {4, 58, 952, 478}},
      {{900, 500, 1020, 680}, {0, 0, 1920, 1040}, titleBar, {896, 356, 1020, 680}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(UDFStudioWindowController::fittedInto(c.geometry, c.available, c.frame), c.fitted)
        << c.geometry.x() << "," << c.geometry.y() << " in a frame of " << c.frame.top();
  }
  ShellFixture f;
  f.launch();
  const QRect available = f.window()->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(f.window()->geometry()));
  EXPECT_EQ(f.window()->minimumSize(), QSize(1020, 680).boundedTo(available.size()));
}

TEST(UDFStudioShell, FilesOfEarlierStartsOpenBeforeTheCommandLineFiles) {
  VELK_NEEDS_SAMPLES();
  QTemporaryDir samples;
  const QString fee = samples.path() + QStringLiteral("/fee-letter.udf");
  QFile::copy(TestPaths::sample(QStringLiteral("fee-letter.udf")), fee);
  const QString cover = samples.path() + QStringLiteral("/cover-letter.udf");
  QFile::copy(TestPaths::sample(QStringLiteral("cover-letter.udf")), cover);
  ShellFixture f({QStringLiteral("VelkUDF"), QStringLiteral("--verbose"), cover});
  f.delegate->openPaths({fee});
  EXPECT_EQ(f.delegate->pendingLaunchPaths(), QStringList{fee});
  EXPECT_TRUE(f.model().tabs().empty());
  f.launch();
  ASSERT_TRUE(waitForTabs(f.model(), 2));
  EXPECT_EQ(f.model().tabs()[0]->title(), QStringLiteral("fee-letter.udf"));
  EXPECT_EQ(f.model().tabs()[1]->title(), QStringLiteral("cover-letter.udf"));
  EXPECT_TRUE(f.delegate->pendingLaunchPaths().isEmpty());
}

// Without a dock nothing could bring a hidden window back: closing it ends the program.
TEST(UDFStudioShell, ClosingTheWindowQuitsAfterTheUnsavedDocumentsQuestion) {
  ShellFixture f;
  f.launch();
  f.window()->close();
  EXPECT_EQ(f.quits, 1);
  EXPECT_TRUE(f.prompts.alertsAsked.empty());

  ShellFixture dirty;
  dirty.launch();
  finish(dirty.model().createNewBlankDocument());
  dirty.model().activeTab()->setDirty(true);
  dirty.prompts.alertAnswers = {2};
  dirty.window()->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dirty.prompts.alertsAsked.empty(); }, 2000));
  ASSERT_EQ(dirty.prompts.alertsAsked.size(), 1u);
  EXPECT_EQ(dirty.prompts.alertsAsked[0].message, QStringLiteral("You have 1 unsaved document(s)."));
  EXPECT_EQ(dirty.quits, 0);
  EXPECT_TRUE(dirty.window()->isVisible());

  dirty.prompts.alertAnswers = {0};
  dirty.prompts.saveAnswers = {std::nullopt};
  dirty.window()->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dirty.prompts.saveAnswers.empty(); }, 2000)) << "the save panel was not shown";
  EXPECT_EQ(dirty.quits, 0) << "a cancelled save keeps the program";
  EXPECT_TRUE(dirty.model().activeTab()->isDirty());

  dirty.prompts.alertAnswers = {1};
  dirty.window()->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return dirty.quits == 1; }, 2000));
}

TEST(UDFStudioShell, SaveAndQuitSavesFirst) {
  ShellFixture f;
  f.launch();
  finish(f.model().createNewBlankDocument());
  f.model().activeTab()->setDirty(true);
  f.prompts.alertAnswers = {0};
  f.prompts.saveAnswers = {f.folder.path() + QStringLiteral("/kaydedildi.udf")};
  f.delegate->requestQuit();
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.quits == 1; }, 5000));
  EXPECT_TRUE(QFile::exists(f.folder.path() + QStringLiteral("/kaydedildi.udf")));
}

TEST(UDFStudioShell, MenuItemsFollowTheOpenDocumentAndTheLanguage) {
  ShellFixture f;
  f.launch();
  const VelkMenuElements file = UDFEditorMenuModel::fileMenuItems(*f.delegate);
  const QList<VelkCustomMenu> custom = UDFEditorMenuModel::customMenus(*f.delegate);
  const auto &newItem = std::get<VelkMenuElement::Item>(file[0].value);
  const auto &saveItem = std::get<VelkMenuElement::Item>(file[5].value);
  EXPECT_FALSE(static_cast<bool>(newItem.isEnabled));
  EXPECT_FALSE(saveItem.isEnabled());
  finish(f.model().createNewBlankDocument());
  EXPECT_TRUE(saveItem.isEnabled());
  ASSERT_EQ(custom.size(), 3);
  f.model().setLanguage(VelkLanguage::tr);
  EXPECT_EQ(custom[0].title(), QStringLiteral("Biçim"));
  EXPECT_EQ(custom[1].title(), QStringLiteral("Hukuk Araçları"));
  EXPECT_EQ(custom[2].title(), QStringLiteral("Görünüm"));
  f.model().setLanguage(VelkLanguage::en);
  EXPECT_EQ(saveItem.title(), QStringLiteral("Save"));
}

TEST(UDFStudioShell, TheTitleNamesTheShownDocumentAndMarksItUnsaved) {
  VELK_NEEDS_SAMPLES();
  ShellFixture f;
  f.launch();
  EXPECT_EQ(shownTitle(f.window()), QStringLiteral("VelkUDF — Quorvane"));
  finish(f.model().openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  ASSERT_NE(f.model().activeTab(), nullptr);
  EXPECT_EQ(shownTitle(f.window()), QStringLiteral("cover-letter.udf — VelkUDF"));
  UDFDocumentTab *letter = f.model().activeTab();
  letter->setDirty(true);
  EXPECT_EQ(shownTitle(f.window()), QStringLiteral("cover-letter.udf* — VelkUDF"));
  // Another document shown: its own name and state; the first keeps its mark for its return.
  finish(f.model().createNewBlankDocument());
  EXPECT_FALSE(shownTitle(f.window()).contains(QStringLiteral("cover-letter")));
  EXPECT_FALSE(shownTitle(f.window()).contains(QLatin1Char('*')));
  letter->setDirty(false);
  EXPECT_FALSE(shownTitle(f.window()).contains(QLatin1Char('*'))) << "a tab not shown leaves the title alone";
  finish(f.model().activateTab(letter->id()));
  EXPECT_EQ(shownTitle(f.window()), QStringLiteral("cover-letter.udf — VelkUDF"));
  // A file name may hold the very text Qt marks the unsaved state with.
  letter->setTitle(QStringLiteral("taslak[*].udf"));
  EXPECT_EQ(shownTitle(f.window()), QStringLiteral("taslak[*].udf — VelkUDF"));
  letter->setDirty(true);
  EXPECT_EQ(shownTitle(f.window()), QStringLiteral("taslak[*].udf* — VelkUDF"));
}

// A second document opened beside the first gets its chip; a click on the first chip brings
// the first document's page back into the window.
TEST(UDFStudioShell, AChipClickShowsThatDocumentsPage) {
  VELK_NEEDS_SAMPLES();
  ShellFixture f;
  f.launch();
  finish(f.model().openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  ASSERT_EQ(f.model().tabs().size(), 1u);
  ASSERT_TRUE(waitForPageOf(f.model(), f.model().tabs()[0]));
  f.delegate->openPaths({f.copySample(QStringLiteral("fee-letter.udf"))});
  ASSERT_TRUE(waitForTabs(f.model(), 2));
  UDFDocumentTabStrip *strip = f.window()->studioView()->tabStrip();
  ASSERT_EQ(strip->chipCount(), 2);
  ASSERT_TRUE(waitForPageOf(f.model(), f.model().tabs()[1]));
  EXPECT_EQ(shownTitle(f.window()), QStringLiteral("fee-letter.udf — VelkUDF"));

  UDFDocumentTabChip *first = strip->chip(0);
  QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
  ASSERT_TRUE(waitForPageOf(f.model(), f.model().tabs()[0]));
  EXPECT_EQ(f.model().activeTab(), f.model().tabs()[0]);
  EXPECT_TRUE(first->look().isSelected);
  EXPECT_EQ(shownTitle(f.window()), QStringLiteral("cover-letter.udf — VelkUDF"));
  EXPECT_FALSE(f.model().tabs()[0]->isDirty());
  EXPECT_FALSE(f.model().tabs()[1]->isDirty());
}

// Pictures of the window at its smallest size, in both languages: empty, with two real
// samples open (one of them with unsaved changes), and after saving with the toast.
TEST(UDFStudioShell, ScreenshotsOfTheEditorWithASample) {
  VELK_NEEDS_SAMPLES();
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    ShellFixture f;
    f.model().setLanguage(language);
    f.launch();
    f.window()->resize(1020, 680);
    saveScreenshot(f.window(), QStringLiteral("studio-window-empty"), language);
    finish(f.model().openSingleFile(f.copySample(QStringLiteral("court-minutes.udf"))));
    finish(f.model().openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
    ASSERT_EQ(f.model().tabs().size(), 2u);
    ASSERT_TRUE(waitForPageOf(f.model(), f.model().tabs()[1]));
    f.model().tabs()[0]->setDirty(true);
    ASSERT_TRUE(waitForPageDrawn(f.window()->editorView()));
    saveScreenshot(f.window(), QStringLiteral("studio-window"), language);
    // The same after saving, with the toast that reports it.
    ASSERT_TRUE(finish(f.model().saveActiveDocument(false)));
    ASSERT_TRUE(waitForToastInPlace(f.window()));
    saveScreenshot(f.window(), QStringLiteral("studio-window-saved"), language);
    // With the find bar, and the banner a signature whose check failed would raise.
    f.model().viewState().setShowFindBar(true);
    f.model().viewState().setFindQuery(QStringLiteral("ARABULUCULUK"));
    UDFDocumentTab *shown = f.model().activeTab();
    UDFDocument signedDocument = shown->document();
    signedDocument.carriedEntries.push_back({QStringLiteral("sign.sgn"), QByteArray("\x30\x80", 2)});
    shown->setDocument(signedDocument);
    UDFSignatureReport report;
    report.status = UDFSignatureStatus::invalidOrTampered;
    report.signers = {UDFSignerInfo{}};
    report.signers.first().commonName = QStringLiteral("AYŞE YILMAZ");
    shown->setSignatureReport(report);
    const UDFElidedLabel *bannerText = f.window()->studioView()->signedDocumentBanner()->message();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText->isVisible(); }, 5000));
    const QString brokenSeal = bannerText->text();
    saveScreenshot(f.window(), QStringLiteral("studio-window-find-banner"), language);
    // A signature that held for the saved file, once the document is edited.
    report.status = UDFSignatureStatus::verifiedTrusted;
    shown->setSignatureReport(report);
    shown->setDirty(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText->isVisible() && bannerText->text() != brokenSeal; }, 5000));
    saveScreenshot(f.window(), QStringLiteral("studio-window-edited-signed"), language);
    f.model().setLanguage(VelkLanguage::en);
  }
}

// An import's toast lists what the import could not carry over: all of it on screen, inside
// the smallest window and above its status bar, in both languages, on an opaque ground through
// which nothing of the page shows. It stays past the time any timed toast stays, until its close
// button is pressed; the inspector tells the same again, in the window's language, as long as the
// document is shown, and the next import's brief toast takes its place as the capsule it always
// was.
TEST(UDFStudioShell, AnImportsToastListsWhatItCouldNotCarryOverUntilDismissed) {
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    const bool english = language == VelkLanguage(VelkLanguage::en);
    ShellFixture f;
    f.model().setLanguage(language);
    f.launch();
    f.window()->resize(UDFStudioWindow::kMinimumWidth, UDFStudioWindow::kMinimumHeight);
    const QString lossy = writeBytes(f.folder.filePath(QStringLiteral("ihtarname.rtf")), lossyRtf());
    finish(f.model().openSingleFile(lossy));
    ASSERT_TRUE(waitForTabs(f.model(), 1));
    ASSERT_TRUE(waitForPageOf(f.model(), f.model().tabs()[0]));
    const QString message = f.model().toast().toastMessage().value_or(QString());
    ASSERT_EQ(message.count(QLatin1Char('\n')), 3) << message.toStdString();
    const auto shownBanner = [&] {
      for (VelkToastBanner *banner : f.window()->findChildren<VelkToastBanner *>()) {
        if (banner->message() == f.model().toast().toastMessage()) {
          return banner;
        }
      }
      return static_cast<VelkToastBanner *>(nullptr);
    };
    QPointer<VelkToastBanner> banner = shownBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isMultiLine());
    EXPECT_TRUE(banner->isError());
    ASSERT_TRUE(waitForToastInPlace(f.window()));
    const QRect onWindow(banner->mapTo(f.window(), QPoint(0, 0)), banner->size());
    EXPECT_TRUE(f.window()->rect().contains(onWindow));
    EXPECT_LT(onWindow.bottom(), f.window()->studioView()->statusBar()->mapTo(f.window(), QPoint(0, 0)).y());
    // Every line is there to read: the label is as tall as its text at its width.
    const QLabel *text = banner->findChildren<QLabel *>().last();
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_GE(text->height(), 4 * text->fontMetrics().lineSpacing());
    // Opaque: a point of the banner between its lines shows the surface's own colour, whatever
    // the page beneath it shows.
    const QImage shown = f.window()->grab().toImage();
    const QPoint between = text->mapTo(f.window(), QPoint(text->width() - 2, text->height() / 2));
    EXPECT_EQ(shown.pixelColor(between * shown.devicePixelRatio()).rgb(), VelkGlassTokens::surfaceOpaque().rgb());

    // What the inspector says of the document, in the window's language.
    UDFInspectorSidebarView *inspector = f.window()->studioView()->inspector();
    ASSERT_NE(inspector, nullptr);
    auto *notice = qobject_cast<UDFInspectorImportNotice *>(inspector->importNotice());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->heading(), english ? QStringLiteral("Not carried over from ihtarname.rtf")
                                         : QStringLiteral("ihtarname.rtf dosyasından aktarılamayanlar"));
    EXPECT_EQ(notice->lines().size(), 3);
    EXPECT_TRUE(message.endsWith(notice->lines().last()));
    saveScreenshot(f.window(), QStringLiteral("studio-window-import-warnings"), language);

    // Longer than a timed toast of that length stays (once is enough to show it); the mouse on it
    // changes nothing.
    QTest::mouseMove(const_cast<QLabel *>(text));
    if (english) {
      // Time for a timed toast to go: this one must stay.
      QTest::qWait(UDFStudioToast::milliseconds(UDFStudioToast::Duration::untilRead, message) + 500);
    }
    ASSERT_EQ(shownBanner(), banner) << "the toast went by itself";
    QToolButton *dismiss = banner->dismissButton();
    ASSERT_NE(dismiss, nullptr);
    EXPECT_EQ(dismiss->accessibleName(), english ? QStringLiteral("Dismiss") : QStringLiteral("Kapat"));
    EXPECT_EQ(dismiss->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(dismiss, Qt::LeftButton);
    EXPECT_FALSE(f.model().toast().toastMessage());
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner.isNull(); }, 5000)) << "the toast stayed after its close button";
    EXPECT_NE(inspector->importNotice(), nullptr) << "the inspector forgot the warnings with the toast";
    saveScreenshot(f.window(), QStringLiteral("studio-window-import-warnings-dismissed"), language);

    finish(f.model().openSingleFile(writeBytes(f.folder.filePath(QStringLiteral("duz.rtf")), R"({\rtf1 g\u246?vde\par})")));
    ASSERT_TRUE(waitForTabs(f.model(), 2));
    banner = shownBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isMultiLine());
    EXPECT_FALSE(banner->isError());
    EXPECT_EQ(banner->dismissButton(), nullptr);
    ASSERT_TRUE(waitForPageOf(f.model(), f.model().tabs()[1]));
    EXPECT_EQ(f.window()->studioView()->inspector()->importNotice(), nullptr) << "a document that lost nothing";
    f.model().setLanguage(VelkLanguage::en);
  }
}

// A document takes a while to read and to build into its page: the window says so meanwhile,
// in the user's language, and clears it once the page is there.
TEST(UDFStudioShell, TheWindowShowsTheDocumentLoadingUntilItsPageIsThere) {
  VELK_NEEDS_SAMPLES();
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    const bool english = language == VelkLanguage(VelkLanguage::en);
    ShellFixture f;
    f.model().setLanguage(language);
    f.launch();
    f.window()->resize(1020, 680);
    UDFPageLoadingIndicator *indicator = f.window()->loadingIndicator();
    EXPECT_FALSE(indicator->isVisible());
    QSignalSpy loaded(f.window()->editorView(), &UDFEditorWebView::pageLoaded);
    auto held = std::make_unique<HeldWorkers>(); // the file is still being read
    QCoro::Task<void> opening = f.model().openSingleFile(f.copySample(QStringLiteral("cover-letter.udf")));
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(indicator->message(),
              english ? QStringLiteral("Opening cover-letter.udf…") : QStringLiteral("cover-letter.udf açılıyor…"));
    // The picture is taken with the workers free: the raster engine fills large areas on them, and
    // the opening's result reaches the window only once the event loop runs again.
    held.reset();
    const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    const QString name = folder + QStringLiteral("/studio-window-loading-") + language.rawValue() + QStringLiteral(".png");
    EXPECT_TRUE(f.window()->grab().save(name)) << name.toStdString();
    finish(std::move(opening));
    if (loaded.isEmpty()) {
      EXPECT_TRUE(indicator->isVisible());
      EXPECT_EQ(indicator->message(),
                english ? QStringLiteral("Loading cover-letter.udf…") : QStringLiteral("cover-letter.udf yükleniyor…"));
      ASSERT_TRUE(loaded.wait(20000));
    }
    EXPECT_FALSE(indicator->isVisible());
    f.model().setLanguage(VelkLanguage::en);
  }
}

namespace {

QVariant runScript(UDFEditorWebView &view, const QString &script) {
  bool done = false;
  QVariant value;
  view.page()->runJavaScript(script, [&](const QVariant &result) {
    value = result;
    done = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  return value;
}

// Types at the start of the body's first paragraph the way the browser does for a key press.
void typeAtStart(UDFEditorWebView &view, const QString &text) {
  runScript(view, QStringLiteral("(function(){var p=document.querySelector('#udf-body-zone p');var r=document.createRange();"
                                 "r.setStart(p.firstChild||p,0);r.collapse(true);var s=getSelection();s.removeAllRanges();"
                                 "s.addRange(r);document.execCommand('insertText',false,%1);})()")
                      .arg(QLatin1Char('"') + text + QLatin1Char('"')));
}

}

// The real page in Chromium: what is typed in one tab stays in that tab through switches.
TEST(UDFStudioShell, TypedTextFollowsItsTabThroughSwitchesOnTheRealPage) {
  VELK_NEEDS_SAMPLES();
  ShellFixture f;
  f.launch();
  UDFEditorWebView &view = *f.window()->editorView();
  QSignalSpy loaded(&view, &UDFEditorWebView::pageLoaded);
  finish(f.model().openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  ASSERT_TRUE(loaded.wait(20000));
  UDFDocumentTab *cover = f.model().activeTab();
  typeAtStart(view, QStringLiteral("ZZA "));
  ASSERT_TRUE(QTest::qWaitFor([&] { return cover->isDirty(); }, 5000));

  finish(f.model().createNewBlankDocument());
  UDFDocumentTab *blank = f.model().activeTab();
  ASSERT_NE(blank, cover);
  EXPECT_TRUE(cover->document().plainText().contains(QStringLiteral("ZZA")));
  ASSERT_TRUE(loaded.wait(20000));
  typeAtStart(view, QStringLiteral("ZZB"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return blank->isDirty(); }, 5000));

  f.prompts.saveAnswers = {f.folder.path() + QStringLiteral("/blank.udf")};
  const bool savedAll = finish(f.model().saveAllDirtyTabs());
  ASSERT_TRUE(savedAll);
  const QString coverText = UDFDocumentService::openFile(cover->filePath()).value().plainText();
  const QString blankText = UDFDocumentService::openFile(f.folder.path() + QStringLiteral("/blank.udf")).value().plainText();
  EXPECT_TRUE(coverText.contains(QStringLiteral("ZZA")));
  EXPECT_FALSE(coverText.contains(QStringLiteral("ZZB")));
  EXPECT_TRUE(blankText.contains(QStringLiteral("ZZB")));
  EXPECT_FALSE(blankText.contains(QStringLiteral("ZZA")));
}

namespace {

// The menu bar the program builds, on the fixture's window, with the window active.
struct MenuBarFixture : ShellFixture {
  std::unique_ptr<VelkAppMenuController> menus;

  MenuBarFixture() {
    launch();
    menus = std::make_unique<VelkAppMenuController>(UDFEditorMenuModel::configuration(*delegate));
    // Not the bar of an application launched elsewhere in this run.
    window()->setProperty("velkMenuBarInstalled", true);
    menus->installMenuBar(window());
    QApplication::setActiveWindow(window());
  }

  QAction *item(const QString &menuTitle, const QString &text) const {
    for (QAction *top : menus->mainMenu()->actions()) {
      if (top->menu() != nullptr && top->menu()->title().remove(QLatin1Char('&')) == menuTitle) {
        for (QAction *action : top->menu()->actions()) {
          if (action->text() == text) {
            return action;
          }
        }
      }
    }
    return nullptr;
  }
};

// Takes the URLs the program asks the desktop to open.
// Drags `urls` onto `target` and drops them there, as the desktop does; whether the drop was
// taken.
bool drop(QWidget *target, const QList<QUrl> &urls) {
  QMimeData mime;
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) {
    return false;
  }
  QDropEvent dropped(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &dropped);
  return dropped.isAccepted();
}

}

// The real page in Chromium: words typed just before an operation on the document are in what
// it leaves, whether it changes the tab or makes a copy of it.
TEST(UDFStudioShell, TypedWordsSurviveEveryOperationOnTheDocument) {
  struct Operation {
    const char *name;
    std::function<void(UDFStudioViewModel &)> run;
  };
  const std::vector<Operation> operations = {
      {"placeholder fill",
       [](UDFStudioViewModel &m) {
         finish(m.documentOperations().applyPlaceholderFill(shownDocument(m),
                                                            {{QStringLiteral("[Dosya No]"), QStringLiteral("2026/7")}}));
       }},
      {"KVKK copy",
       [](UDFStudioViewModel &m) { finish(m.documentOperations().applyKVKKAnonymization(shownDocument(m), {}, std::nullopt)); }},
      {"page format",
       [](UDFStudioViewModel &m) {
         finish(m.structuralEdits().updateActivePageFormat([](UDFPageFormat &p) { p.topMargin = 100; }));
       }},
  };
  for (const Operation &operation : operations) {
    SCOPED_TRACE(operation.name);
    ShellFixture f;
    f.launch();
    UDFEditorWebView &view = *f.window()->editorView();
    QSignalSpy loaded(&view, &UDFEditorWebView::pageLoaded);
    finish(f.model().createNewBlankDocument());
    ASSERT_TRUE(loaded.wait(20000));
    UDFDocumentTab *typedIn = f.model().activeTab();
    typeAtStart(view, QStringLiteral("ZZA [Dosya No] "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return typedIn->isDirty(); }, 5000));
    operation.run(f.model());
    const QString result = f.model().activeTab()->document().plainText();
    EXPECT_TRUE(result.contains(QStringLiteral("ZZA"))) << result.toStdString();
    EXPECT_FALSE(f.model().toast().toastIsError());
  }
}

// Qt quits by closing the windows: the window's close must not ask a second time.
TEST(UDFStudioShell, DiscardAndQuitAsksOnceThenQuits) {
  const std::vector<std::pair<const char *, std::function<void(ShellFixture &)>>> starts = {
      {"Quit command", [](ShellFixture &f) { f.delegate->requestQuit(); }},
      {"close button", [](ShellFixture &f) { f.window()->close(); }},
  };
  for (const auto &[name, start] : starts) {
    SCOPED_TRACE(name);
    ShellFixture f;
    f.launch();
    f.delegate->setQuitAction([&f] {
      ++f.quits;
      f.window()->close();
    });
    finish(f.model().createNewBlankDocument());
    f.model().activeTab()->setDirty(true);
    f.prompts.alertAnswers = {1, 2};
    start(f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.quits == 1; }, 2000));
    // Time for a second question to come: there must be none.
    QTest::qWait(50);
    EXPECT_EQ(f.prompts.alertsAsked.size(), 1u);
    EXPECT_FALSE(f.window()->isVisible());
  }
}

// The controller may go while its question about unsaved documents waits on the save (the
// program ends another way): the save still lands, and nothing quits on the controller's behalf.
TEST(UDFStudioShell, AQuitAnsweredAfterItsControllerWentQuitsNothing) {
  StudioFixture f;
  finish(f.model->createNewBlankDocument());
  f.model->activeTab()->setDirty(true);
  int quits = 0;
  auto controller = std::make_unique<UDFStudioWindowController>(*f.model, [&quits] { ++quits; });
  controller->setPrompts(&f.prompts);
  f.prompts.alertAnswers = {0}; // Save & Quit
  f.prompts.deferSaves = true;
  QCoro::Task<void> asking = controller->confirmQuit();
  ASSERT_EQ(f.prompts.savePanelsAsked.size(), 1u);
  controller.reset();
  const QString saved = f.path(QStringLiteral("kaydedildi.udf"));
  f.prompts.resolveSave(saved);
  finish(std::move(asking));
  EXPECT_TRUE(QFile::exists(saved));
  EXPECT_EQ(quits, 0);
}

namespace {

// pdftotext's text of each page of a PDF (it ends every page with a form feed).
QStringList pdfPageTexts(const QString &path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
    return {};
  }
  QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
  pages.removeLast();
  return pages;
}

}

// After Ctrl+N on the empty window the document's shortcuts work at once: no menu has to be
// opened for their items to learn that a document is there.
TEST(UDFStudioShell, ShortcutsWorkAsSoonAsADocumentIsOpen) {
  MenuBarFixture f;
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
  FakeEditorBridge page;
  f.model().setActiveEditorBridge(&page);
  QTest::keyClick(f.window(), Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(f.model().tabs().size(), 1u);
  f.model().setActiveEditorBridge(&page);
  // Print hands the print form's pages to the printer; both stand in here.
  int printed = 0;
  UDFBackEnds printing = UDFBackEnds::installed();
  printing.pdfPrint = [](std::shared_ptr<const UDFDocument>, QObject *) {
    return QtFuture::makeReadyFuture(UDFBackEnds::PDFResult(QByteArray("%PDF-1.4")));
  };
  const InstalledBackEnds installed(printing);
  f.model().exports().setPagePrinter([&printed](const QByteArray &, const UDFPageFormat &, const QString &) { ++printed; });

  f.prompts.saveAnswers = {std::nullopt};
  QTest::keyClick(f.window(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(f.prompts.savePanelsAsked.size(), 1u) << "Ctrl+S";
  QTest::keyClick(f.window(), Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(page.executed, std::vector<UDFEditorCommand::Kind>{UDFEditorCommand::Kind::bold}) << "Ctrl+B";
  QTest::keyClick(f.window(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return printed == 1; }, 2000)) << "Ctrl+P";
  QTest::keyClick(f.window(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(f.model().tabs().empty()) << "Ctrl+W";
  f.model().setActiveEditorBridge(nullptr);
}

TEST(UDFStudioShell, MenuSwitchesShowTheirStateAndTheFeedbackItemAsksForIdeas) {
  MenuBarFixture f;
  QAction *inspector = f.item(QStringLiteral("View"), QStringLiteral("Toggle Inspector Sidebar"));
  ASSERT_NE(inspector, nullptr);
  ASSERT_TRUE(inspector->isCheckable());
  const bool shown = f.model().viewState().showInspector();
  EXPECT_EQ(inspector->isChecked(), shown);
  f.model().viewState().setShowInspector(!shown);
  EXPECT_EQ(inspector->isChecked(), !shown) << "no menu was opened";

  // The page goes to the browser through the view model, which says so when none answers.
  QList<QUrl> opened;
  f.model().desktop().setUrlOpener([&opened](const QUrl &url, const std::function<void()> &) { opened << url; });
  QAction *feedback = f.item(QStringLiteral("VelkUDF"), QStringLiteral("Send Feedback && Ideas…"));
  ASSERT_NE(feedback, nullptr);
  feedback->trigger();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].query().contains(QStringLiteral("type=feature"))) << opened[0].toString().toStdString();
}

// The Edit menu reaches the page while it has the focus: its items are enabled and act there.
TEST(UDFStudioShell, TheEditMenuWorksOnTheFocusedPage) {
  VELK_NEEDS_SAMPLES();
  MenuBarFixture f;
  UDFEditorWebView &view = *f.window()->editorView();
  QSignalSpy loaded(&view, &UDFEditorWebView::pageLoaded);
  finish(f.model().openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  ASSERT_TRUE(loaded.wait(20000));
  view.setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return QApplication::focusWidget() != nullptr &&
               (QApplication::focusWidget() == &view || view.isAncestorOf(QApplication::focusWidget()));
      },
      20000));
  for (const QString &title : {QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Cut"), QStringLiteral("Copy"),
                               QStringLiteral("Paste"), QStringLiteral("Paste and Match Style"), QStringLiteral("Select All")}) {
    QAction *action = f.item(QStringLiteral("Edit"), title);
    ASSERT_NE(action, nullptr) << title.toStdString();
    EXPECT_TRUE(action->isEnabled()) << title.toStdString();
  }
  // The focus is on the page but in no zone, as after a click on the desk beside the paper:
  // Select All still selects the document's text.
  runScript(view, QStringLiteral("document.activeElement && document.activeElement.blur(); getSelection().removeAllRanges()"));
  ASSERT_EQ(runScript(view, QStringLiteral("getSelection().toString().length")).toInt(), 0);
  f.item(QStringLiteral("Edit"), QStringLiteral("Select All"))->trigger();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return runScript(view, QStringLiteral("getSelection().toString().length")).toInt() > 100; }, 20000));
  EXPECT_EQ(runScript(view, QStringLiteral("document.activeElement.id")).toString(), QStringLiteral("udf-body-zone"));
}

TEST(UDFStudioShell, AlertButtonsShowTheirAmpersand) {
  QWidget window;
  UDFWidgetPrompts prompts(&window);
  UDFStudioPrompts::Alert alert;
  alert.message = QStringLiteral("You have 1 unsaved document(s).");
  alert.buttons = {QStringLiteral("Save & Quit"), QStringLiteral("Discard & Quit"), QStringLiteral("Cancel")};
  QFuture<int> answer = prompts.askAlert(alert);
  auto *box = window.findChild<QMessageBox *>();
  ASSERT_NE(box, nullptr);
  QStringList texts;
  for (QAbstractButton *button : box->buttons()) {
    texts << button->text();
  }
  texts.sort();
  // "&&" is how a button writes a plain "&": no letter is underlined and none swallowed.
  EXPECT_EQ(texts, (QStringList{"Cancel", "Discard && Quit", "Save && Quit"}));
  box->buttons().first()->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return answer.isFinished(); }, 2000));
}

TEST(UDFStudioShell, TheOpenPanelTakesExtensionsInAnyCase) {
  EXPECT_EQ(UDFWidgetPrompts::caseInsensitiveFilters({QStringLiteral("Word (*.docx *.md)"), QStringLiteral("All (*)")}),
            (QStringList{"Word (*.[dD][oO][cC][xX] *.[mM][dD])", "All (*)"}));
  QTemporaryDir folder;
  for (const char *name : {"DILEKCE.DOCX", "notlar.Docx", "liste.txt"}) {
    QFile(folder.path() + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);
  }
  QWidget window;
  UDFWidgetPrompts prompts(&window);
  UDFStudioPrompts::FilePanel panel;
  panel.nameFilters = {QStringLiteral("Word (*.docx)")};
  QFuture<QStringList> answer = prompts.askOpenFiles(panel);
  auto *dialog = window.findChild<QFileDialog *>();
  ASSERT_NE(dialog, nullptr);
  dialog->setDirectory(folder.path());
  auto *list = dialog->findChild<QAbstractItemView *>(QStringLiteral("listView"));
  ASSERT_NE(list, nullptr);
  const auto listed = [&] {
    QStringList names;
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row) {
      names << list->model()->index(row, 0, root).data().toString();
    }
    names.sort();
    return names;
  };
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return listed() == QStringList{"DILEKCE.DOCX", "notlar.Docx"};
      },
      5000))
      << listed().join(QLatin1Char(' ')).toStdString();
  dialog->reject();
}

// Qt's own dialogs speak the interface language, the words from Qt's own catalogues, and follow
// a change of it, also while one is open.
TEST(UDFStudioShell, QtsOwnDialogsSpeakTheInterfaceLanguage) {
  ShellFixture f;
  f.model().setLanguage(VelkLanguage::tr);
  QWidget window;
  UDFWidgetPrompts prompts(&window);
  QFuture<QStringList> answer = prompts.askOpenFiles(UDFStudioPrompts::FilePanel{});
  auto *dialog = window.findChild<QFileDialog *>();
  ASSERT_NE(dialog, nullptr);
  auto *types = dialog->findChild<QLabel *>(QStringLiteral("fileTypeLabel"));
  auto *buttons = dialog->findChild<QDialogButtonBox *>();
  ASSERT_NE(types, nullptr);
  ASSERT_NE(buttons, nullptr);
  const auto shown = [&] { return types->text() + QLatin1Char('|') + buttons->button(QDialogButtonBox::Cancel)->text(); };
  EXPECT_EQ(shown(), QStringLiteral("Dosyaların türü:|İptal"));
  // Qt tells the widgets of a new language through their event queues.
  f.model().setLanguage(VelkLanguage::en);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == QStringLiteral("Files of type:|Cancel"); }, 5000)) << shown().toStdString();
  f.model().setLanguage(VelkLanguage::tr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == QStringLiteral("Dosyaların türü:|İptal"); }, 5000))
      << shown().toStdString();
  saveScreenshot(dialog, QStringLiteral("open-panel"), VelkLanguage::tr);
  dialog->reject();
  // Gone with the editor, Qt speaks its own English again.
  f.delegate.reset();
  EXPECT_EQ(QFileDialog::tr("Files of type:"), QStringLiteral("Files of type:"));
}

TEST(UDFStudioShell, TheSecretPromptNeverShowsWhatIsTyped) {
  QWidget window;
  UDFWidgetPrompts prompts(&window);
  QFuture<std::optional<QString>> answer = prompts.askSecret(
      {QStringLiteral("Akıllı Kart"), QStringLiteral("PIN"), QStringLiteral("İmzala"), QStringLiteral("Vazgeç")});
  auto *dialog = window.findChild<QInputDialog *>();
  ASSERT_NE(dialog, nullptr);
  // The buttons speak the interface's language, not Qt's own English.
  QStringList buttons;
  for (const QPushButton *button : dialog->findChildren<QPushButton *>()) {
    buttons << button->text();
  }
  buttons.sort();
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("Vazgeç"), QStringLiteral("İmzala")}));
  auto *field = dialog->findChild<QLineEdit *>();
  ASSERT_NE(field, nullptr);
  EXPECT_NE(field->echoMode(), QLineEdit::Normal);
  field->setText(QStringLiteral("123456"));
  dialog->accept();
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.isFinished(); }, 2000));
  EXPECT_EQ(answer.result(), std::optional<QString>(QStringLiteral("123456")));

  // A folder to read from is chosen, never made; an output folder may be made in the panel.
  for (const bool canCreate : {false, true}) {
    SCOPED_TRACE(canCreate ? "output folder" : "case folder");
    QFuture<std::optional<QString>> folder = prompts.askFolder({QStringLiteral("Dava Klasörü"), QDir::tempPath(), canCreate});
    QPointer<QFileDialog> panel = window.findChild<QFileDialog *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->fileMode(), QFileDialog::Directory);
    EXPECT_EQ(panel->testOption(QFileDialog::ReadOnly), !canCreate);
    auto *newFolder = panel->findChild<QToolButton *>(QStringLiteral("newFolderButton"));
    ASSERT_NE(newFolder, nullptr);
    EXPECT_EQ(newFolder->isEnabled(), canCreate);
    panel->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return folder.isFinished(); }, 2000));
    EXPECT_FALSE(folder.result());
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.isNull(); }, 2000));
  }
}

// Files dropped on the window or on the page open; a web link is not a file.
TEST(UDFStudioShell, DroppedFilesOpenAndWebLinksDoNot) {
  VELK_NEEDS_SAMPLES();
  ShellFixture f;
  f.launch();
  const QString cover = f.copySample(QStringLiteral("cover-letter.udf"));
  EXPECT_FALSE(drop(f.window(), {QUrl(QStringLiteral("https://example.org/dilekce.udf"))}));
  // Time for an opening to start: none must.
  QTest::qWait(100);
  EXPECT_TRUE(f.model().tabs().empty());

  UDFEditorWebView &view = *f.window()->editorView();
  QSignalSpy loaded(&view, &UDFEditorWebView::pageLoaded);
  EXPECT_TRUE(drop(f.window(), {QUrl::fromLocalFile(cover)}));
  ASSERT_TRUE(waitForTabs(f.model(), 1));
  EXPECT_EQ(f.model().tabs()[0]->filePath(), cover);

  // On the page the drop is taken before Chromium sees it.
  ASSERT_TRUE(loaded.count() > 0 || loaded.wait(20000));
  QWidget *pageWidget = view.focusProxy();
  ASSERT_NE(pageWidget, nullptr);
  const QString fee = f.copySample(QStringLiteral("fee-letter.udf"));
  EXPECT_TRUE(drop(pageWidget, {QUrl::fromLocalFile(fee)}));
  ASSERT_TRUE(waitForTabs(f.model(), 2));
  EXPECT_EQ(f.model().tabs()[1]->filePath(), fee);
  EXPECT_FALSE(f.window()->studioView()->dropOverlay()->isVisible()) << "the veil goes with the drop";
}

// While files hover over the window a veil says what may be dropped; a web link raises none,
// and the veil goes when the drag leaves.
TEST(UDFStudioShell, TheDropOverlayShowsWhileFilesHover) {
  VELK_NEEDS_SAMPLES();
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    ShellFixture f;
    f.model().setLanguage(language);
    f.launch();
    f.window()->resize(1020, 680);
    QWidget *overlay = f.window()->studioView()->dropOverlay();
    QMimeData link;
    link.setUrls({QUrl(QStringLiteral("https://example.org/dilekce.udf"))});
    QDragEnterEvent linkEnter(QPoint(20, 20), Qt::CopyAction, &link, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.window(), &linkEnter);
    EXPECT_FALSE(overlay->isVisible());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(f.copySample(QStringLiteral("cover-letter.udf")))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.window(), &enter);
    ASSERT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), f.window()->studioView()->rect());
    saveScreenshot(f.window(), QStringLiteral("studio-window-drop"), language);
    QDragLeaveEvent leave;
    QApplication::sendEvent(f.window(), &leave);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !overlay->isVisible(); }, 2000));
    f.model().setLanguage(VelkLanguage::en);
  }
}

// A lawyer gets the same pages from the editor as from the command line: the print form.
TEST(UDFStudioShell, TheEditorsPDFIsTheCommandLinesPageForPage) {
  VELK_NEEDS_SAMPLES();
  ShellFixture f;
  f.launch();
  const QString sample = f.copySample(QStringLiteral("court-minutes.udf"));
  finish(f.model().openSingleFile(sample));
  ASSERT_NE(f.model().activeTab(), nullptr);
  const QString fromEditor = f.folder.path() + QStringLiteral("/editor.pdf");
  f.prompts.saveAnswers = {fromEditor};
  finish(f.model().exports().exportActiveDocument(UDFExportFormat::pdf));
  ASSERT_FALSE(f.model().toast().toastIsError()) << f.model().toast().toastMessage().value_or(QString()).toStdString();

  const QString fromCommandLine = f.folder.path() + QStringLiteral("/cli.pdf");
  QProcess velkudf;
  velkudf.start(
      TestPaths::binaryDir() + QStringLiteral("/bin/velkudf"),
      {QStringLiteral("export"), sample, QStringLiteral("--to"), QStringLiteral("pdf"), QStringLiteral("-o"), fromCommandLine});
  ASSERT_TRUE(velkudf.waitForFinished(180000));
  ASSERT_EQ(velkudf.exitCode(), 0) << velkudf.readAllStandardError().toStdString();

  const QStringList editorPages = pdfPageTexts(fromEditor);
  const QStringList commandLinePages = pdfPageTexts(fromCommandLine);
  ASSERT_GT(commandLinePages.size(), 1);
  ASSERT_EQ(editorPages.size(), commandLinePages.size());
  for (qsizetype page = 0; page < editorPages.size(); ++page) {
    EXPECT_EQ(editorPages[page], commandLinePages[page]) << "page " << page + 1;
  }
}

namespace {

using ToolbarControl = UDFFormattingToolbarView::Control;

// Puts the caret, or a selection from `start` to `end`, into the text of the first element that
// `selector` matches, as a click or a drag there would.
void selectInPage(UDFEditorWebView &view, const QString &selector, int start, int end) {
  runScript(view, QStringLiteral("(function(){var e=document.querySelector('%1');var w=document.createTreeWalker(e,4);"
                                 "var t=w.nextNode();var r=document.createRange();if(t){r.setStart(t,%2);r.setEnd(t,%3);}"
                                 "else{r.setStart(e,0);r.collapse(true);}var s=getSelection();s.removeAllRanges();"
                                 "s.addRange(r);})()")
                      .arg(selector)
                      .arg(start)
                      .arg(end));
}

// The body's first table of the shown document, as the page now holds it.
std::optional<UDFTable> firstTableOnPage(UDFStudioViewModel &model) {
  if (finish(model.syncActiveDocumentFromEditor()) != UDFStudioViewModel::EditorSync::applied) {
    return std::nullopt;
  }
  for (const UDFBlock &block : model.activeTab()->document().blocks) {
    if (const UDFTable *table = block.asTable()) {
      return *table;
    }
  }
  return std::nullopt;
}

// A new blank document's page in the window at its smallest size, with the page focused.
struct ToolbarShellFixture : ShellFixture {
  UDFFormattingToolbarView *toolbar = nullptr;

  bool openBlankPage() {
    launch();
    window()->resize(1020, 680);
    window()->activateWindow();
    QSignalSpy loaded(window()->editorView(), &UDFEditorWebView::pageLoaded);
    finish(model().createNewBlankDocument());
    toolbar = window()->studioView()->formattingToolbar();
    if (!loaded.wait(20000)) {
      return false;
    }
    window()->editorView()->setFocus();
    return true;
  }
};

}

// The real page in Chromium: Bold on the toolbar makes the selected word bold, the button
// lights when the page reports it, and the page keeps the focus and the selection.
TEST(UDFStudioShell, BoldFromTheToolbarTogglesTheSelectionOnTheRealPage) {
  ToolbarShellFixture f;
  ASSERT_TRUE(f.openBlankPage());
  UDFEditorWebView &view = *f.window()->editorView();
  typeAtStart(view, QStringLiteral("Karar verildi"));
  selectInPage(view, QStringLiteral("#udf-body-zone p"), 0, 5);
  UDFToolbarIconButton *bold = f.toolbar->button(ToolbarControl::bold);
  ASSERT_FALSE(bold->isActive());
  QWidget *focused = QApplication::focusWidget();
  click(bold);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bold->isActive(); }, 5000));
  EXPECT_EQ(QApplication::focusWidget(), focused);
  EXPECT_EQ(runScript(view, QStringLiteral("getSelection().toString()")).toString(), QStringLiteral("Karar"));

  ASSERT_EQ(finish(f.model().syncActiveDocumentFromEditor()), UDFStudioViewModel::EditorSync::applied);
  const UDFParagraph *paragraph = f.model().activeTab()->document().blocks.front().asParagraph();
  ASSERT_NE(paragraph, nullptr);
  QStringList boldTexts;
  for (const UDFInlineNode &node : paragraph->inlines) {
    if (const UDFTextRun *run = node.asText(); run != nullptr && run->bold) {
      boldTexts << run->text;
    }
  }
  EXPECT_EQ(boldTexts, QStringList{QStringLiteral("Karar")});

  click(bold);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !bold->isActive(); }, 5000));
}

// The real page: a 5 by 4 table from the popover, a row added below, a cell shaded and a
// column deleted with the table tools, as the document model reads the page back.
TEST(UDFStudioShell, TableToolsEditTheTableOnTheRealPage) {
  ToolbarShellFixture f;
  ASSERT_TRUE(f.openBlankPage());
  UDFEditorWebView &view = *f.window()->editorView();
  f.toolbar->mainRow()->reveal(f.toolbar->tableButton());
  click(f.toolbar->tableButton());
  UDFInsertTablePopover *popover = f.toolbar->tablePopover();
  ASSERT_TRUE(popover->isVisible());
  click(popover->rowsStepper()->incrementButton());
  click(popover->rowsStepper()->incrementButton());
  click(popover->columnsStepper()->incrementButton());
  click(popover->insertButton());
  EXPECT_FALSE(popover->isVisible());
  std::optional<UDFTable> table;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (table = firstTableOnPage(f.model())).has_value(); }, 5000));
  EXPECT_EQ(table->rows.size(), 5u);
  EXPECT_EQ(table->columnCount, 4);

  UDFTableToolsRow *tools = f.toolbar->tableTools();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tools->isVisible(); }, 5000)) << "the caret in the new table brings the table tools";
  selectInPage(view, QStringLiteral("#udf-body-zone td p"), 0, 0);
  click(tools->addRowBelowButton());
  tools->shadingMenu()->actions()[1]->trigger(); // "Header Gray", for the first cell
  // The caret moves to the second column, which goes; the shaded cell stays.
  selectInPage(view, QStringLiteral("#udf-body-zone td:nth-child(2) p"), 0, 0);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return runScript(view, QStringLiteral("getSelection().anchorNode.parentElement.closest('td').cellIndex")).toInt() == 1;
      },
      5000));
  click(tools->deleteColumnButton());
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return (table = firstTableOnPage(f.model())).has_value() && table->columnCount != 4; }, 5000));
  EXPECT_EQ(table->rows.size(), 6u);
  EXPECT_EQ(table->columnCount, 3);
  std::vector<QString> fills;
  for (const UDFTableRow &row : table->rows) {
    EXPECT_EQ(row.cells.size(), 3u);
    for (const UDFTableCell &cell : row.cells) {
      if (cell.fillColor) {
        fills.push_back(cell.fillColor->cssHex());
      }
    }
  }
  EXPECT_EQ(fills, std::vector<QString>{QStringLiteral("#EEF2F8")});
  EXPECT_FALSE(f.model().activeTab()->document().plainText().isEmpty());
}

namespace {

// Where the box of what `target` (a script expression) names lies in the page's viewport:
// left, top, width, height. The engine gives the boxes inside the sheet that the page fits to a
// narrow page in the sheet's own scale.
QVariantList boxInPage(UDFEditorWebView &view, const QString &target) {
  return runScript(view, QStringLiteral("(function(){var b=(%1).getBoundingClientRect();"
                                        "var z=parseFloat(document.getElementById('zoom-stage').style.zoom)||1;"
                                        "return [b.left*z,b.top*z,b.width*z,b.height*z];})()")
                             .arg(target))
      .toList();
}

// A user's clicks on the page at one place on the screen, with the time between them as it
// passes: the page's widget gets them where that place lies in it at each click.
struct PointerOnPage {
  UDFEditorWebView &view;
  QPoint onScreen;
  QElapsedTimer clock;

  // Over the first word of the element that `selector` names.
  PointerOnPage(UDFEditorWebView &page, const QString &selector) : view(page) {
    const QVariantList box = boxInPage(
        view,
        QStringLiteral("(function(){var r=document.createRange();r.selectNodeContents(document.querySelector('%1').firstChild);"
                       "return r;})()")
            .arg(selector));
    onScreen = view.mapToGlobal(QPoint(qRound(box.value(0).toDouble() + box.value(2).toDouble() / 2),
                                       qRound(box.value(1).toDouble() + box.value(3).toDouble() / 2)));
    clock.start();
  }

  void click() {
    QWidget *target = view.focusProxy();
    const QPoint local = target->mapFromGlobal(onScreen);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, local, onScreen, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      event.setTimestamp(static_cast<quint64>(clock.elapsed()));
      QApplication::sendEvent(target, &event);
    }
  }

  // Two clicks as a user makes them, the page reporting its caret between them. The pause is part
  // of the double-click, not a wait for a state: the page holds back the report that would move
  // it for as long as a second click may come, on its clock.
  void doubleClick() {
    click();
    QTest::qWait(150);
    click();
  }

  // Where the top of the element that `selector` names lies on the screen.
  int top(const QString &selector) const {
    return view.mapToGlobal(QPoint(0, 0)).y() +
           qRound(boxInPage(view, QStringLiteral("document.querySelector('%1')").arg(selector)).value(1).toDouble());
  }
};

}

// A double-click on a word of a table selects it though the first click brings the table tools
// above the page, and one on a word beside the table though the first click takes them away:
// the tools come and go once the clicks are over, and the text stays where it was on the screen.
TEST(UDFStudioShell, ADoubleClickSelectsTheWordWhileTheTableToolsComeAndGo) {
  ToolbarShellFixture f;
  ASSERT_TRUE(f.openBlankPage());
  UDFEditorWebView &view = *f.window()->editorView();
  typeAtStart(view, QStringLiteral("Dilekçe"));
  runScript(view, QStringLiteral("getSelection().collapse(document.querySelector('#udf-body-zone p').firstChild, 7)"));
  f.model().executeEditorCommand(UDFEditorCommand::insertTable(3, 3, true));
  selectInPage(view, QStringLiteral("#udf-body-zone td p"), 0, 0);
  runScript(view, QStringLiteral("document.execCommand('insertText', false, 'Karar')"));
  selectInPage(view, QStringLiteral("#udf-body-zone > p"), 0, 0);
  UDFTableToolsRow *tools = f.toolbar->tableTools();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !tools->isVisible(); }, 5000));
  ASSERT_TRUE(waitForStillPicture(f.window())) << "the window never came to rest without the tools";

  const struct {
    const char *word;
    bool toolsAfter;
  } steps[] = {{"#udf-body-zone td p", true}, {"#udf-body-zone > p", false}};
  for (const auto &step : steps) {
    const QString word = QString::fromLatin1(step.word);
    PointerOnPage pointer(view, word);
    const int top = pointer.top(word);
    pointer.doubleClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return tools->isVisible() == step.toolsAfter; }, 5000)) << step.word;
    const QString selected = QString::fromUtf8(step.toolsAfter ? "Karar" : "Dilekçe");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return runScript(view, QStringLiteral("getSelection().toString()")).toString() == selected; }, 5000))
        << step.word << ": the word is not selected";
    EXPECT_TRUE(waitForStillPicture(f.window())) << step.word;
    EXPECT_EQ(pointer.top(word), top) << step.word << ": the text moved on the screen";
  }
}

namespace {

QString pngDataURL(const QImage &image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QImage filledImage(int width, int height, Qt::GlobalColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The sizes of the pictures the document holds, each decoded from its data.
QStringList pictureSizes(const UDFDocument &document) {
  QStringList sizes;
  for (const UDFBlock &block : document.blocks) {
    const UDFParagraph *paragraph = block.asParagraph();
    for (const UDFInlineNode &node : paragraph ? paragraph->inlines : std::vector<UDFInlineNode>{}) {
      if (const UDFInlineImage *image = node.asImage()) {
        const QImage decoded = QImage::fromData(QByteArray::fromBase64(image->base64Data.toLatin1()));
        sizes << (decoded.isNull() ? QStringLiteral("not a picture")
                                   : QStringLiteral("%1x%2").arg(decoded.width()).arg(decoded.height()));
      }
    }
  }
  return sizes;
}

}

// The real page in Chromium, pasted into from the clipboard as from a web browser: the file
// holds pictures only as their data. A picture whose data the clipboard holds comes in with
// it; one named only by its web address is left out, and the toast says how many were, in the
// interface's language.
TEST(UDFStudioShell, PicturesPastedFromAWebPageComeInOnlyWithTheirData) {
  const QString blue = pngDataURL(filledImage(3, 5, Qt::blue));
  const struct {
    const char *what;
    VelkLanguage language;
    QString html; // empty: no markup on the clipboard
    QImage clipboardPicture;
    QStringList pictures;
    QString toast; // empty: no toast about pictures
  } cases[] = {
      {"a picture copied from a web page",
       VelkLanguage::en,
       QStringLiteral("<img src=\"http://127.0.0.1:9/logo.png\" srcset=\"http://127.0.0.1:9/logo@2x.png 2x\" alt=\"logo\">"),
       filledImage(4, 2, Qt::red),
       {QStringLiteral("4x2")},
       QString()},
      {"a picture alone, as a screenshot",
       VelkLanguage::en,
       QString(),
       filledImage(4, 2, Qt::red),
       {QStringLiteral("4x2")},
       QString()},
      {"two pictures by address",
       VelkLanguage::en,
       QStringLiteral("<p>Önce <img src=\"http://127.0.0.1:9/a.png\"> sonra <img src=\"https://127.0.0.1:9/b.png\"></p>"),
       QImage(),
       {},
       QStringLiteral("2 pictures were left out: the clipboard held only their addresses, not the pictures.")},
      {"one by address beside one as data",
       VelkLanguage::tr,
       QStringLiteral("<p>Önce <img src=\"%1\"> sonra <img src=\"http://127.0.0.1:9/b.png\"></p>").arg(blue),
       QImage(),
       {QStringLiteral("3x5")},
       QStringLiteral("1 resim eklenmedi: panoda resmin kendisi değil, yalnızca adresi vardı.")},
  };
  ToolbarShellFixture f;
  ASSERT_TRUE(f.openBlankPage());
  UDFEditorWebView &view = *f.window()->editorView();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    f.model().setLanguage(c.language);
    runScript(view, QStringLiteral("document.querySelector('#udf-body-zone').innerHTML = '<p class=\"udf-p\">ZZ</p>'"));
    selectInPage(view, QStringLiteral("#udf-body-zone p"), 2, 2);
    auto *mime = new QMimeData;
    if (!c.html.isEmpty()) {
      mime->setHtml(QStringLiteral("<html><body><!--StartFragment-->") + c.html +
                    QStringLiteral("<!--EndFragment--></body></html>"));
      mime->setText(QStringLiteral("Önce sonra"));
    }
    if (!c.clipboardPicture.isNull()) {
      mime->setImageData(c.clipboardPicture);
    }
    QApplication::clipboard()->setMimeData(mime);
    view.page()->triggerAction(QWebEnginePage::Paste);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return runScript(view, QStringLiteral("document.querySelector('#udf-body-zone').innerHTML")).toString() !=
                 u"<p class=\"udf-p\">ZZ</p>";
        },
        10000));
    if (c.toast.isEmpty()) {
      QTest::qWait(300); // time for a toast to come: none must
      EXPECT_FALSE(f.model().toast().toastMessage().value_or(QString()).contains(QStringLiteral("picture")));
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return f.model().toast().toastMessage() == c.toast; }, 5000))
          << f.model().toast().toastMessage().value_or(QString()).toStdString();
      ASSERT_TRUE(waitForToastInPlace(f.window()));
      saveScreenshot(f.window(), QStringLiteral("toast-pictures-left-out"), c.language);
    }
    ASSERT_EQ(finish(f.model().syncActiveDocumentFromEditor()), UDFStudioViewModel::EditorSync::applied);
    EXPECT_EQ(pictureSizes(f.model().activeTab()->document()), c.pictures);
  }
  f.model().setLanguage(VelkLanguage::en);
}

// What a save says of a signature, at the window's smallest size in both languages: each notice
// is read whole within the window, the ones that tell of a signature left behind as warnings.
TEST(UDFStudioShell, TheSignatureNoticesOfASaveFitTheSmallestWindow) {
  using UDFSavedSignatureNotice::Outcome;
  const struct {
    const char *name;
    Outcome outcome;
  } notices[] = {
      {"kept", Outcome::kept}, {"left-with-the-original", Outcome::leftWithTheOriginal}, {"removed", Outcome::removed}};
  ToolbarShellFixture f;
  ASSERT_TRUE(f.openBlankPage());
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    for (const auto &notice : notices) {
      SCOPED_TRACE(std::string(language.rawValue().toStdString()) + " " + notice.name);
      const QString text = UDFSavedSignatureNotice::text(QStringLiteral("bilirkisi-raporu-imzali-kopya.udf"), notice.outcome,
                                                         language);
      f.model().toast().showToast(text, UDFSavedSignatureNotice::warns(notice.outcome));
      UDFToastLayer *toast = nullptr;
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            toast = f.window()->findChild<UDFToastLayer *>();
            return toast != nullptr && !toast->isLeaving() && toast->presence() == 1.0 && toast->banner()->message() == text;
          },
          5000));
      EXPECT_EQ(toast->banner()->isError(), UDFSavedSignatureNotice::warns(notice.outcome));
      EXPECT_TRUE(f.window()->rect().contains(toast->geometry())) << "the notice reaches past the window";
      saveScreenshot(f.window(), QStringLiteral("toast-signature-") + QLatin1String(notice.name), language);
    }
  }
}

// Pictures of the window with the toolbar at its smallest size, in both languages: the main
// row, the table tools with the caret in a table, and the table popover open.
TEST(UDFStudioShell, ScreenshotsOfTheToolbar) {
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    ToolbarShellFixture f;
    f.model().setLanguage(language);
    ASSERT_TRUE(f.openBlankPage());
    UDFEditorWebView &view = *f.window()->editorView();
    typeAtStart(view, QStringLiteral("Karar verildi"));
    f.model().executeEditorCommand(UDFEditorCommand::insertTable(3, 4, true));
    selectInPage(view, QStringLiteral("#udf-body-zone td p"), 0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.toolbar->tableTools()->isVisible(); }, 5000));
    saveScreenshot(f.window(), QStringLiteral("studio-toolbar"), language);
    f.toolbar->mainRow()->reveal(f.toolbar->button(ToolbarControl::find));
    saveScreenshot(f.window(), QStringLiteral("studio-toolbar-scrolled"), language);
    f.toolbar->state().setShowTablePopover(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.toolbar->tablePopover()->isVisible(); }, 5000));
    EXPECT_TRUE(waitForStillPicture(f.toolbar->tablePopover()));
    const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
    const QString scale = f.window()->devicePixelRatioF() > 1.5 ? QStringLiteral("-2x") : QString();
    EXPECT_TRUE(f.toolbar->tablePopover()->grab().save(folder + QStringLiteral("/studio-toolbar-table-popover-") +
                                                       language.rawValue() + scale + QStringLiteral(".png")));
    f.toolbar->state().setShowTablePopover(false);
    f.model().setLanguage(VelkLanguage::en);
  }
}

namespace {

// The pixels of a length the page's style sheet gives in points.
double pixelsOf(double points) { return points * 96.0 / 72.0; }

double pageSheetPixels(UDFEditorWebView &view, const QString &property) {
  return runScript(view, QStringLiteral("parseFloat(getComputedStyle(document.getElementById('page-sheet')).%1)").arg(property))
      .toDouble();
}

}

// What the inspector sets is what the real page shows once it has reloaded.
TEST(UDFStudioShell, ThePaperAndMarginsChosenInTheInspectorReachTheRealPage) {
  VELK_NEEDS_SAMPLES();
  ShellFixture f;
  f.launch();
  UDFEditorWebView &view = *f.window()->editorView();
  QSignalSpy loaded(&view, &UDFEditorWebView::pageLoaded);
  finish(f.model().openSingleFile(f.copySample(QStringLiteral("cover-letter.udf"))));
  ASSERT_TRUE(loaded.wait(20000));
  UDFDocumentTab *tab = f.model().activeTab();
  f.model().viewState().setSelectedInspectorTab(UDFInspectorTab::pageSetup);
  UDFInspectorSidebarView *inspector = f.window()->studioView()->inspector();
  ASSERT_NE(inspector, nullptr);
  auto *setup = qobject_cast<UDFInspectorPageSetupSection *>(inspector->section());
  ASSERT_NE(setup, nullptr);

  setup->paperPicker()->showPopup();
  QAbstractItemView *list = setup->paperPicker()->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return tab->document().pageFormat.mediaSizeName == QStringLiteral("2"); }, 10000));
  ASSERT_TRUE(loaded.wait(20000));
  VelkSegmentedPicker *orientation = setup->orientationPicker();
  QTest::mouseClick(orientation, Qt::LeftButton, {}, orientation->segmentRect(1).center().toPoint());
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return tab->document().pageFormat.paperOrientation == UDFPaperOrientation::landscape; }, 10000));
  ASSERT_TRUE(loaded.wait(20000));
  QTest::mouseClick(setup->presetButton(0), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tab->document().pageFormat.leftMargin == 70.87; }, 10000));
  // The page of the last change, not one of the reloads before it.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const UDFEditorBridge *bridge = f.model().activeEditorBridge();
        return bridge != nullptr && bridge->readyPage() && bridge->readyPage()->loadRevision == tab->loadRevision();
      },
      20000));

  // A5 lying on its side: the long side across.
  EXPECT_NEAR(pageSheetPixels(view, QStringLiteral("width")), pixelsOf(595.28), 1.0);
  EXPECT_NEAR(pageSheetPixels(view, QStringLiteral("paddingLeft")), pixelsOf(70.87), 1.0);
  EXPECT_NEAR(pageSheetPixels(view, QStringLiteral("paddingRight")), pixelsOf(56.69), 1.0);
  EXPECT_TRUE(tab->isDirty());
}

// Where the sheet lies across the page as the user sees it, in the page's pixels: the first and
// last column of a line through the sheet where a click would land on the sheet.
struct SheetInPage {
  double viewportWidth = 0; // without the scroll bar
  double scrollWidth = 0;
  double left = 0;
  double right = 0;
};

SheetInPage sheetInPage(UDFEditorWebView &view) {
  const QVariantList values = runScript(view, QStringLiteral("(function(){var sheet=document.getElementById('page-sheet');"
                                                             "var d=document.documentElement;var first=-1,last=-1;"
                                                             "for(var x=0;x<d.clientWidth;x++){"
                                                             "if(sheet.contains(document.elementFromPoint(x,120))){"
                                                             "if(first<0)first=x;last=x+1;}}"
                                                             "return [d.clientWidth, d.scrollWidth, first, last];})()"))
                                  .toList();
  if (values.size() != 4) {
    return {};
  }
  return {values.at(0).toDouble(), values.at(1).toDouble(), values.at(2).toDouble(), values.at(3).toDouble()};
}

// Whether the sheet has come to rest: the page as wide as its view, and no zoom or fit midway.
// The scripts that zoom the page run before this one's, so a transition they start is seen.
bool waitForSheetAtRest(UDFEditorWebView &view) {
  return QTest::qWaitFor(
      [&] {
        return runScript(view,
                         QStringLiteral("window.innerWidth === %1 && document.getAnimations().length === 0").arg(view.width()))
            .toBool();
      },
      10000);
}

// At the smallest window the inspector leaves the page less room than an A4 sheet is wide: the
// sheet is drawn to fit, so that no line has to be scrolled to sideways. A page with room for
// the sheet keeps it at its true size, and the zoom still scales it.
TEST(UDFStudioShell, TheA4SheetFitsThePageOfTheSmallestWindow) {
  VELK_NEEDS_SAMPLES();
  struct Case {
    int windowWidth;
    bool inspector;
    int zoom;
    double sheetWidth; // 0: as wide as the page's room between the workspace's paddings
  };
  const double a4 = pixelsOf(595.28);
  const std::vector<Case> cases = {
      {1020, true, 100, 0}, {1020, false, 100, a4}, {1360, true, 100, a4}, {1360, true, 50, a4 / 2}, {1020, true, 80, -0.8},
  };
  ShellFixture f;
  f.launch();
  UDFEditorWebView &view = *f.window()->editorView();
  ASSERT_TRUE(f.openSampleOnPage(QStringLiteral("court-minutes.udf")));
  ASSERT_NEAR(f.model().activeTab()->document().pageFormat.pageWidthPt(), 595.28, 0.01); // A4 standing
  for (const Case &c : cases) {
    f.model().viewState().setShowInspector(c.inspector);
    f.model().viewState().setZoom(c.zoom);
    f.window()->resize(c.windowWidth, 680);
    // A doubled scale leaves a smaller screen (960 wide): the window then is narrower.
    ASSERT_TRUE(waitForSheetAtRest(view)) << c.windowWidth << (c.inspector ? " with" : " without") << " the inspector";
    const SheetInPage sheet = sheetInPage(view);
    // The status bar says the zoom the sheet is drawn at.
    const QString shownZoom = f.window()->studioView()->statusBar()->zoomResetButton()->text();
    EXPECT_NEAR(shownZoom.chopped(1).toDouble(), 100 * (sheet.right - sheet.left) / a4, 1.0)
        << shownZoom.toStdString() << " at " << c.windowWidth << (c.inspector ? " with" : " without") << " the inspector, "
        << c.zoom << "% chosen";
    const double room = sheet.viewportWidth - 56;
    if (c.sheetWidth > room) {
      continue; // no room for the true size on this screen
    }
    const double expected = c.sheetWidth > 0 ? c.sheetWidth : room * (c.sheetWidth < 0 ? -c.sheetWidth : 1.0);
    SCOPED_TRACE(testing::Message() << f.window()->width() << (c.inspector ? " with" : " without") << " the inspector at "
                                    << c.zoom << "%");
    EXPECT_LE(sheet.scrollWidth, sheet.viewportWidth) << "the page scrolls sideways";
    EXPECT_GE(sheet.left, 0);
    EXPECT_LE(sheet.right, sheet.viewportWidth);
    EXPECT_NEAR(sheet.right - sheet.left, expected, 2.0);
  }
  f.window()->resize(1020, 680);
  f.model().viewState().setShowInspector(true);
  f.model().viewState().setZoom(100);
  ASSERT_TRUE(waitForStillPicture(f.window()));
  ASSERT_TRUE(waitForSheetAtRest(view));
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    f.model().setLanguage(language);
    saveScreenshot(f.window(), QStringLiteral("studio-window-a4-fits"), language);
  }
  // Zoomed past the page's width and scrolled to the start, the sheet's left edge is in sight.
  f.model().viewState().setZoom(150);
  ASSERT_TRUE(waitForSheetAtRest(view));
  runScript(view, QStringLiteral("document.scrollingElement.scrollLeft = 0"));
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    f.model().setLanguage(language);
    ASSERT_TRUE(waitForStillPicture(f.window()));
    ASSERT_TRUE(waitForSheetAtRest(view));
    const SheetInPage sheet = sheetInPage(view);
    EXPECT_GT(sheet.scrollWidth, sheet.viewportWidth);
    EXPECT_GE(sheet.left, 0);
    saveScreenshot(f.window(), QStringLiteral("studio-window-zoomed"), language);
  }
  // At 200 %, scrolled as far right as the page goes, the sheet's right edge stands the
  // workspace's padding inside the page's: in the smallest window and in the one it opens at.
  f.model().viewState().setZoom(200);
  for (const QSize size : {QSize(1020, 680), QSize(1360, 860)}) {
    f.window()->resize(size);
    ASSERT_TRUE(waitForSheetAtRest(view)) << size.width() << " wide";
    runScript(view, QStringLiteral("document.scrollingElement.scrollLeft = 1e9"));
    for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
      f.model().setLanguage(language);
      ASSERT_TRUE(waitForStillPicture(f.window()));
      ASSERT_TRUE(waitForSheetAtRest(view));
      const SheetInPage sheet = sheetInPage(view);
      EXPECT_NEAR(sheet.right, sheet.viewportWidth - 28, 1.0) << size.width() << " wide";
      saveScreenshot(f.window(), QStringLiteral("studio-window-zoomed-200-right-%1").arg(size.width()), language);
    }
  }
  f.model().viewState().setZoom(100);
  f.model().setLanguage(VelkLanguage::en);
}

// Pictures of the window with each section of the inspector, for a signed document.
TEST(UDFStudioShell, ScreenshotsOfTheInspector) {
  VELK_NEEDS_SAMPLES();
  TestPKI pki;
  pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök Sertifikası/O=Deneme"));
  pki.makeCertificate(QStringLiteral("signer"), QStringLiteral("root"), QStringLiteral("/CN=AYŞE YILMAZ/O=Yılmaz Hukuk Bürosu"));
  pki.writeFile(QStringLiteral("signer.p12"), pki.makePKCS12(QStringLiteral("signer"), QStringLiteral("gizli")));
  for (const VelkLanguage language : {VelkLanguage(VelkLanguage::en), VelkLanguage(VelkLanguage::tr)}) {
    ShellFixture f;
    f.model().setLanguage(language);
    f.launch();
    f.window()->resize(1020, 680);
    finish(f.model().openSingleFile(f.copySample(QStringLiteral("court-minutes.udf"))));
    f.prompts.saveAnswers = {f.folder.path() + QStringLiteral("/imzali.udf")};
    ASSERT_EQ(finish(f.model().documentOperations().signDocumentWithPKCS12(
                  shownDocument(f.model()), pki.path(QStringLiteral("signer.p12")), QStringLiteral("gizli"))),
              UDFSigningOutcome::signedDocument());
    f.model().activity().clearLastCompletedSummary();
    ASSERT_TRUE(waitForPageOf(f.model(), f.model().activeTab()));
    ASSERT_TRUE(waitForNoToast(f.window())) << "the signing toast stayed";
    saveScreenshot(f.window(), QStringLiteral("studio-inspector-signature"), language);
    f.model().viewState().setSelectedInspectorTab(UDFInspectorTab::pageSetup);
    saveScreenshot(f.window(), QStringLiteral("studio-inspector-page"), language);
    auto *scroll = f.window()->studioView()->inspector()->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    saveScreenshot(f.window(), QStringLiteral("studio-inspector-page-zones"), language);
    f.model().viewState().setSelectedInspectorTab(UDFInspectorTab::xmlAndStats);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const auto *xml = qobject_cast<UDFInspectorXMLSection *>(f.window()->studioView()->inspector()->section());
          return xml != nullptr && xml->isCurrent();
        },
        10000))
        << "the content.xml was not shown";
    saveScreenshot(f.window(), QStringLiteral("studio-inspector-xml"), language);
    f.model().setLanguage(VelkLanguage::en);
  }
}

// The real page in Chromium: a key typed into a signed document's page turns the inspector's
// verdict into what the banner says, in the interface language, at the window's smallest size.
TEST(UDFStudioShell, TypingIntoASignedDocumentsPageChangesTheInspectorsVerdict) {
  VELK_NEEDS_SAMPLES();
  TestPKI pki;
  pki.makeRoot(QStringLiteral("root"), QStringLiteral("/CN=Deneme Kök Sertifikası/O=Deneme"));
  pki.makeCertificate(QStringLiteral("signer"), QStringLiteral("root"), QStringLiteral("/CN=AYŞE YILMAZ/O=Yılmaz Hukuk Bürosu"));
  pki.writeFile(QStringLiteral("signer.p12"), pki.makePKCS12(QStringLiteral("signer"), QStringLiteral("gizli")));
  struct Case {
    VelkLanguage language;
    QString title;
    QString banner;
  };
  const std::vector<Case> cases = {
      {VelkLanguage::en, QStringLiteral("Edited since it was signed"),
       QStringLiteral("Edited since it was signed — the signature covers the saved version; saving will leave it behind")},
      {VelkLanguage::tr, QStringLiteral("İmzadan sonra düzenlendi"),
       QStringLiteral("İmzadan sonra düzenlendi — imza kayıtlı sürümü kapsıyor; kaydederseniz imza geride kalır")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.language.rawValue().toStdString());
    ShellFixture f;
    f.model().setLanguage(c.language);
    f.launch();
    f.window()->resize(1020, 680);
    finish(f.model().openSingleFile(f.copySample(QStringLiteral("court-minutes.udf"))));
    f.prompts.saveAnswers = {f.folder.path() + QStringLiteral("/imzali.udf")};
    ASSERT_EQ(finish(f.model().documentOperations().signDocumentWithPKCS12(
                  shownDocument(f.model()), pki.path(QStringLiteral("signer.p12")), QStringLiteral("gizli"))),
              UDFSigningOutcome::signedDocument());
    f.model().activity().clearLastCompletedSummary();
    UDFDocumentTab *tab = f.model().activeTab();
    ASSERT_TRUE(waitForPageOf(f.model(), tab));
    f.model().viewState().setSelectedInspectorTab(UDFInspectorTab::signature);
    QCoreApplication::processEvents();
    auto *section = qobject_cast<UDFInspectorSignatureSection *>(f.window()->studioView()->inspector()->section());
    ASSERT_NE(section, nullptr);
    const QString verdict = section->statusTitle();
    EXPECT_NE(verdict, c.title);

    typeAtStart(*f.window()->editorView(), QStringLiteral("ZZA "));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab->isDirty(); }, 5000));
    EXPECT_EQ(section->statusTitle(), c.title);
    EXPECT_EQ(f.window()->studioView()->signedDocumentBanner()->message()->text(), c.banner);
    ASSERT_TRUE(waitForNoToast(f.window())) << "the signing toast stayed";
    saveScreenshot(f.window(), QStringLiteral("studio-inspector-edited-signed"), c.language);
    f.model().setLanguage(VelkLanguage::en);
  }
}
