// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkVersionBadge.h"

#include "kit/ui/glass/VelkGlassTokens.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

namespace {

constexpr qreal horizontalPadding = 7.0;
constexpr qreal verticalPadding = 2.5;

// The system's fixed font, asked for as monospaced as well: fontconfig matches on the hint where
// the family the theme names is missing, and a font file without a spacing property still counts.
QFont badgeFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSizeF(10.0);
  font.setWeight(QFont::DemiBold);
  return font;
}

}

VelkVersionBadge::VelkVersionBadge(VelkAppVersion version, bool showBuild, QWidget *parent)
    : QWidget(parent), m_version(std::move(version)), m_showBuild(showBuild) {
  setFont(badgeFont());
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleName(text());
}

QString VelkVersionBadge::text() const { return m_showBuild ? m_version.detailedDisplay() : m_version.tag(); }

QSize VelkVersionBadge::sizeHint() const {
  const QFontMetricsF metrics(font());
  const qreal width = metrics.horizontalAdvance(text()) + 2 * horizontalPadding;
  const qreal height = metrics.height() + 2 * verticalPadding;
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

void VelkVersionBadge::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The border lies inside the capsule: inset by half the 1-point line.
  const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = capsule.height() / 2;
  QPainterPath path;
  path.addRoundedRect(capsule, radius, radius);
  painter.fillPath(path, VelkGlassTokens::surface2());
  painter.setPen(QPen(VelkGlassTokens::borderSubtle(), 1.0));
  painter.drawPath(path);
  painter.setPen(VelkGlassTokens::textSecondary());
  painter.setFont(font());
  painter.drawText(QRectF(rect()).adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding),
                   Qt::AlignCenter | Qt::TextSingleLine, text());
}
