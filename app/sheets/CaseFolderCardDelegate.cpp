// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderCardDelegate.h"

#include "kit/ui/glass/VelkButtonStyles.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QAbstractItemView>
#include <QPainter>

#include <cmath>

namespace {
// The list's own margin at each side of its cards.
constexpr int kCardSideMargin = VelkGlassTokens::Spacing::xxLarge;
}

CaseFolderCardDelegate::CaseFolderCardDelegate(QAbstractItemView *view, qreal padding, qreal cornerRadius)
    : QStyledItemDelegate(view), m_view(view), m_padding(padding), m_cornerRadius(cornerRadius) {}

QRect CaseFolderCardDelegate::cardRect(const QRect &rowRect) { return rowRect.adjusted(kCardSideMargin, 0, -kCardSideMargin, 0); }

int CaseFolderCardDelegate::contentWidth() const {
  const int padding = static_cast<int>(std::lround(m_padding));
  return std::max(0, m_view->viewport()->width() - 2 * kCardSideMargin - 2 * padding);
}

QSize CaseFolderCardDelegate::buttonSize() const {
  const VelkButtonLook look = VelkGlassButtonStyle{false}.look(false);
  const QFontMetricsF metrics(look.font);
  return QSizeF(metrics.horizontalAdvance(m_buttonTitle) + look.padding.left() + look.padding.right(),
                metrics.height() + look.padding.top() + look.padding.bottom())
      .toSize();
}

void CaseFolderCardDelegate::paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  const bool current = m_view->currentIndex() == index && m_view->hasFocus();
  const QRectF card = QRectF(cardRect(option.rect)).adjusted(0.5, 0.5, -0.5, -0.5);
  VelkGlassShapes::fillAndOutline(painter, card, m_cornerRadius, VelkGlassTokens::surface1(),
                                  current ? m_accent : VelkGlassTokens::borderSubtle());
}

void CaseFolderCardDelegate::paintButton(QPainter &painter, const QRect &rect) const {
  const VelkButtonLook look = VelkGlassButtonStyle{false}.look(false);
  VelkGlassShapes::fillAndOutline(painter, QRectF(rect), look.cornerRadius, look.fill, look.outline);
  painter.setFont(look.font);
  painter.setPen(look.foreground);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, m_buttonTitle);
}
