// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFCardButton.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr qreal kFocusRingWidth = 1.5;
}

UDFCardButton::UDFCardButton(qreal padding, qreal cornerRadius, const QColor &accent, QWidget *parent)
    : QAbstractButton(parent), m_cornerRadius(cornerRadius), m_accent(accent) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  auto *layout = new QVBoxLayout(this);
  const int margin = static_cast<int>(std::lround(padding));
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(0);
}

void UDFCardButton::setContent(QWidget *content) {
  content->setAttribute(Qt::WA_TransparentForMouseEvents);
  layout()->addWidget(content);
}

QSize UDFCardButton::sizeHint() const { return layout()->sizeHint(); }

QSize UDFCardButton::minimumSizeHint() const { return layout()->minimumSize(); }

bool UDFCardButton::hasHeightForWidth() const { return layout()->hasHeightForWidth(); }

int UDFCardButton::heightForWidth(int width) const {
  return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
}

void UDFCardButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor fill = isDown()    ? VelkGlassTokens::surface3()
                      : m_hovered ? VelkGlassTokens::surface2()
                                  : VelkGlassTokens::surface1();
  VelkGlassShapes::fillAndOutline(painter, rect(), m_cornerRadius, fill, VelkGlassTokens::borderSubtle());
  if (hasFocus()) {
    QPen ring(m_accent, kFocusRingWidth);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = kFocusRingWidth / 2;
    painter.drawPath(VelkGlassShapes::roundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_cornerRadius - inset));
  }
}

void UDFCardButton::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void UDFCardButton::enterEvent(QEnterEvent *event) {
  m_hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void UDFCardButton::leaveEvent(QEvent *event) {
  m_hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}
