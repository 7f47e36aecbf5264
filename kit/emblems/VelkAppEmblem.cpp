// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/emblems/VelkAppEmblem.h"

#include "kit/emblems/VelkEmblemRenderer.h"

#include <QPainter>

#include <cmath>

// Shows one application's emblem as a fixed-size widget. The renderer makes the image and
// paintEvent() scales it into the widget, tinting it first when it is a template. A size that is
// not finite or not positive becomes 0.
VelkAppEmblem::VelkAppEmblem(VelkAppIdentity app, qreal size, bool asTemplate, QWidget *parent)
    : QWidget(parent), m_app(app), m_size(std::isfinite(size) && size > 0 ? size : 0), m_asTemplate(asTemplate) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TranslucentBackground);
}

QImage VelkAppEmblem::image() const { return VelkEmblemRenderer::image(m_app, m_size, 2, m_asTemplate); }

QSize VelkAppEmblem::sizeHint() const {
  // Rounded up so a fractional size is not clipped: 20.5 asks for 21.
  const int side = static_cast<int>(std::ceil(std::min<qreal>(m_size, VelkEmblemRenderer::maximumPixelSize)));
  return {side, side};
}

void VelkAppEmblem::paintEvent(QPaintEvent *) {
  QImage shown = image();
  if (m_asTemplate) {
    shown = VelkEmblemRenderer::tinted(shown, palette().color(foregroundRole()));
  }
  // The shorter side sets the square, which is then centred: 40 by 24 gives side 24 at x 8.
  const qreal side = std::min(width(), height());
  const QRectF target((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter.drawImage(target, shown);
}
