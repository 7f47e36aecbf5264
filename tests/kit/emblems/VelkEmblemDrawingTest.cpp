// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/emblems/VelkEmblemArtworkMedia.h"
#include "kit/emblems/VelkEmblemArtworkProductivity.h"
#include "kit/emblems/VelkEmblemArtworkSystemNet.h"
#include "kit/emblems/VelkEmblemRenderer.h"
#include "kit/emblems/VelkFlatDraw.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// These tests check emblem drawing by sampling pixels. Some go through the renderer at 600 pixels,
// where pixelAt turns an artwork point into a pixel. Others call the drawing code directly through
// drawWhole, which shows the full 100-unit square. The expected alphas come from the tone: white
// glass erases details out of the shapes, while the flat tone paints them in colour. The same
// artwork points are therefore checked under both tones with different results.
constexpr int side = 600;

// The renderer's mapping at `side` pixels: artwork point to pixel.
QPoint pixelAt(qreal x, qreal y) {
  // At 600 pixels k is 8.8 pixels per unit, so artwork point (60, 70) lands on pixel (388, 476)
  // and the artwork centre (50, 50) on (300, 300).
  const qreal k = side * 0.88 / 60.0;
  return {static_cast<int>(std::floor(side / 2.0 + k * (x - 50))), static_cast<int>(std::floor(side / 2.0 + k * (y - 50)))};
}

// Alpha comes back in the range 0 to 1. One step is 1/255, about 0.004, so comparisons need a
// tolerance wider than that.
qreal alphaAt(const QImage &image, qreal x, qreal y) { return qAlpha(image.pixel(pixelAt(x, y))) / 255.0; }

// The whole 100-unit square at 2 pixels per unit, so that ink outside the visible window shows.
QImage drawWhole(const std::function<void(QPainter &)> &draw, QColor ground = Qt::transparent) {
  QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so the ground must be filled before the painter
  // blends onto it.
  image.fill(ground);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(2, 2);
  draw(painter);
  return image;
}

// The two colours differ clearly, so a sampled pixel shows which of them painted it.
const VelkEmblemTone flat = VelkEmblemTone::flatLight(QColor(0x2a, 0x5d, 0xc8), QColor(0xf0, 0x8c, 0x1e));

}

TEST(EmblemTone_paints, followTheToneTable) {
  const VelkEmblemTone &glass = VelkEmblemTone::whiteGlass();
  EXPECT_TRUE(glass.isWhiteGlass);
  EXPECT_NEAR(glass.primaryColor.alphaF(), 0.98, 1e-4);
  EXPECT_NEAR(glass.accentColor.alphaF(), 0.72, 1e-4);
  // Multiplying would give 0.4508, which the 1e-4 tolerance tells apart from 0.46.
  EXPECT_NEAR(glass.mid().color.alphaF(), 0.46, 1e-4) << "replaced, not 0.98 x 0.46";
  EXPECT_NEAR(glass.soft().color.alphaF(), 0.16, 1e-4);
  EXPECT_NEAR(flat.soft().color.alphaF(), 0.11, 1e-4);
  EXPECT_NEAR(glass.stroke().color.alphaF(), 0.42, 1e-4);
  EXPECT_NEAR(flat.stroke().color.alphaF(), 0.28, 1e-4);
  // On glass an accent over the primary shape is a hole of exactly 0.86, without the strengthening
  // that cutout() applies below. The flat tone simply uses its accent paint.
  EXPECT_EQ(glass.onPrimaryAccent(), VelkFlatPaint::cutout(0.86));
  EXPECT_EQ(flat.onPrimaryAccent(), flat.accent());

  struct Case {
    qreal asked, erased;
  };
  // The expected values fit the asked alpha times 1.15, held between 0.55 and 1. Thus 0.6 gives
  // 0.69, 0.9 would give 1.035 and stops at 1, and 0.3 would give 0.345 and rises to 0.55.
  for (const Case c : {Case{0.3, 0.55}, Case{0.6, 0.69}, Case{0.9, 1.0}, Case{1.0, 1.0}, Case{0.0, 0.55}}) {
    const VelkFlatPaint paint = glass.cutout(c.asked);
    EXPECT_EQ(paint.kind, VelkFlatPaint::Kind::cutout);
    EXPECT_NEAR(paint.alpha, c.erased, 1e-9) << c.asked;
  }
  // On the flat tone the same call yields a pale colour instead of a hole, and the asked alpha is
  // kept as it is.
  const VelkFlatPaint detail = flat.cutout(0.72);
  EXPECT_EQ(detail.kind, VelkFlatPaint::Kind::color);
  EXPECT_EQ(detail.color.rgb(), qRgb(0xEE, 0xF1, 0xF7));
  EXPECT_NEAR(detail.color.alphaF(), 0.72, 1e-3);
}

TEST(EmblemDrawing_velkUDF, whiteGlassLeavesTheHolesAndGaps) {
  const QImage image = VelkEmblemRenderer::makeImage(VelkAppIdentity::velkUDF, side);
  ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
  // About three alpha steps of 1/255, enough for rounding but far less than the differences
  // between the text lines.
  constexpr qreal tolerance = 0.012;
  // A hole leaves the sheet's alpha times what was not erased: 0.98 x 0.034 is about 0.033 here,
  // against about 0.169 and 0.304 for the next two lines.
  EXPECT_NEAR(alphaAt(image, 49, 41.8), 0.98 * (1 - 0.966), tolerance) << "first text line";
  EXPECT_NEAR(alphaAt(image, 45, 49.8), 0.98 * (1 - 0.828), tolerance) << "second text line";
  EXPECT_NEAR(alphaAt(image, 40, 57.8), 0.98 * (1 - 0.69), tolerance) << "third text line";
  EXPECT_NEAR(alphaAt(image, 49, 32.2), 0.98 * (1 - 0.86), tolerance) << "heading bar";
  EXPECT_NEAR(alphaAt(image, 22, 70), 0.46, tolerance) << "back sheet";
  EXPECT_NEAR(alphaAt(image, 30, 66), 0.98, tolerance) << "front sheet";
  EXPECT_EQ(alphaAt(image, 25, 60), 0.0) << "gap around the front sheet";
  EXPECT_EQ(alphaAt(image, 68, 53.6), 0.0) << "ring around the badge";
  EXPECT_EQ(alphaAt(image, 66.6, 71), 0.0) << "inside the check mark's stroke";
  EXPECT_NEAR(alphaAt(image, 60, 70), 0.72, tolerance) << "badge";
  EXPECT_EQ(alphaAt(image, 10, 10), 0.0);
}

TEST(EmblemDrawing_velkUDF, flatTonePaintsDetailsAndErasesNothing) {
  // The ground is opaque white so that erasing shows: a cutout would pull alpha below 255, while
  // on a transparent ground it could not be told from an unpainted spot.
  const QImage image = drawWhole([](QPainter &p) { VelkEmblemArtworkProductivity::drawVelkUDF(p, flat); }, Qt::white);
  // Takes artwork units and doubles them, because drawWhole paints 2 pixels per unit: (60, 60)
  // reads pixel (120, 120).
  const auto at = [&](qreal x, qreal y) { return QColor(image.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2))); };
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      ASSERT_EQ(qAlpha(image.pixel(x, y)), 255) << "erased at " << x << "," << y;
    }
  }
  EXPECT_EQ(at(49, 32.2), flat.accentColor) << "heading bar in the accent";
  EXPECT_EQ(at(66.6, 71), QColor(0xEE, 0xF1, 0xF7)) << "check mark";
  EXPECT_EQ(at(60, 60), flat.accentColor) << "badge";
  // The glass test finds alpha 0 at this same point, so the two tests together pin the gap to the
  // glass tone.
  EXPECT_NE(at(25, 60), QColor(Qt::white)) << "no gap: the back sheet shows beside the front one";
}

TEST(EmblemDrawing_groups, eachDrawsExactlyItsOwnRun) {
  using Group = bool (*)(VelkAppIdentity, QPainter &, const VelkEmblemTone &);
  // Each draw function reports whether it knew the app. The loops below pair the apps with these
  // three groups, so an app claimed by the wrong group fails as surely as one its own group
  // misses.
  const std::pair<VelkAppIdentity::Run, Group> groups[] = {
      {VelkAppIdentity::Run::productivity, &VelkEmblemArtworkProductivity::draw},
      {VelkAppIdentity::Run::media, &VelkEmblemArtworkMedia::draw},
      {VelkAppIdentity::Run::systemNet, &VelkEmblemArtworkSystemNet::draw},
  };
  for (VelkAppIdentity app : VelkAppIdentity::allCases()) {
    for (const auto &[run, draw] : groups) {
      bool drew = false;
      const QImage image = drawWhole([&](QPainter &p) { drew = draw(app, p, VelkEmblemTone::whiteGlass()); });
      EXPECT_EQ(drew, app.run() == run) << app.rawValue().toStdString();
      if (!drew) {
        // Returning false is not enough: the picture must also equal an untouched one, or a group
        // could leave ink behind and still deny it.
        EXPECT_EQ(image, drawWhole([](QPainter &) {})) << "drew for another run: " << app.rawValue().toStdString();
      }
    }
  }
}

TEST(EmblemDrawing_all, inkStaysInsideTheVisibleWindowInBothTones) {
  // The renderer shows 50 +/- 30/0.88 units, about 15.9 to 84.1.
  const int low = static_cast<int>(std::floor(2 * (50 - 30 / 0.88)));
  // The window becomes pixels 31 to 168: 2 x 15.91 is floored to 31 and 2 x 84.09 is raised to
  // 169, which is excluded. Rounding outwards lets antialiased edge pixels pass.
  const int high = static_cast<int>(std::ceil(2 * (50 + 30 / 0.88)));
  for (const VelkEmblemTone &tone : {VelkEmblemTone::whiteGlass(), flat}) {
    for (VelkAppIdentity app : VelkAppIdentity::allCases()) {
      bool drew = false;
      const QImage image = drawWhole([&](QPainter &p) { drew = VelkEmblemRenderer::drawFlatEmblem(app, p, tone); });
      ASSERT_TRUE(drew) << app.rawValue().toStdString();
      int inked = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (qAlpha(image.pixel(x, y)) == 0) {
            continue;
          }
          ++inked;
          ASSERT_TRUE(x >= low && x < high && y >= low && y < high) << app.rawValue().toStdString() << " inks " << x << "," << y;
        }
      }
      // Guards against an emblem that reports success but paints almost nothing; 2000 is 5 percent
      // of the 40000 pixels.
      EXPECT_GT(inked, 2000) << app.rawValue().toStdString();
    }
  }
}

TEST(EmblemDrawing_helpers, splitShieldIsToneBlindAndDisplayFrameDiffersOnlyInItsScreen) {
  const VelkEmblemTone glass = VelkEmblemTone::whiteGlass();
  // Both tones share the same two colours, so a difference between their pictures can come only
  // from the tone's own rules.
  const VelkEmblemTone flatWhite = VelkEmblemTone::flatLight(glass.primaryColor, glass.accentColor);
  EXPECT_EQ(drawWhole([&](QPainter &p) { VelkFlatDraw::splitShield(p, glass); }),
            drawWhole([&](QPainter &p) { VelkFlatDraw::splitShield(p, flatWhite); }));

  const QImage glassFrame = drawWhole([&](QPainter &p) { VelkFlatDraw::displayFrame(p, glass); });
  const QImage flatFrame = drawWhole([&](QPainter &p) { VelkFlatDraw::displayFrame(p, flatWhite); });
  // Pixel (100, 90) is artwork point (50, 45). The two values are the soft() alphas of the tones,
  // 0.16 for glass and 0.11 for flat.
  EXPECT_NEAR(qAlpha(glassFrame.pixel(100, 90)) / 255.0, 0.16, 0.01) << "screen";
  EXPECT_NEAR(qAlpha(flatFrame.pixel(100, 90)) / 255.0, 0.11, 0.01) << "screen";
  EXPECT_EQ(glassFrame.pixel(100, 144), flatFrame.pixel(100, 144)) << "stand";
  EXPECT_EQ(glassFrame.pixel(42, 100), flatFrame.pixel(42, 100)) << "outline";

  const QImage folded = drawWhole([&](QPainter &p) { VelkFlatDraw::foldedSheet(p, glass); });
  // The fold keeps 45 percent of the sheet's 0.98, about 0.44, while the point checked next lies
  // outside it and keeps the full alpha.
  EXPECT_NEAR(qAlpha(folded.pixel(2 * 60, 2 * 33)) / 255.0, 0.98 * 0.45, 0.01) << "the fold erases 0.55";
  EXPECT_NEAR(qAlpha(folded.pixel(2 * 40, 2 * 50)) / 255.0, 0.98, 0.01);
}
