// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/emblems/VelkEmblemTone.h"
#include "kit/identity/VelkAppIdentity.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;

// Turns a suite application into its emblem, drawn in white glass: a cached image for
// display (plain, or a template to be tinted by whoever draws it) or PNG bytes. Safe to call
// from any thread.
class VelkEmblemRenderer {
public:
  VelkEmblemRenderer() = delete;

  static constexpr int cacheLimit = 256;
  static constexpr int minimumPixelSize = 16;
  // Larger requests are drawn at this size: an emblem never needs more, and a careless size
  // must not allocate gigabytes.
  static constexpr int maximumPixelSize = 2048;

  // The emblem at `pointSize` points and `scale` device pixels per point, possibly shared
  // with earlier callers (an implicitly shared QImage: equal cacheKey()). Its device pixel
  // ratio makes it `pointSize` points wide.
  static QImage image(VelkAppIdentity app, qreal pointSize, qreal scale, bool asTemplate);
  // The pixel size `image` draws at: the point size at least 10 (10 when not finite), the
  // scale clamped to 1…3 (3 when NaN), their product rounded half away from zero, then kept
  // within 16…2048.
  static int pixelSize(qreal pointSize, qreal scale);
  static QString cacheKey(VelkAppIdentity app, int pixelSize, bool asTemplate);
  static bool isTemplate(const QImage &image);

  // A fresh PNG of the emblem, `pixelSize` pixels square (at most 2048); empty for a size
  // below 1 or when encoding fails.
  static QByteArray pngData(VelkAppIdentity app, int pixelSize);

  // Draws the identity's emblem with a painter already in artwork units; false when no
  // drawing exists for it, leaving the painter untouched.
  static bool drawFlatEmblem(VelkAppIdentity app, QPainter &painter, const VelkEmblemTone &tone);

  // `image`'s alpha filled with `color`: how a template emblem shows in a foreground colour.
  static QImage tinted(const QImage &image, const QColor &color);

  // A new transparent image holding the emblem, `pixelSize` pixels square.
  static QImage makeImage(VelkAppIdentity app, int pixelSize);
};
