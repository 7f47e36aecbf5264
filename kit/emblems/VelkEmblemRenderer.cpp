// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/emblems/VelkEmblemRenderer.h"

#include "kit/emblems/VelkEmblemArtworkMedia.h"
#include "kit/emblems/VelkEmblemArtworkProductivity.h"
#include "kit/emblems/VelkEmblemArtworkSystemNet.h"

#include <QBuffer>
#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Renders emblems into square images and keeps those made for display in a shared cache guarded by
// a mutex. A display request is reduced to a pixel size and a key, and a miss is drawn by
// makeImage, which sets up artwork units and lets the artwork groups try the identity in turn. PNG
// requests use the same drawing but bypass the cache. Template and plain images have the same
// pixels and differ only in a text entry and in their key.
const QString templateTextKey = QStringLiteral("VelkTemplate");

struct EmblemCache {
  QMutex mutex;
  QCache<QString, QImage> images{VelkEmblemRenderer::cacheLimit};
};

EmblemCache &cache() {
  static EmblemCache instance;
  return instance;
}

qreal effectivePointSize(qreal pointSize) { return std::isfinite(pointSize) ? std::max(pointSize, 10.0) : 10.0; }

}

int VelkEmblemRenderer::pixelSize(qreal pointSize, qreal scale) {
  const qreal points = effectivePointSize(pointSize);
  const qreal factor = std::isnan(scale) ? 3.0 : std::clamp(scale, 1.0, 3.0);
  const qreal pixels = std::round(points * factor);
  // Clamped before the cast, so a huge product cannot overflow int. For example, 10 points at 1.25
  // give 12.5, round to 13 and are raised to 16.
  return static_cast<int>(std::clamp(pixels, qreal(minimumPixelSize), qreal(maximumPixelSize)));
}

QString VelkEmblemRenderer::cacheKey(VelkAppIdentity app, int pixelSize, bool asTemplate) {
  return app.rawValue() + QLatin1Char('_') + QString::number(pixelSize) + QLatin1Char('_') +
         (asTemplate ? QLatin1String("tpl") : QLatin1String("glass"));
}

bool VelkEmblemRenderer::isTemplate(const QImage &image) { return image.text(templateTextKey) == QLatin1String("1"); }

QImage VelkEmblemRenderer::image(VelkAppIdentity app, qreal pointSize, qreal scale, bool asTemplate) {
  const int pixels = pixelSize(pointSize, scale);
  const QString key = cacheKey(app, pixels, asTemplate);
  {
    QMutexLocker lock(&cache().mutex);
    // A lookup also updates the cache's order of use, so it needs the lock as much as an insert
    // does. The image is copied out while locked, because a later insert may evict and delete the
    // cached object.
    if (const QImage *found = cache().images.object(key)) {
      return *found;
    }
  }
  // Drawn outside the lock: two threads missing the same key both draw, the later store wins.
  QImage drawn = makeImage(app, pixels);
  // Derived from the pixels really drawn, not from the requested scale, so rounding and clamping
  // do not change the displayed size: 10 points at scale 1 are drawn at 16 pixels with ratio 1.6.
  drawn.setDevicePixelRatio(pixels / effectivePointSize(pointSize));
  drawn.setText(templateTextKey, asTemplate ? QStringLiteral("1") : QStringLiteral("0"));
  QMutexLocker lock(&cache().mutex);
  // The cache owns the new object and charges it the default cost of 1, so cacheLimit counts
  // images, not bytes.
  cache().images.insert(key, new QImage(drawn));
  return drawn;
}

QByteArray VelkEmblemRenderer::pngData(VelkAppIdentity app, int pixelSize) {
  if (pixelSize < 1) {
    return {};
  }
  // Only the upper limit applies here: a request for 8 pixels is drawn at 8, not raised to
  // minimumPixelSize.
  const QImage drawn = makeImage(app, std::min(pixelSize, maximumPixelSize));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (drawn.isNull() || !buffer.open(QIODevice::WriteOnly) || !drawn.save(&buffer, "PNG")) {
    return {};
  }
  return bytes;
}

bool VelkEmblemRenderer::drawFlatEmblem(VelkAppIdentity app, QPainter &painter, const VelkEmblemTone &tone) {
  return VelkEmblemArtworkProductivity::draw(app, painter, tone) || VelkEmblemArtworkMedia::draw(app, painter, tone) ||
         VelkEmblemArtworkSystemNet::draw(app, painter, tone);
}

QImage VelkEmblemRenderer::makeImage(VelkAppIdentity app, int pixelSize) {
  QImage image(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    return image;
  }
  // The fresh transparent image is the layer that the cutouts erase into.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // The artwork's central 60 units cover 88 % of the side. Artwork y already grows
  // downward, as image y does, so nothing is flipped.
  const qreal k = pixelSize * 0.88 / 60.0;
  // The transforms reach a point in reverse order: the artwork centre moves to the origin, is
  // scaled, then lands in the middle of the image. At 100 pixels, units 20 to 80 cover pixels 6 to
  // 94.
  painter.translate(pixelSize / 2.0, pixelSize / 2.0);
  painter.scale(k, k);
  painter.translate(-50, -50);
  drawFlatEmblem(app, painter, VelkEmblemTone::whiteGlass());
  return image;
}

QImage VelkEmblemRenderer::tinted(const QImage &image, const QColor &color) {
  QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&result);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  // The painter works in device-independent units, so the rectangle does too.
  painter.fillRect(QRectF(QPointF(0, 0), result.deviceIndependentSize()), color);
  return result;
}
