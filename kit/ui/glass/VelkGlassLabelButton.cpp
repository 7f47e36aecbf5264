// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkGlassLabelButton.h"

#include "kit/ui/glass/VelkActivityIndicator.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qreal symbolGap = 5;
constexpr qreal kDisabledOpacity = 0.45;

qreal symbolSide(const QFont &font) { return std::round(QFontMetricsF(font).height() * 0.95); }

}

VelkGlassLabelButton::VelkGlassLabelButton(QString symbol, const QString &title, QWidget *parent)
    : QAbstractButton(parent), m_symbol(std::move(symbol)) {
  setText(title);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(title);
}

void VelkGlassLabelButton::setTitleFont(const QFont &font) {
  m_titleFont = font;
  updateGeometry();
  update();
}

void VelkGlassLabelButton::setPadding(const QMarginsF &padding) {
  m_padding = padding;
  updateGeometry();
  update();
}

void VelkGlassLabelButton::setBusy(bool busy) {
  if (busy == m_busy) {
    return;
  }
  m_busy = busy;
  if (!m_turning) {
    m_turning = VelkActivityIndicator::turning(this);
  }
  if (busy) {
    m_turning->start();
  } else {
    m_turning->stop();
  }
  updateGeometry();
  update();
}

void VelkGlassLabelButton::setButtonStyle(Style style) {
  m_style = style;
  updateGeometry();
  update();
}

VelkButtonLook VelkGlassLabelButton::look() const {
  VelkButtonLook result = std::visit([this](const auto &style) { return style.look(isDown()); }, m_style);
  if (m_titleFont) {
    result.font = *m_titleFont;
  }
  if (m_padding) {
    result.padding = *m_padding;
  }
  return result;
}

QSize VelkGlassLabelButton::sizeHint() const {
  const VelkButtonLook style = look();
  const QFontMetricsF metrics(style.font);
  const qreal side = showsMark() ? symbolSide(style.font) : 0;
  const qreal gap = showsMark() ? symbolGap : 0;
  const qreal textWidth = text().isEmpty() ? 0 : gap + metrics.horizontalAdvance(text());
  const qreal width = side + textWidth + style.padding.left() + style.padding.right();
  const qreal height = std::max(side, metrics.height()) + style.padding.top() + style.padding.bottom();
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void VelkGlassLabelButton::paintEvent(QPaintEvent *) {
  const VelkButtonLook style = look();
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  // A button that cannot be pressed is drawn faded; the one the keyboard is on is outlined
  // strongly, so that a sheet can be worked through with Tab alone.
  painter.setOpacity(isEnabled() ? style.opacity : style.opacity * kDisabledOpacity);
  const QColor outline = hasFocus() ? VelkGlassTokens::textPrimary() : style.outline;
  VelkGlassShapes::fillAndOutline(painter, rect(), std::min<qreal>(style.cornerRadius, height() / 2.0), style.fill, outline);
  const QRectF inner = QRectF(rect()).marginsRemoved(style.padding);
  const qreal side = showsMark() ? symbolSide(style.font) : 0;
  const qreal gap = showsMark() ? symbolGap : 0;
  const QFontMetricsF metrics(style.font);
  const qreal contentWidth = side + (text().isEmpty() ? 0 : gap + metrics.horizontalAdvance(text()));
  qreal x = inner.left() + std::max<qreal>(0, (inner.width() - contentWidth) / 2);
  const QRectF mark(x, inner.center().y() - side / 2, side, side);
  if (m_busy) {
    VelkActivityIndicator::paint(painter, mark, m_turning->currentValue().toReal(), style.foreground);
  } else if (!m_symbol.isEmpty()) {
    painter.drawPixmap(mark.topLeft(),
                       VelkSymbols::tinted(m_symbol, style.foreground, static_cast<int>(side), devicePixelRatioF()));
  }
  if (!text().isEmpty()) {
    x += side + gap;
    painter.setFont(style.font);
    painter.setPen(style.foreground);
    const QRectF textRect(x, inner.top(), inner.right() - x, inner.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(text(), Qt::ElideRight, textRect.width()));
  }
}
