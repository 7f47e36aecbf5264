// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkVersionBadge.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const VelkAppVersion version{QStringLiteral("1.1.1"), QStringLiteral("111")};

QImage render(VelkVersionBadge &badge) {
  badge.resize(badge.sizeHint());
  QImage image(badge.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  badge.render(&image);
  return image;
}

}

TEST(VersionBadge_text, showsTheBuildOnlyWhenAsked) {
  const VelkVersionBadge plain(version, false);
  const VelkVersionBadge detailed(version, true);
  EXPECT_EQ(plain.text(), QStringLiteral("v1.1.1"));
  EXPECT_EQ(detailed.text(), QStringLiteral("v1.1.1 (111)"));
}

TEST(VersionBadge_size, fitsTheTextWithItsPadding) {
  for (bool showBuild : {false, true}) {
    const VelkVersionBadge badge(version, showBuild);
    const QFontMetricsF metrics(badge.font());
    EXPECT_GE(badge.sizeHint().width(), metrics.horizontalAdvance(badge.text()) + 14);
    EXPECT_GE(badge.sizeHint().height(), metrics.height() + 5);
    EXPECT_EQ(badge.font().weight(), QFont::DemiBold);
  }
}

// What the user sees of a monospaced font: every character of the badge, a narrow and a wide
// letter take one advance. (Fontconfig's fixed-pitch flag is missing from some monospaced fonts.)
TEST(VersionBadge_font, givesEveryCharacterOneAdvance) {
  const VelkVersionBadge badge(version, true);
  const QFontMetricsF metrics(badge.font());
  const qreal advance = metrics.horizontalAdvance(QLatin1Char('W'));
  for (const QChar character : badge.text() + QStringLiteral("iIlmW")) {
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(character), advance)
        << QString(character).toStdString() << " in " << QFontInfo(badge.font()).family().toStdString();
  }
}

TEST(VersionBadge_paint, drawsACapsuleWithLightText) {
  VelkVersionBadge badge(version, true);
  const QImage image = render(badge);
  // The corners lie outside the capsule: the black ground shows through.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
  // Inside, the fill lightens the ground; the text is lighter still.
  const QColor edge = image.pixelColor(image.width() / 2, 2);
  EXPECT_GT(edge.red(), 0);
  int brightest = 0;
  for (int x = 0; x < image.width(); ++x) {
    brightest = std::max(brightest, image.pixelColor(x, image.height() / 2).red());
  }
  EXPECT_GT(brightest, 120) << "text at 72 % white";
}
