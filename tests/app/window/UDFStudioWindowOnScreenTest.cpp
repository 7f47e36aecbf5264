// SPDX-License-Identifier: LicenseRef-Proprietary
#include "tests/app/studio/StudioTestSupport.h"

#include "app/editor/UDFEditorWebView.h"
#include "app/shell/UDFStudioWindow.h"
#include "app/shell/UDFToastLayer.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/MainUDFStudioView.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/glass/VelkToastBanner.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Why the window cannot be shown as on a desktop with a graphics driver; empty when it can.
QString missingDisplay() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    return QStringLiteral("no X server (Xvfb) to show the window on");
  }
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface)) {
    return QStringLiteral("no OpenGL on the X server (Mesa's GLX)");
  }
  return {};
}

QImage screenShot(const QRect &area);
double shareOnScreen(const QRect &area, const std::function<bool(int)> &test);
bool brightPaper(int lightness);

// The studio window at its smallest size with a real sample's page loaded.
struct WindowOnScreen {
  QTemporaryDir folder;
  UDFStudioViewModel model{folder.path() + QStringLiteral("/store")};
  UDFStudioWindow window{model};

  QString copySample(const QString &name) {
    const QString target = folder.path() + QLatin1Char('/') + name;
    QFile::copy(TestPaths::sample(name), target);
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
  }

  bool showWithSample() {
    // Without the inspector the sheet of the smallest window has the ground on both sides.
    model.viewState().setShowInspector(false);
    window.setGeometry(40, 40, UDFStudioWindow::kMinimumWidth, UDFStudioWindow::kMinimumHeight);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
      return false;
    }
    QSignalSpy loaded(window.editorView(), &UDFEditorWebView::pageLoaded);
    finish(model.openSingleFile(copySample(QStringLiteral("cover-letter.udf"))));
    if (!loaded.wait(60000)) {
      return false;
    }
    // The page's first frames reach the screen: the white sheet shows.
    return QTest::qWaitFor([&] { return shareOnScreen(pageOnScreen(), brightPaper) > 0.1; }, 20000);
  }

  // The result of `script` run in the page.
  QVariant runInPage(const QString &script) {
    QVariant value;
    bool done = false;
    window.editorView()->page()->runJavaScript(script, [&](const QVariant &result) {
      value = result;
      done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
    return value;
  }

  // The page draws itself again: a word added to its first paragraph, until the paragraph on
  // the screen shows it.
  void makeThePageDrawAgain() {
    const QVariantList box = runInPage(
                                 QStringLiteral("var r = document.querySelector('#udf-body-zone p').getBoundingClientRect();"
                                                "[r.left, r.top, r.width + 80, r.height]"))
                                 .toList();
    ASSERT_EQ(box.size(), 4);
    const QRect paragraph = QRect(qRound(box[0].toDouble()), qRound(box[1].toDouble()), qRound(box[2].toDouble()),
                                  qRound(box[3].toDouble()))
                                .translated(pageOnScreen().topLeft())
                                .intersected(pageOnScreen());
    const QImage before = screenShot(paragraph);
    runInPage(QStringLiteral("document.querySelector('#udf-body-zone p').textContent += ' yeni'; true"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenShot(paragraph) != before; }, 20000)) << "the page did not draw again";
  }

  // The page's area on the screen.
  QRect pageOnScreen() const {
    const QWidget *page = window.editorView();
    return {page->mapToGlobal(QPoint(0, 0)), page->size()};
  }
};

// The screen inside `area`, as the X server shows it.
QImage screenShot(const QRect &area) {
  return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// The share of the pixels of `area` on the screen whose lightness passes `test`.
double shareOnScreen(const QRect &area, const std::function<bool(int)> &test) {
  const QImage shot = screenShot(area);
  if (shot.isNull()) {
    return 0;
  }
  qint64 matching = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      matching += test(shot.pixelColor(x, y).lightness()) ? 1 : 0;
    }
  }
  return double(matching) / double(qint64(shot.width()) * shot.height());
}

bool nearBlack(int lightness) { return lightness < 60; }
// The white sheet seen through the drop overlay's veil, which lets less than half the light through.
bool veiledPaper(int lightness) { return lightness > 60 && lightness < 150; }
bool brightPaper(int lightness) { return lightness > 230; }

// The middle of a widget on the screen, clear of its rounded ends.
QRect middleOnScreen(const QWidget &widget) {
  const QRect whole(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  return whole.adjusted(whole.height(), whole.height() / 4, -whole.height(), -whole.height() / 4);
}

// A strip of the sheet across the page's middle column, below the page's top margin and above
// the drop overlay's card.
QRect sheetStripOnScreen(const QRect &page) { return {page.center().x() - 40, page.top() + 90, 80, 40}; }

// The screen in build/screenshots, to look at.
void saveScreen(const QString &name) {
  const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
  QDir().mkpath(folder);
  screenShot(QGuiApplication::primaryScreen()->geometry()).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}

class UDFStudioWindowOnScreen : public testing::Test {
protected:
  void SetUp() override {
    const QString missing = missingDisplay();
    if (!missing.isEmpty()) {
      GTEST_SKIP() << missing.toStdString();
    }
  }
};

// A toast reports what happened over the page, and stays while the page draws again.
TEST_F(UDFStudioWindowOnScreen, TheToastShowsOverThePageWhileThePageDrawsAgain) {
  VELK_NEEDS_SAMPLES();
  WindowOnScreen f;
  ASSERT_TRUE(f.showWithSample());
  ASSERT_GT(shareOnScreen(f.pageOnScreen(), brightPaper), 0.1) << "the sheet is not on the screen";
  f.model.toast().showToast(QStringLiteral("Kaydedildi: cover-letter.udf"), false);
  auto *toast = f.window.findChild<VelkToastBanner *>();
  ASSERT_NE(toast, nullptr);
  ASSERT_TRUE(f.pageOnScreen().contains(middleOnScreen(*toast))) << "the toast does not lie over the page";
  for (int frame = 0; frame < 3; ++frame) {
    f.makeThePageDrawAgain();
    ASSERT_TRUE(f.model.toast().toastMessage()) << "the toast's time ran out before the check";
    EXPECT_GT(shareOnScreen(middleOnScreen(*toast), nearBlack), 0.5) << "after the page's frame " << frame;
  }
  saveScreen(QStringLiteral("studio-window-on-screen-toast"));
}

// Records the first widget that a mouse press is given to.
class PressWitness : public QObject {
public:
  QPointer<QWidget> pressed;

protected:
  bool eventFilter(QObject *receiver, QEvent *event) override {
    auto *widget = qobject_cast<QWidget *>(receiver);
    if (event->type() == QEvent::MouseButtonPress && widget != nullptr && pressed == nullptr) {
      pressed = widget;
    }
    return false;
  }
};

// The mouse passes through a toast to the page under it. The toast fades in, and when its time
// is up it fades out before it goes.
TEST_F(UDFStudioWindowOnScreen, TheToastLetsClicksThroughToThePageAndFadesInAndOut) {
  VELK_NEEDS_SAMPLES();
  WindowOnScreen f;
  ASSERT_TRUE(f.showWithSample());
  f.model.toast().showToast(QStringLiteral("Kaydedildi: cover-letter.udf"), false);
  QPointer<UDFToastLayer> toast = f.window.findChild<UDFToastLayer *>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->presence(), 0.0) << "the toast came in at once";
  ASSERT_TRUE(QTest::qWaitFor([&] { return toast->presence() == 1.0; }, 5000));
  const QRect shown = middleOnScreen(*toast->banner());
  ASSERT_TRUE(f.pageOnScreen().contains(shown)) << "the toast does not lie over the page";
  EXPECT_GT(shareOnScreen(shown, nearBlack), 0.5) << "the toast is not on the screen";

  PressWitness witness;
  QCoreApplication::instance()->installEventFilter(&witness);
  QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, f.window.mapFromGlobal(shown.center()));
  QCoreApplication::instance()->removeEventFilter(&witness);
  const QWidget *page = f.window.editorView();
  ASSERT_NE(witness.pressed, nullptr);
  EXPECT_TRUE(witness.pressed == page || page->isAncestorOf(witness.pressed))
      << "the click went to a " << witness.pressed->metaObject()->className();

  bool fadingWhenTimeWasUp = false;
  QObject::connect(&f.model.toast(), &UDFStudioToast::toastChanged, &f.window,
                   [&] { fadingWhenTimeWasUp = toast != nullptr && toast->isLeaving(); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.model.toast().toastMessage(); }, 10000));
  EXPECT_TRUE(fadingWhenTimeWasUp) << "the toast went at once";
  EXPECT_TRUE(QTest::qWaitFor([&] { return toast == nullptr; }, 5000)) << "the toast stayed";
}

// Files dragged over the window veil the page and show where to drop them.
TEST_F(UDFStudioWindowOnScreen, TheDropOverlayVeilsThePage) {
  VELK_NEEDS_SAMPLES();
  WindowOnScreen f;
  ASSERT_TRUE(f.showWithSample());
  const QRect strip = sheetStripOnScreen(f.pageOnScreen());
  ASSERT_GT(shareOnScreen(strip, brightPaper), 0.9) << "the sheet is not on the screen";
  f.window.studioView()->setDropTargeted(true);
  f.makeThePageDrawAgain();
  EXPECT_GT(shareOnScreen(strip, veiledPaper), 0.9);
  saveScreen(QStringLiteral("studio-window-on-screen-drop"));
  f.window.studioView()->setDropTargeted(false);
  f.makeThePageDrawAgain();
  EXPECT_GT(shareOnScreen(strip, brightPaper), 0.9) << "the veil stayed after the drag left";
}

// Around the sheet the page shows the window's own ground, continuous with the ground that the
// window paints beside the page: the same gradient and light, as if the page were see-through.
TEST_F(UDFStudioWindowOnScreen, ThePageShowsTheWindowsGroundAroundTheSheet) {
  VELK_NEEDS_SAMPLES();
  WindowOnScreen f;
  ASSERT_TRUE(f.showWithSample());
  const MainUDFStudioView &view = *f.window.studioView();
  QImage ground(view.size(), QImage::Format_RGB32);
  QPainter painter(&ground);
  VelkGroundBackground::paint(painter, QRectF(ground.rect()), view.palette());
  painter.end();

  const QRect page = f.pageOnScreen();
  const QPoint viewOnScreen = view.mapToGlobal(QPoint(0, 0));
  const QImage shot = screenShot(page);
  ASSERT_FALSE(shot.isNull());
  // The page's left margin, and its right one short of the scroll bar; clear of the sheet's shadow.
  for (const int x : {8, 24, page.width() - 40}) {
    for (int y = 4; y < page.height() - 4; y += 16) {
      const QColor shown = shot.pixelColor(x, y);
      const QColor painted = ground.pixelColor(page.topLeft() + QPoint(x, y) - viewOnScreen);
      const int difference = std::max({std::abs(shown.red() - painted.red()), std::abs(shown.green() - painted.green()),
                                       std::abs(shown.blue() - painted.blue())});
      EXPECT_LE(difference, 4) << "at " << x << "," << y << " of the page: " << shown.name().toStdString() << " instead of "
                               << painted.name().toStdString();
    }
  }
}
