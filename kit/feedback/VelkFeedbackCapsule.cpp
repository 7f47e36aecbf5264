// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/feedback/VelkFeedbackCapsule.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Draws the feedback symbol centred in a filled, outlined capsule whose size follows the widget's
// font. The constructor fixes the font and the size policy, sizeHint() adds the padding to the
// symbol's side, and paintEvent() works out the same side again, so a font change moves both
// together.
constexpr qreal horizontalPadding = 6.5;
constexpr qreal verticalPadding = 3;
const QString symbol = QStringLiteral("bubble.left.and.exclamationmark.bubble.right");

int symbolSide(const QWidget &widget) { return static_cast<int>(std::round(QFontMetricsF(widget.font()).height())); }

}

VelkFeedbackCapsule::VelkFeedbackCapsule(QWidget *parent) : QAbstractButton(parent) {
  setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::caption, QFont::DemiBold));
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize VelkFeedbackCapsule::sizeHint() const {
  const int side = symbolSide(*this);
  // Rounded up so that the half pixels of padding are not lost: a side of 14 gives 27 by 20.
  return {static_cast<int>(std::ceil(side + 2 * horizontalPadding)), static_cast<int>(std::ceil(side + 2 * verticalPadding))};
}

void VelkFeedbackCapsule::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // Half the height as the corner radius turns the short ends into semicircles.
  VelkGlassShapes::fillAndOutline(painter, rect(), height() / 2.0, VelkGlassTokens::surface2(), VelkGlassTokens::borderSubtle());
  const int side = symbolSide(*this);
  const QPixmap icon = VelkSymbols::tinted(symbol, VelkGlassTokens::textSecondary(), side, devicePixelRatioF());
  painter.drawPixmap(QPointF((width() - side) / 2.0, (height() - side) / 2.0), icon);
}
