// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFDiffLineDelegate.h"

#include "app/sheets/UDFDiffLineListModel.h"
#include "app/sheets/UDFSheetParts.h"
#include "core/analysis/UDFDiffLine.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr qreal kDiffRowRadius = 5;
constexpr qreal kAddedOpacity = 0.16;
constexpr qreal kRemovedOpacity = 0.18;
constexpr int kRowGap = 3;
constexpr int kInset = Spacing::xSmall;

QFont prefixFont() { return UDFSheetParts::monoFont(TypeSize::callout, QFont::Bold); }

QColor withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(opacity);
  return color;
}

}

UDFDiffLineDelegate::UDFDiffLineDelegate(QAbstractItemView *view) : QStyledItemDelegate(view), m_view(view) {}

QString UDFDiffLineDelegate::prefix(int kind) {
  switch (static_cast<UDFDiffLineKind>(kind)) {
  case UDFDiffLineKind::added:
    return QStringLiteral("+");
  case UDFDiffLineKind::removed:
    return QString(QChar(0x2212));
  case UDFDiffLineKind::unchanged:
    break;
  }
  return QStringLiteral(" ");
}

QFont UDFDiffLineDelegate::textFont() { return VelkGlassShapes::designFont(TypeSize::callout, QFont::Normal); }

QRect UDFDiffLineDelegate::textRect(const QRect &row) {
  const QRect inner = row.adjusted(kInset, kInset, -kInset, -kInset - kRowGap);
  return inner.adjusted(kPrefixWidth + Spacing::xSmall, 0, 0, 0);
}

QSize UDFDiffLineDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const {
  const int width = std::max(1, m_view->viewport()->width());
  const QRect text = textRect(QRect(0, 0, width, 0));
  const QFontMetrics metrics(textFont());
  const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, text.width()), 0), Qt::TextWordWrap | Qt::AlignLeft,
                                            index.data(Qt::DisplayRole).toString());
  return {width, std::max(bounds.height(), metrics.height()) + 2 * kInset + kRowGap};
}

void UDFDiffLineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  const int kind = index.data(UDFDiffLineListModel::KindRole).toInt();
  const QRect row = option.rect.adjusted(0, 0, 0, -kRowGap);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QColor fill = Qt::transparent;
  QColor sign = VelkGlassTokens::textMuted();
  if (kind == static_cast<int>(UDFDiffLineKind::added)) {
    fill = withOpacity(VelkGlassTokens::success(), kAddedOpacity);
    sign = VelkGlassTokens::success();
  } else if (kind == static_cast<int>(UDFDiffLineKind::removed)) {
    fill = withOpacity(VelkGlassTokens::danger(), kRemovedOpacity);
    sign = VelkGlassTokens::danger();
  }
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  const QColor outline = selected ? VelkGlassTokens::textSecondary() : QColor();
  if (selected && fill.alpha() == 0) {
    fill = VelkGlassTokens::surface2();
  }
  VelkGlassShapes::fillAndOutline(*painter, row, kDiffRowRadius, fill, outline);
  const QRect text = textRect(option.rect);
  painter->setFont(prefixFont());
  painter->setPen(sign);
  painter->drawText(QRect(row.left() + kInset, text.top(), kPrefixWidth, QFontMetrics(prefixFont()).height()),
                    Qt::AlignLeft | Qt::AlignTop, prefix(kind));
  painter->setFont(textFont());
  painter->setPen(VelkGlassTokens::textPrimary());
  painter->drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
  painter->restore();
}
