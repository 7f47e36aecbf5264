// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFHairline.h"

#include "kit/ui/glass/VelkGlassTokens.h"

#include <QPainter>

UDFHairline::UDFHairline(Qt::Orientation orientation, QWidget *parent) : QWidget(parent) {
  if (orientation == Qt::Horizontal) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    setFixedWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UDFHairline::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), VelkGlassTokens::borderSubtle());
}
