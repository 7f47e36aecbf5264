// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/brand/VelkBrandMark.h"

#include "kit/emblems/VelkEmblemRenderer.h"
#include "kit/identity/VelkAppIdentity.h"
#include "kit/ui/brand/VelkBrandMarkGeometry.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The suite's own emblems: the running application is the one its names resolve to, and an
// identity is drawn by the cached emblem renderer in full colour.
class RenderedEmblemSource final : public VelkBrandEmblemSource {
public:
  std::optional<QString> currentAppIdentity() const override {
    // Identities cross this interface as raw text, which paintEmblem turns back with fromRawValue,
    // so another source can use identifiers of its own.
    const std::optional<VelkAppIdentity> current = VelkAppIdentity::current();
    return current ? std::optional<QString>(current->rawValue()) : std::nullopt;
  }

  void paintEmblem(QPainter &painter, const QRectF &rect, const QString &identity) const override {
    const std::optional<VelkAppIdentity> app = VelkAppIdentity::fromRawValue(identity);
    // An unknown identifier falls back to the suite mark. That mark is drawn from the painter's
    // origin and takes only a size, so the rectangle has to start at (0, 0), as it does in
    // paintEvent.
    if (!app) {
      VelkBrandMark::paintSuiteMark(painter, rect.size());
      return;
    }
    // The width is in points; the ratio tells the renderer how dense the target is, with 1 when
    // the painter has no device.
    const qreal scale = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage image = VelkEmblemRenderer::image(*app, rect.width(), scale, false);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, image);
    painter.restore();
  }
};

// Returns a reference to the stored pointer, so setEmblemSource can replace it by assignment. The
// default is created on first use.
std::shared_ptr<const VelkBrandEmblemSource> &installedSource() {
  static std::shared_ptr<const VelkBrandEmblemSource> source = std::make_shared<RenderedEmblemSource>();
  return source;
}

QPainterPath piecePath(const QList<QPointF> &points, qreal sx, qreal sy) {
  QPainterPath path;
  // front() must not be called on an empty list; such a piece gives an empty path, which fills
  // nothing.
  if (points.isEmpty()) {
    return path;
  }
  path.moveTo(points.front().x() * sx, points.front().y() * sy);
  for (qsizetype i = 1; i < points.size(); ++i) {
    path.lineTo(points[i].x() * sx, points[i].y() * sy);
  }
  path.closeSubpath();
  return path;
}

}

VelkBrandMark::VelkBrandMark(qreal size, VelkBrandMarkStyle style, QWidget *parent)
    : QWidget(parent), m_size(size), m_style(std::move(style)) {
  // The widget needs whole units, while painting uses the exact size: 15.5 gives a widget of 16
  // with a mark of 15.5 in it.
  const int side = static_cast<int>(std::lround(size));
  setFixedSize(side, side);
  setAttribute(Qt::WA_TranslucentBackground);
}

void VelkBrandMark::setEmblemSource(std::shared_ptr<const VelkBrandEmblemSource> source) {
  // The stored pointer is never null, which emblemSource relies on. Marks already on screen are
  // not repainted by this; they use the new source at their next paint.
  installedSource() = source ? std::move(source) : std::make_shared<RenderedEmblemSource>();
}

// Use the reference at once rather than keep it: a later setEmblemSource may destroy the object
// behind it.
const VelkBrandEmblemSource &VelkBrandMark::emblemSource() { return *installedSource(); }

std::optional<QString> VelkBrandMark::shownIdentity() const {
  switch (m_style.kind()) {
  case VelkBrandMarkStyle::Kind::app:
    return m_style.identity();
  case VelkBrandMarkStyle::Kind::currentApp:
    // Asked anew on each call, so a changed source or identity shows at the next paint. None leads
    // to the suite mark.
    return emblemSource().currentAppIdentity();
  case VelkBrandMarkStyle::Kind::zarnowSuite:
    return std::nullopt;
  }
  return std::nullopt;
}

// The constructor fixes the size, so layouts are offered that same size.
QSize VelkBrandMark::sizeHint() const { return size(); }

void VelkBrandMark::paintSuiteMark(QPainter &painter, const QSizeF &size) {
  const qreal w = size.width();
  const qreal h = size.height();
  QLinearGradient base(0, 0, w, h);
  base.setColorAt(0, VelkGlassTokens::textBright());
  base.setColorAt(0.55, velkColorFromHex(0xEEF1F6));
  base.setColorAt(1, velkColorFromHex(0xC3CAD8));
  // The sheen runs from the bottom left to the top right, across the base gradient. Its white is
  // clear up to 0.3, strongest at 0.5 and clear again from 0.7, which leaves a bright band along
  // the other diagonal.
  QLinearGradient sheen(0, h, w, 0);
  sheen.setColorAt(0.3, QColor::fromRgbF(1, 1, 1, 0));
  sheen.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, 0.55f));
  sheen.setColorAt(0.7, QColor::fromRgbF(1, 1, 1, 0));
  // Points are given in view box units: at twice the view box size both factors are 2. Each axis
  // has its own factor, so a size that is not square stretches the mark.
  const qreal sx = w / VelkBrandMarkGeometry::viewBoxSize;
  const qreal sy = h / VelkBrandMarkGeometry::viewBoxSize;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (const QList<QPointF> &piece : VelkBrandMarkGeometry::allPieces()) {
    // The scale goes into the points and not into the painter, because the gradients are already
    // in target units. They span the whole mark, so the shading runs on from piece to piece.
    const QPainterPath path = piecePath(piece, sx, sy);
    painter.fillPath(path, base);
    // The sheen is translucent and must come after the base, which would otherwise cover it.
    painter.fillPath(path, sheen);
  }
  painter.restore();
}

void VelkBrandMark::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QRectF square(0, 0, m_size, m_size);
  // The identity is looked up once per paint, so the test and the drawing use the same answer.
  if (const std::optional<QString> identity = shownIdentity()) {
    emblemSource().paintEmblem(painter, square, *identity);
  } else {
    paintSuiteMark(painter, square.size());
  }
}
