// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/brand/VelkBrandMark.h"
#include "kit/emblems/VelkEmblemRenderer.h"
#include "kit/identity/VelkAppIdentity.h"
#include "kit/ui/brand/VelkBrandMarkGeometry.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "tests/kit/ui/support/UiScreenshots.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Records what the mark asks of the emblem source.
class FakeSource final : public VelkBrandEmblemSource {
public:
  std::optional<QString> current;
  // The counters are mutable because the source's interface is const, and the mark's calls still
  // have to leave a trace.
  mutable int currentQueries = 0;
  mutable QStringList painted;

  std::optional<QString> currentAppIdentity() const override {
    ++currentQueries;
    return current;
  }
  // Records the identity and paints nothing, so any pixels found in a test that uses this source
  // come from the mark's own drawing.
  void paintEmblem(QPainter &, const QRectF &, const QString &identity) const override { painted.append(identity); }
};

// The image starts transparent and only DrawChildren is passed, which leaves out the window
// background. An untouched pixel therefore keeps alpha 0, and the alpha checks below see only what
// the mark itself paints.
QImage render(VelkBrandMark &mark) {
  QImage image(mark.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  mark.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

// The emblem source is static and shared by every mark, so the fixture installs a new recorder for
// each test and takes it out afterwards. Without the reset, a later test of the default source
// would still reach the recorder.
class BrandMark : public testing::Test {
protected:
  void SetUp() override {
    source = std::make_shared<FakeSource>();
    VelkBrandMark::setEmblemSource(source);
  }
  void TearDown() override { VelkBrandMark::setEmblemSource(nullptr); }
  std::shared_ptr<FakeSource> source;
};

}

TEST(BrandMarkGeometry_pieces, areThreeClosedEightPointPolygonsInsideTheViewBox) {
  ASSERT_EQ(VelkBrandMarkGeometry::allPieces().size(), 3);
  EXPECT_EQ(VelkBrandMarkGeometry::allPieces()[0], VelkBrandMarkGeometry::topRightPiece());
  EXPECT_EQ(VelkBrandMarkGeometry::allPieces()[2], VelkBrandMarkGeometry::bottomRightPiece());
  for (const QList<QPointF> &piece : VelkBrandMarkGeometry::allPieces()) {
    ASSERT_EQ(piece.size(), 8);
    for (const QPointF &point : piece) {
      // QRectF::contains accepts points on the edge, so a corner at 0 or 64 still counts as inside
      // the view box.
      EXPECT_TRUE(QRectF(0, 0, 64, 64).contains(point));
    }
  }
}

TEST_F(BrandMark, currentAppShowsItsEmblemOrTheSuiteMarkWithoutAnIdentity) {
  source->current = QStringLiteral("velkUDF");
  VelkBrandMark mark(32, VelkBrandMarkStyle::currentApp());
  EXPECT_EQ(mark.size(), QSize(32, 32));
  render(mark);
  EXPECT_EQ(source->painted, QStringList{QStringLiteral("velkUDF")});
  // The same mark is kept while the source loses its identity. The mark has to ask again rather
  // than hold on to the answer from its first rendering.
  source->current.reset();
  EXPECT_EQ(mark.shownIdentity(), std::nullopt);
  const QImage suite = render(mark);
  EXPECT_EQ(source->painted.size(), 1) << "the suite mark is our own drawing";
  // A 32-pixel mark halves the 64-unit view box, so the centre of pixel (20, 6) lies at (41, 13)
  // in the geometry's units. An alpha above 200 tells a filled piece from a faint edge.
  EXPECT_GT(qAlpha(suite.pixel(20, 6)), 200) << "inside the top-right piece";
}

TEST_F(BrandMark, appNeverConsultsTheRunningProcess) {
  VelkBrandMark mark(24, VelkBrandMarkStyle::app(QStringLiteral("velkPDF")));
  render(mark);
  // An explicit identity has to be used as given. Even one query for the current app would mean
  // the result could change with the program showing it.
  EXPECT_EQ(source->currentQueries, 0);
  EXPECT_EQ(source->painted, QStringList{QStringLiteral("velkPDF")});
}

TEST_F(BrandMark, suiteMarkScalesAndShadesFromWhiteToBlueGrey) {
  VelkBrandMark mark(32, VelkBrandMarkStyle::zarnowSuite());
  const QImage image = render(mark);
  // Half the view-box scale: the left piece's point (4, 32) is at (2, 16).
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "no background of its own";
  const QColor nearTopLeft = image.pixelColor(4, 14);      // left piece, close to white
  const QColor nearBottomRight = image.pixelColor(27, 27); // bottom-right piece, towards #C3CAD8
  // The shading runs from white, with red at 255, to #C3CAD8, with red at 195, so red has to fall
  // from the first sample to the second.
  EXPECT_GT(nearTopLeft.red(), nearBottomRight.red());
  EXPECT_GT(nearBottomRight.blue(), nearBottomRight.red()) << "blue-grey";
  EXPECT_EQ(source->painted.size(), 0);
}

// Without a source of the test's own, the mark draws the emblem renderer's image of the identity.
TEST(BrandMark_defaultSource, drawsTheRenderedEmblemOfTheIdentity) {
  VelkBrandMark::setEmblemSource(nullptr);
  VelkBrandMark mark(32, VelkBrandMarkStyle::app(QStringLiteral("velkudf")));
  const QImage drawn = render(mark);
  QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  QPainter painter(&expected);
  // The comparison is exact, pixel for pixel, so the expected image repeats the conditions of the
  // mark's drawing: the same format, a transparent start, smooth scaling and a 32-pixel emblem at
  // scale 1.0.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(0, 0, 32, 32), VelkEmblemRenderer::image(VelkAppIdentity::velkUDF, 32, 1.0, false));
  painter.end();
  EXPECT_EQ(drawn, expected);
  EXPECT_NE(drawn.pixelColor(16, 16), drawn.pixelColor(0, 0)) << "an emblem, not an empty square";
}

TEST(BrandMark_defaultSource, currentAppFollowsTheRunningApplicationsNames) {
  VelkBrandMark::setEmblemSource(nullptr);
  // The application name belongs to the whole process. It is kept here and put back before the
  // last check, so that later tests do not run under an invented name.
  const QString testName = QCoreApplication::applicationName();
  VelkBrandMark mark(24, VelkBrandMarkStyle::currentApp());
  QCoreApplication::setApplicationName(QStringLiteral("VelkUDF"));
  EXPECT_EQ(mark.shownIdentity(), std::optional<QString>(QStringLiteral("velkudf")));
  QCoreApplication::setApplicationName(QStringLiteral("NoSuchProgramOfTheSuite"));
  const std::optional<QString> unknown = mark.shownIdentity();
  QCoreApplication::setApplicationName(testName);
  // The null answer is expected only when the test program has no identity under its own name,
  // which is back in place by now. If one is still found, the invented name alone did not decide
  // the result and the check is skipped.
  if (!VelkAppIdentity::current()) {
    EXPECT_EQ(unknown, std::nullopt) << "the suite mark stands in";
  }
}

TEST(BrandMark_screenshot, showsTheThreeStylesOnTheGround) {
  VelkBrandMark::setEmblemSource(nullptr);
  for (const auto &[language, caption] : {std::pair{"en", "Document Studio"}, std::pair{"tr", "Belge Stüdyosu"}}) {
    QWidget window;
    window.setFixedSize(320, 80);
    // The ground gets its geometry by hand instead of joining the row. As the first child it lies
    // beneath the marks and the title, which become children of the window later.
    auto *ground = new VelkGroundBackground(VelkProductPalette::deepIndigo, &window);
    ground->setGeometry(window.rect());
    auto *row = new QHBoxLayout(&window);
    row->addWidget(new VelkBrandMark(32, VelkBrandMarkStyle::zarnowSuite()));
    row->addWidget(new VelkBrandMark(32, VelkBrandMarkStyle::currentApp()));
    row->addWidget(new VelkBrandMark(32, VelkBrandMarkStyle::app(QStringLiteral("velkudf"))));
    // The caption is decoded as UTF-8 because the Turkish one has a letter outside ASCII. The
    // language codes used in the file name are plain ASCII, so Latin-1 is enough for them.
    auto *title = new QLabel(QString::fromUtf8(caption));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(title);
    row->addStretch();
    window.show();
    UiScreenshots::save(window, QStringLiteral("brand-mark-") + QString::fromLatin1(language));
  }
}
