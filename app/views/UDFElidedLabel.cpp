// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFElidedLabel.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
// Room for the ellipsis and a letter or two.
constexpr int kMinimumWidth = 24;
}

UDFElidedLabel::UDFElidedLabel(Qt::TextElideMode mode, const QFont &font, const QColor &color, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_color(color) {
  QWidget::setFont(font);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UDFElidedLabel::setText(const QString &text) {
  // Skips the new layout pass and repaint when the text is unchanged.
  if (text == m_text) {
    return;
  }
  m_text = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

void UDFElidedLabel::setColor(const QColor &color) {
  m_color = color;
  update();
}

// Hides QWidget::setFont, which is not virtual; a call through a QWidget pointer goes past this
// one.
void UDFElidedLabel::setFont(const QFont &font) {
  QWidget::setFont(font);
  updateGeometry();
  update();
}

void UDFElidedLabel::setMaximumTextWidth(int width) {
  m_maximumTextWidth = width;
  updateGeometry();
}

// Cut for the current width at each call, so a resize needs no stored text to be renewed.
QString UDFElidedLabel::shownText() const { return fontMetrics().elidedText(m_text, m_mode, width()); }

QSize UDFElidedLabel::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // One spare pixel is added before the cap: a text 100 wide asks for 101, one 300 wide under a
  // cap of 210 asks for 210.
  return {std::min(metrics.horizontalAdvance(m_text) + 1, m_maximumTextWidth), metrics.height()};
}

// A text shorter than the floor asks for its own width, not 24.
QSize UDFElidedLabel::minimumSizeHint() const { return {std::min(kMinimumWidth, sizeHint().width()), fontMetrics().height()}; }

void UDFElidedLabel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(m_color);
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}
