// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFSymbolView.h"

#include "kit/ui/symbols/VelkSymbols.h"

#include <QPainter>

UDFSymbolView::UDFSymbolView(const QString &symbol, const QColor &color, int side, QWidget *parent)
    : QWidget(parent), m_symbol(symbol), m_color(color) {
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void UDFSymbolView::setSymbol(const QString &symbol, const QColor &color) {
  if (symbol == m_symbol && color == m_color) {
    return;
  }
  m_symbol = symbol;
  m_color = color;
  update();
}

void UDFSymbolView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.drawPixmap(rect(), VelkSymbols::tinted(m_symbol, m_color, width(), devicePixelRatioF()));
}
