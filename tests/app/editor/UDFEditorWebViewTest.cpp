// SPDX-License-Identifier: LicenseRef-Proprietary
// The web view and its controller: loads, navigation, snapshots, zoom and the context menu.
#include "EditorPageSupport.h"

#include "app/editor/UDFEditorPageScheme.h"
#include "app/editor/UDFEditorWebPage.h"
#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "tests/core/render/RenderFixturesSupport.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace EditorPageSupport;

TEST(EditorWebView_navigation, onlyThePendingPageAndBlank) {
  const QUrl pending = UDFEditorPageScheme::pageUrl(QUuid::createUuid(), 3);
  EXPECT_TRUE(UDFEditorWebPage::allowsNavigation(pending, pending));
  EXPECT_TRUE(UDFEditorWebPage::allowsNavigation(QUrl(QStringLiteral("about:blank")), pending));
  for (const char *url : {"https://example.com/", "file:///etc/passwd", "velkudf-editor:other/1", "javascript:1", ""}) {
    EXPECT_FALSE(UDFEditorWebPage::allowsNavigation(QUrl(QString::fromLatin1(url)), pending)) << url;
  }
  EXPECT_EQ(pending.toString(), QStringLiteral("velkudf-editor:") + pending.path());

  ASSERT_TRUE(loadBodyMarkup(QStringLiteral("<p class=\"udf-p\"><a id=\"l\" href=\"https://example.com/\">bağ</a></p>")));
  const QUrl loaded = view().url();
  run(QStringLiteral("document.getElementById('l').click(); window.open('https://example.com/')"));
  wait(300);
  EXPECT_EQ(view().url(), loaded);
  EXPECT_TRUE(run(QStringLiteral("!!window.VelkUDF")).toBool());
}

TEST(EditorWebView_snapshot, oneShotAnswers) {
  ASSERT_TRUE(load(UDFDocument{}));
  UDFEditorWebViewController &controller = *view().controller();

  // A new load answers a pending snapshot with nothing, once.
  QFuture<std::optional<QString>> pending = controller.captureSnapshotJSON();
  QSignalSpy loaded(&view(), &UDFEditorWebView::pageLoaded);
  view().showTab(QUuid::createUuid(), 0, std::make_shared<const UDFDocument>(), 100, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return pending.isFinished(); }, 10000));
  EXPECT_EQ(pending.resultCount(), 1);
  ASSERT_TRUE(loaded.wait(20000));

  // A page without the script object gives nothing.
  QSignalSpy blank(view().page(), &QWebEnginePage::loadFinished);
  view().page()->load(QUrl(QStringLiteral("about:blank")));
  ASSERT_TRUE(blank.wait(10000));
  EXPECT_EQ(view().url(), QUrl(QStringLiteral("about:blank")));
  EXPECT_EQ(snapshot(), std::nullopt);

  // Without a web view there is no script to run.
  UDFEditorWebViewController detached;
  QFuture<std::optional<QString>> none = detached.captureSnapshotJSON();
  EXPECT_TRUE(none.isFinished());
  EXPECT_EQ(none.result(), std::nullopt);
}

TEST(EditorWebView_showTab, reloadOnlyForAnotherTabOrRevision) {
  const QUuid tab = QUuid::createUuid();
  QSignalSpy loaded(&view(), &UDFEditorWebView::pageLoaded);
  view().showTab(tab, 1, std::make_shared<const UDFDocument>(), 100, false);
  ASSERT_TRUE(loaded.wait(20000));
  const QString transform = QStringLiteral("document.getElementById('zoom-stage').style.transform");
  run(QStringLiteral("window.marker = 1"));

  view().showTab(tab, 1, std::make_shared<const UDFDocument>(), 150, true);
  EXPECT_EQ(run(transform).toString(), QStringLiteral("scale(1.5)"));
  EXPECT_TRUE(run(QStringLiteral("document.body.classList.contains('dark-paper')")).toBool());
  EXPECT_EQ(view().controller()->appliedZoom, 150);
  run(QStringLiteral("document.getElementById('zoom-stage').style.transform = 'none'"));
  view().showTab(tab, 1, std::make_shared<const UDFDocument>(), 150, true); // unchanged: no script
  EXPECT_EQ(run(transform).toString(), QStringLiteral("none"));
  EXPECT_EQ(run(QStringLiteral("window.marker")).toInt(), 1);

  // A new revision reloads and carries the zoom in the page itself.
  loaded.clear();
  view().showTab(tab, 2, std::make_shared<const UDFDocument>(), 75, false);
  ASSERT_TRUE(loaded.wait(20000));
  EXPECT_FALSE(run(QStringLiteral("'marker' in window")).toBool());
  EXPECT_EQ(run(QStringLiteral("getComputedStyle(document.getElementById('zoom-stage')).transform")).toString(),
            QStringLiteral("matrix(0.75, 0, 0, 0.75, 0, 0)"));
  EXPECT_EQ(view().url(), UDFEditorPageScheme::pageUrl(tab, 2));
}

// The page's elements that scroll up and down, the document's own scrolling first.
QString verticalScrollers() {
  return run(QStringLiteral(
                 "(function () {"
                 "  var all = [document.scrollingElement].concat(Array.from(document.querySelectorAll('body, body *')));"
                 "  return all.filter(function (e) {"
                 "    var own = e === document.scrollingElement || /auto|scroll/.test(getComputedStyle(e).overflowY);"
                 "    return own && e.scrollHeight > e.clientHeight;"
                 "  }).map(function (e) { return e.id || e.tagName.toLowerCase(); }).join(' ');"
                 "})()"))
      .toString();
}

// Zoomed in, a long document scrolls in one place, the document's own: one vertical scroll bar,
// which reaches the bottom of the enlarged sheet. So it is when the page is built at its zoom
// and when the zoom changes on the shown page.
TEST(EditorWebView_zoom, aZoomedPageScrollsInOnePlace) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument minutes = sample(QStringLiteral("court-minutes.udf"));
  const QString sheetBottomAfterScrollingDown = QStringLiteral(
      "(function () { document.scrollingElement.scrollTop = 1e9;"
      "  return document.getElementById('page-sheet').getBoundingClientRect().bottom - innerHeight; })()");
  for (const int zoomPercent : {120, 200}) {
    SCOPED_TRACE(zoomPercent);
    ASSERT_TRUE(load(minutes, zoomPercent));
    wait(300);
    EXPECT_EQ(verticalScrollers().toStdString(), "html");
    EXPECT_LE(run(sheetBottomAfterScrollingDown).toDouble(), 0.0) << "the sheet's end cannot be scrolled to";
  }
  ASSERT_TRUE(load(minutes, 100));
  run(QStringLiteral("VelkUDF.setZoom(120)"));
  wait(400);
  EXPECT_EQ(verticalScrollers().toStdString(), "html");
  EXPECT_LE(run(sheetBottomAfterScrollingDown).toDouble(), 0.0) << "the sheet's end cannot be scrolled to";
}

// How far the document scrolls, and where the drawn sheet stands in the window scrolled to its
// start and to its end, in the window's pixels (boxes on a sheet fitted to a narrow page come
// divided by the fit).
struct ScrolledSheet {
  double viewWidth = 0;
  double viewHeight = 0;
  double scrollWidth = 0;
  double scrollHeight = 0;
  double width = 0;
  double height = 0;
  double leftAtStart = 0;
  double topAtStart = 0;
  double rightAtEnd = 0;
  double bottomAtEnd = 0;
};

ScrolledSheet scrolledSheet() {
  const QString measure = QStringLiteral(R"((function () {
  var page = document.scrollingElement, view = document.documentElement;
  var fit = parseFloat(getComputedStyle(document.getElementById('zoom-stage')).zoom) || 1;
  var box = function () { return document.getElementById('page-sheet').getBoundingClientRect(); };
  page.scrollTo(0, 0);
  var start = box();
  page.scrollTo(1e9, 1e9);
  var end = box();
  page.scrollTo(0, 0);
  return [view.clientWidth, view.clientHeight, page.scrollWidth, page.scrollHeight, start.width * fit,
          start.height * fit, start.left * fit, start.top * fit, end.right * fit, end.bottom * fit];
})())");
  const QVariantList values = run(measure).toList();
  EXPECT_EQ(values.size(), 10);
  if (values.size() != 10) {
    return {};
  }
  const auto at = [&](int i) { return values[i].toDouble(); };
  return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9)};
}

// Real Chromium: zoomed in past the window's width, every part of the sheet can be scrolled
// to, its left edge as well as its right, whether the page is built at the zoom or zoomed once
// shown; back at a zoom that fits, the sheet stands in the middle again.
TEST(EditorWebView_zoom, theWholeZoomedSheetCanBeScrolledTo) {
  VELK_NEEDS_SAMPLES();
  const UDFDocument minutes = sample(QStringLiteral("court-minutes.udf"));
  const auto expectWholeSheetReachable = [](const char *how) {
    SCOPED_TRACE(how);
    const ScrolledSheet edges = scrolledSheet();
    EXPECT_GE(edges.leftAtStart, 0.0) << "the sheet's left part cannot be scrolled to";
    EXPECT_LE(edges.rightAtEnd, edges.viewWidth) << "the sheet's right part cannot be scrolled to";
  };
  for (const int zoomPercent : {150, 200}) {
    SCOPED_TRACE(zoomPercent);
    ASSERT_TRUE(load(minutes, zoomPercent));
    wait(300);
    ASSERT_GT(run(QStringLiteral("document.getElementById('page-sheet').getBoundingClientRect().width")).toDouble(),
              view().width())
        << "the zoomed sheet is not wider than the window";
    expectWholeSheetReachable("built at the zoom");

    ASSERT_TRUE(load(minutes, 100));
    run(QStringLiteral("VelkUDF.setZoom(%1)").arg(zoomPercent));
    wait(400); // the zoom's transition
    expectWholeSheetReachable("zoomed once shown");

    run(QStringLiteral("VelkUDF.setZoom(100)"));
    wait(400);
    const ScrolledSheet fitting = scrolledSheet();
    EXPECT_NEAR(fitting.leftAtStart, fitting.viewWidth - fitting.rightAtEnd, 1.0) << "the sheet is not centred";
    EXPECT_FALSE(run(QStringLiteral("document.scrollingElement.scrollWidth > document.documentElement.clientWidth")).toBool())
        << "a sheet that fits still scrolls sideways";
  }

  // A sheet wider than the window at 100 % is laid out to fit between the paddings: nothing to
  // scroll sideways there, and zoomed in, all of it is reachable again.
  UDFDocument wide = minutes;
  wide.pageFormat.paperOrientation = UDFPaperOrientation::landscape;
  ASSERT_TRUE(load(wide, 100));
  wait(300);
  EXPECT_FALSE(run(QStringLiteral("document.scrollingElement.scrollWidth > document.documentElement.clientWidth")).toBool())
      << "a sheet fitted to the window scrolls sideways";
  run(QStringLiteral("VelkUDF.setZoom(200)"));
  wait(400);
  expectWholeSheetReachable("fitted, then zoomed");
}

// Real Chromium: the document scrolls over the sheet as it is drawn, at any zoom and fit, and
// the workspace's padding around it, and not a pixel further: zoomed past the window, scrolled
// to its end, the sheet's right and bottom edges stand the padding inside the window's; a sheet
// narrower than the window stands in its middle with nothing to scroll sideways. So it stays
// after the window is narrowed into a fit and widened again, and typing at the end of a line
// the window does not show scrolls the caret into view.
TEST(EditorWebView_zoom, theDocumentScrollsOverTheDrawnSheetAndItsPaddingOnly) {
  constexpr double side = 28, top = 28, bottom = 64; // the workspace's padding
  const char16_t *longLine = u"Davacı vekili dilekçesinde özetle alacağın faiziyle ödenmesini istemiştir.";
  UDFDocument document;
  document.blocks.push_back(UDFBlock::paragraph(RenderFixtures::textParagraph(longLine)));
  for (int line = 0; line < 150; ++line) {
    document.blocks.push_back(UDFBlock::paragraph(RenderFixtures::textParagraph(u"satır")));
  }
  ViewWidth width(1000);
  ASSERT_TRUE(load(document));
  const struct {
    int viewWidth;
    int zoom;
  } steps[] = {{1000, 200}, {1000, 50}, {700, 200}, {700, 100}, {700, 50}, {1000, 200}, {1000, 50}, {1000, 150}};
  for (const auto &step : steps) {
    SCOPED_TRACE(testing::Message() << step.viewWidth << " px wide at " << step.zoom << " %");
    width.set(step.viewWidth);
    zoomTo(step.zoom);
    const ScrolledSheet sheet = scrolledSheet();
    if (sheet.width + 2 * side > sheet.viewWidth) {
      EXPECT_NEAR(sheet.scrollWidth, sheet.width + 2 * side, 1.0);
      EXPECT_NEAR(sheet.leftAtStart, side, 1.0);
      EXPECT_NEAR(sheet.rightAtEnd, sheet.viewWidth - side, 1.0) << "scrolled fully right";
    } else {
      EXPECT_EQ(sheet.scrollWidth, sheet.viewWidth) << "a sheet narrower than the window scrolls sideways";
      EXPECT_NEAR(sheet.leftAtStart, sheet.viewWidth - sheet.rightAtEnd, 1.0) << "the sheet is not centred";
    }
    ASSERT_GT(sheet.height + top + bottom, sheet.viewHeight) << "the fixture is too short to scroll";
    EXPECT_NEAR(sheet.scrollHeight, sheet.height + top + bottom, 1.0);
    EXPECT_NEAR(sheet.topAtStart, top, 1.0);
    EXPECT_NEAR(sheet.bottomAtEnd, sheet.viewHeight - bottom, 1.0) << "scrolled fully down";
  }

  // Typing scrolls the caret into view: at the end of the first line, which lies right of the
  // window scrolled to its start at 200 %, and on a new line below the last one, which
  // lengthens the sheet and with it the room the document scrolls over.
  width.set(1000);
  zoomTo(200);
  // Whether the caret lies within the window sideways and up and down.
  const auto caretInView = [] {
    return run(QStringLiteral(R"((function () {
  var box = getSelection().getRangeAt(0).getBoundingClientRect(), view = document.documentElement;
  return [box.left >= 0 && box.right <= view.clientWidth, box.top >= 0 && box.bottom <= view.clientHeight];
})())"))
        .toList();
  };
  select(QStringLiteral("#udf-body-zone p"), int(QStringView(longLine).size()));
  run(QStringLiteral("document.scrollingElement.scrollTo(0, 0)"));
  ASSERT_EQ(caretInView(), QVariantList({false, true})) << "the line's end is in view before typing";
  pressKeys({{Qt::Key_A, Qt::NoModifier}, {Qt::Key_B, Qt::NoModifier}});
  EXPECT_EQ(caretInView(), QVariantList({true, true})) << "at the end of the first line";
  pressKeys({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_C, Qt::NoModifier}});
  EXPECT_EQ(caretInView(), QVariantList({true, true})) << "below the last line";
  const ScrolledSheet lengthened = scrolledSheet();
  EXPECT_NEAR(lengthened.scrollHeight, lengthened.height + top + bottom, 1.0) << "lengthened";
  const QString text = bodyText(snapshot().value_or(QString()));
  EXPECT_TRUE(text.startsWith(QString::fromUtf16(longLine) + QStringLiteral("ab\n"))) << text.left(100).toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("satır\nc"))) << text.right(100).toStdString();
}
}

namespace {

// The pixel of `shot` within the element `id` of the page that is lighter (or, with `darkest`,
// darker) than every other.
QColor extremeIn(const QImage &shot, const QString &id, bool darkest) {
  const QVariantList box = run(QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                                              "return [r.left, r.top, r.right, r.bottom];})()")
                                   .arg(id))
                               .toList();
  EXPECT_EQ(box.size(), 4) << id.toStdString();
  if (box.size() != 4) {
    return {};
  }
  const QRect area = QRect(QPoint(box[0].toInt(), box[1].toInt()), QPoint(box[2].toInt(), box[3].toInt())) & shot.rect();
  QColor extreme(darkest ? Qt::white : Qt::black);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      if (darkest ? pixel.lightness() < extreme.lightness() : pixel.lightness() > extreme.lightness()) {
        extreme = pixel;
      }
    }
  }
  return extreme;
}

QColor brightestIn(const QImage &shot, const QString &id) { return extremeIn(shot, id, false); }
QColor darkestIn(const QImage &shot, const QString &id) { return extremeIn(shot, id, true); }

// The view's picture once the page has painted what the test changed: on a loaded machine the
// compositor can take longer than any fixed pause, so grab again until the element `id` shows
// light text on a dark ground or the time is up (the test's own checks then say what is wrong).
QImage shotOnceLightOnDark(const QString &id) {
  QImage shot;
  static_cast<void>(QTest::qWaitFor(
      [&] {
        shot = view().grab().toImage();
        return brightestIn(shot, id).lightness() > 190 && darkestIn(shot, id).lightness() < 90;
      },
      15000));
  return shot;
}
}

// Real Chromium: on the night sheet the default text and text written explicitly black are
// light, a coloured run keeps its hue, and the sheet stays dark around them.
TEST(EditorWebView_nightPaper, everyTextIsReadableOnTheDarkSheet) {
  ASSERT_TRUE(load(UDFDocument{}, 100, true));
  const QString big = QStringLiteral("font-size: 40pt; font-weight: bold;");
  run(QStringLiteral("document.getElementById('udf-body-zone').innerHTML = '"
                     "<p class=\"udf-p\"><span id=\"black\" style=\"color: #000000; %1\">MMMM</span></p>"
                     "<p class=\"udf-p\"><span id=\"plain\" style=\"%1\">MMMM</span></p>"
                     "<p class=\"udf-p\"><span id=\"red\" style=\"color: #c00000; %1\">MMMM</span></p>"
                     "<p class=\"udf-p\" id=\"empty\" style=\"height: 40pt\"></p>'")
          .arg(big));
  const QImage shot = shotOnceLightOnDark(QStringLiteral("plain"));
  for (const char *id : {"black", "plain"}) {
    EXPECT_GT(brightestIn(shot, QString::fromLatin1(id)).lightness(), 190) << id;
  }
  const QColor red = brightestIn(shot, QStringLiteral("red"));
  EXPECT_GT(red.red(), red.green() + 60) << red.name().toStdString();
  EXPECT_GT(red.lightness(), 110) << red.name().toStdString();
  EXPECT_LT(brightestIn(shot, QStringLiteral("empty")).lightness(), 60) << "the sheet itself";
}

namespace {

// A watermark as a picture in PNG: grey writing across white, or across nothing (see-through).
QString watermarkPNG(bool seeThrough) {
  QImage picture(600, 300, QImage::Format_ARGB32);
  picture.fill(seeThrough ? Qt::transparent : Qt::white);
  QPainter painter(&picture);
  painter.setPen(QColor(190, 190, 190));
  QFont font = painter.font();
  font.setPixelSize(120);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("TASLAK"));
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return QString::fromLatin1(png.toBase64());
}

// A sheet full of list items, large enough to measure, the watermark across its middle.
UDFDocument listUnderWatermark(const QString &watermark) {
  UDFDocument document;
  document.backgroundImage = UDFBackgroundImage{};
  document.backgroundImage->base64Data = watermark;
  for (int item = 0; item < 16; ++item) {
    UDFParagraph paragraph;
    paragraph.numbered = item % 2 == 0;
    paragraph.bulleted = !paragraph.numbered;
    paragraph.listId = 1;
    UDFTextRun run;
    run.text = QStringLiteral("MMMM");
    run.size = 30;
    run.bold = true;
    paragraph.inlines = {UDFInlineNode::text(run)};
    document.blocks.push_back(UDFBlock::paragraph(paragraph));
  }
  return document;
}

}

// Real Chromium: on night paper a watermark stays behind the text as a faint mark on the dark
// sheet; the list items across it are light on dark, whatever the picture's own ground.
TEST(EditorWebView_nightPaper, listTextStaysReadableOverAWatermark) {
  for (const bool seeThrough : {false, true}) {
    SCOPED_TRACE(seeThrough ? "see-through watermark" : "watermark on white");
    ASSERT_TRUE(load(listUnderWatermark(watermarkPNG(seeThrough)), 100, true));
    run(QStringLiteral("document.querySelectorAll('#udf-body-zone p.udf-p').forEach(function (p, i) { p.id = 'item' + i; });"));
    const QImage shot = shotOnceLightOnDark(QStringLiteral("item0"));
    const QString folder = TestPaths::binaryDir() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    shot.save(folder + (seeThrough ? QStringLiteral("/editor-night-watermark-see-through.png")
                                   : QStringLiteral("/editor-night-watermark.png")));
    const double sheetTop = run(QStringLiteral("document.getElementById('page-sheet').getBoundingClientRect().top")).toDouble();
    for (int item = 0; item < 16; ++item) {
      const QString id = QStringLiteral("item%1").arg(item);
      const double top = run(QStringLiteral("document.getElementById('%1').getBoundingClientRect().top").arg(id)).toDouble();
      if (top - sheetTop > view().height() - 60) {
        break;
      }
      SCOPED_TRACE(id.toStdString());
      EXPECT_GT(brightestIn(shot, id).lightness(), 190) << "the text";
      EXPECT_LT(darkestIn(shot, id).lightness(), 90) << "the sheet around the text";
    }
  }
}

// A page that has loaded takes the keyboard, so that its caret shows and keys type into it
// (a new document, a switched tab); not while the user types into a field of the window.
TEST(EditorWebView_focus, aLoadedPageTakesTheKeyboardUnlessAFieldHasIt) {
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *field = new QLineEdit(&window);
  auto *button = new QPushButton(QStringLiteral("Yeni"), &window);
  auto *webView = new UDFEditorWebView(&window);
  layout->addWidget(field);
  layout->addWidget(button);
  layout->addWidget(webView);
  window.resize(900, 700);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const auto showDocument = [&](int revision) {
    QSignalSpy loaded(webView, &UDFEditorWebView::pageLoaded);
    webView->showTab(QUuid::createUuid(), revision, std::make_shared<const UDFDocument>(), 100, false);
    EXPECT_TRUE(loaded.wait(30000));
  };
  button->setFocus();
  showDocument(0);
  EXPECT_TRUE(webView->hasFocus() || webView->focusProxy()->hasFocus());
  field->setFocus();
  showDocument(1);
  EXPECT_TRUE(field->hasFocus());
}
