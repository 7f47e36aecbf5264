// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFCapsuleLabel.h"

#include "app/sheets/UDFSheetParts.h"
#include "kit/ui/glass/VelkGlassShapes.h"

#include <QPainter>

UDFCapsuleLabel::UDFCapsuleLabel(const QString &text, const QFont &font, const QColor &textColor, const QColor &fill,
                                 int horizontalInset, int verticalInset, QWidget *parent)
    : QLabel(parent), m_fill(fill) {
  setTextFormat(Qt::PlainText);
  setText(text);
  setFont(font);
  UDFSheetParts::setTextColor(this, textColor);
  setContentsMargins(horizontalInset, verticalInset, horizontalInset, verticalInset);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void UDFCapsuleLabel::paintEvent(QPaintEvent *event) {
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawPath(VelkGlassShapes::capsule(rect()));
  }
  QLabel::paintEvent(event);
}
