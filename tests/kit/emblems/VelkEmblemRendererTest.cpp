// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/emblems/VelkEmblemRenderer.h"
#include "kit/emblems/VelkAppEmblem.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

namespace {

// These tests check how the renderer sizes, caches and encodes emblems, and how the widget shows
// them. A size in points and a scale become a clamped pixel count, which is part of the cache key
// and sets the size of the picture. One test calls the renderer from several threads at once, and
// the last writes a sheet of emblems to disk. Most single-emblem checks use the identity below.
const VelkAppIdentity udf = VelkAppIdentity::velkUDF;

// cleanPath folds the ".." away, so a build folder /a/build gives /a/screenshots, beside the build
// folder. The folder is created if it is not there yet.
QString screenshotPath(const QString &name) {
  const QString folder = QDir::cleanPath(QStringLiteral(VELKUDF_BINARY_DIR) + QStringLiteral("/../screenshots"));
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + name;
}

}

TEST(EmblemRenderer_pixelSize, clampsPointsScaleAndPixels) {
  constexpr qreal nan = std::numeric_limits<qreal>::quiet_NaN();
  constexpr qreal inf = std::numeric_limits<qreal>::infinity();
  struct Case {
    qreal points, scale;
    int pixels;
  };
  // The cases fit points of at least 10, a scale from 1 to 3 and a result from 16 to 2048 pixels.
  // So -40 at 3 gives 10 x 3 = 30, and 10.25 at 2 gives 20.5, which goes up to 21. A scale of NaN
  // counts as 3, while NaN or infinite points count as 10, not as the largest size.
  const Case cases[] = {
      {5, 1, 16},   {10, 1, 16},   {32, 0.5, 32}, {32, 5, 96},  {10.25, 2, 21}, {22, 2, 44},     {32, nan, 96}, {nan, 2, 20},
      {inf, 2, 20}, {-inf, 1, 16}, {0, 1, 16},    {-40, 3, 30}, {1e9, 3, 2048}, {2000, 3, 2048}, {32, inf, 96}, {32, -inf, 32},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(VelkEmblemRenderer::pixelSize(c.points, c.scale), c.pixels) << c.points << " x " << c.scale;
  }
}

TEST(EmblemRenderer_image, isCachedPerPixelSizeAndMode) {
  EXPECT_EQ(VelkEmblemRenderer::cacheKey(udf, 44, false), QStringLiteral("velkudf_44_glass"));
  EXPECT_EQ(VelkEmblemRenderer::cacheKey(udf, 44, true), QStringLiteral("velkudf_44_tpl"));

  const QImage first = VelkEmblemRenderer::image(udf, 22, 2, false);
  const QImage again = VelkEmblemRenderer::image(udf, 22, 2, false);
  // QImage copies that share their pixels have the same cacheKey, while a second rendering would
  // get a new one. Equal keys therefore prove that the cache answered.
  EXPECT_EQ(first.cacheKey(), again.cacheKey()) << "the same shared image";
  EXPECT_EQ(first.size(), QSize(44, 44));
  EXPECT_EQ(first.deviceIndependentSize(), QSizeF(22, 22));
  EXPECT_FALSE(VelkEmblemRenderer::isTemplate(first));

  const QImage stencil = VelkEmblemRenderer::image(udf, 22, 2, true);
  EXPECT_NE(stencil.cacheKey(), first.cacheKey());
  EXPECT_TRUE(VelkEmblemRenderer::isTemplate(stencil));
  // The template mark must not change the pixels. Both sides are converted to one format so that
  // only their content is compared.
  EXPECT_EQ(stencil.convertToFormat(QImage::Format_ARGB32), first.convertToFormat(QImage::Format_ARGB32));

  const QImage tiny = VelkEmblemRenderer::image(udf, 5, 1, false);
  EXPECT_EQ(tiny.size(), QSize(16, 16));
  // The 5 points are raised to 10 but the picture to 16 pixels, so its device pixel ratio must be
  // 1.6 and not the asked 1 for it to measure 10 points.
  EXPECT_EQ(tiny.deviceIndependentSize(), QSizeF(10, 10));

  // The largest qreal times 3 overflows to infinity, and the result must still stop at 2048
  // pixels.
  const QImage huge = VelkEmblemRenderer::image(udf, std::numeric_limits<qreal>::max(), 3, false);
  EXPECT_EQ(huge.size(), QSize(2048, 2048));
}

TEST(EmblemRenderer_image, isSafeFromManyThreads) {
  // The workers only count errors in an atomic, and the test asserts once, after they have all
  // been joined.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([&wrong, t] {
      for (int i = 0; i < 40; ++i) {
        // The offset of 7 per thread starts the threads at different places in the list, while
        // sizes, scales and modes vary with i.
        const VelkAppIdentity app = VelkAppIdentity::allCases()[(t * 7 + i) % VelkAppIdentity::count];
        const QImage image = VelkEmblemRenderer::image(app, 16 + i % 5, 1 + (i % 3), i % 2 == 0);
        if (image.isNull() || image.width() != VelkEmblemRenderer::pixelSize(16 + i % 5, 1 + (i % 3))) {
          ++wrong;
        }
      }
    });
  }
  for (std::thread &thread : threads) {
    thread.join();
  }
  EXPECT_EQ(wrong.load(), 0);
}

TEST(EmblemRenderer_png, isTheEmblemWithATransparentMargin) {
  QImage png;
  ASSERT_TRUE(png.loadFromData(VelkEmblemRenderer::pngData(udf, 64), "PNG"));
  EXPECT_EQ(png.size(), QSize(64, 64));
  EXPECT_TRUE(png.hasAlphaChannel());
  // The central 60 units span 3.84 to 60.16 pixels; the ink stays within them.
  int inked = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool margin = x < 3 || x > 60 || y < 3 || y > 60;
      if (qAlpha(png.pixel(x, y)) != 0) {
        ++inked;
        EXPECT_FALSE(margin) << x << "," << y;
      }
    }
  }
  EXPECT_GT(inked, 1000);

  // Zero and negative sizes give no data at all, whereas 1 still gives a picture and 100000 is cut
  // to 2048.
  EXPECT_TRUE(VelkEmblemRenderer::pngData(udf, 0).isEmpty());
  EXPECT_TRUE(VelkEmblemRenderer::pngData(udf, -5).isEmpty());
  QImage capped;
  ASSERT_TRUE(capped.loadFromData(VelkEmblemRenderer::pngData(udf, 100000), "PNG"));
  EXPECT_EQ(capped.size(), QSize(2048, 2048));
  EXPECT_FALSE(VelkEmblemRenderer::pngData(udf, 1).isEmpty());
}

TEST(AppEmblem_view, asksForTwiceItsSizeAndTintsTemplates) {
  VelkAppEmblem plain(udf, 22, false);
  EXPECT_EQ(plain.sizeHint(), QSize(22, 22));
  // 22 points give 44 pixels, since the view asks for scale 2 whatever the screen.
  EXPECT_EQ(plain.image().size(), QSize(44, 44));

  VelkAppEmblem stencil(udf, 64, true);
  QPalette palette = stencil.palette();
  palette.setColor(QPalette::WindowText, QColor(200, 30, 30));
  stencil.setPalette(palette);
  stencil.resize(stencil.sizeHint());
  QImage shot(stencil.size(), QImage::Format_ARGB32_Premultiplied);
  shot.fill(Qt::transparent);
  // DrawChildren alone leaves out the window background, which would otherwise fill the holes that
  // the alpha check below looks for.
  stencil.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
  // Front sheet: the foreground colour; inside the check mark: see-through.
  const QColor sheet = shot.pixelColor(20, 48);
  EXPECT_NEAR(sheet.red(), 200, 2);
  EXPECT_NEAR(sheet.green(), 30, 2);
  EXPECT_GT(sheet.alpha(), 240);
  const qreal k = 64 * 0.88 / 60.0;
  // The offsets are artwork point (66.6, 71) less the centre 50. With k about 0.939 the vertex
  // falls on pixel (47, 51).
  const QPoint checkVertex(static_cast<int>(32 + k * 16.6), static_cast<int>(32 + k * 21));
  EXPECT_EQ(shot.pixelColor(checkVertex).alpha(), 0);
  EXPECT_EQ(VelkAppEmblem(udf, std::numeric_limits<qreal>::quiet_NaN(), false).sizeHint(), QSize(0, 0));
}

// Every emblem at the sizes the program shows, on the dark ground, in white glass, for review.
TEST(EmblemRenderer_screenshot, writesTheSuiteSheet) {
  constexpr int cell = 72;
  constexpr int columns = 12;
  // Division rounded up, so a last row that is only partly filled still gets its space: 25 emblems
  // would need 3 rows.
  const int rows = (VelkAppIdentity::count + columns - 1) / columns;
  // The extra 140 pixels hold the strip of sizes below the grid; its tallest picture is 128 high
  // and starts 6 down.
  QImage sheet(columns * cell, rows * cell + 140, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(0x1b, 0x22, 0x33));
  QPainter painter(&sheet);
  for (int i = 0; i < VelkAppIdentity::count; ++i) {
    const QImage image = VelkEmblemRenderer::image(VelkAppIdentity::allCases()[i], 32, 2, false);
    // The picture has 64 pixels but counts as 32 points, so a target rectangle is needed to show
    // it pixel for pixel. The strip below uses scale 1 and can be drawn at a point.
    painter.drawImage(QRectF((i % columns) * cell + 4, (i / columns) * cell + 4, 64, 64), image);
  }
  int x = 8;
  for (int size : {16, 22, 32, 64, 128}) {
    const QImage image = VelkEmblemRenderer::image(udf, size, 1, false);
    painter.drawImage(QPointF(x, rows * cell + 6), image);
    x += size + 16;
  }
  // The painter must let go of the sheet before it is saved.
  painter.end();
  EXPECT_TRUE(sheet.save(screenshotPath(QStringLiteral("emblems-suite.png"))));
}
