// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderVerifyRowDelegate.h"

#include "app/sheets/CaseFolderVerifyItemModel.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTextLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr qreal kRowPadding = 10;
constexpr qreal kRowCornerRadius = 10;
constexpr int kRowIconSide = 18;
constexpr int kRowLineGap = Spacing::hairline;
constexpr int kRowDetailLines = 2;

QFont rowPathFont() { return VelkGlassShapes::designFont(TypeSize::callout, QFont::DemiBold); }
QFont rowDetailFont() { return VelkGlassShapes::designFont(TypeSize::footnote, QFont::Normal); }

using Mark = CaseFolderVerifyItemModel::Mark;

QColor markColor(Mark mark) {
  switch (mark) {
  case Mark::intact:
    return VelkGlassTokens::success();
  case Mark::unsignedFile:
    return VelkGlassTokens::textMuted();
  case Mark::problem:
    break;
  }
  return VelkGlassTokens::danger();
}

QString markSymbol(Mark mark) {
  switch (mark) {
  case Mark::intact:
    return QStringLiteral("checkmark.seal.fill");
  case Mark::unsignedFile:
    return QStringLiteral("doc.text");
  case Mark::problem:
    break;
  }
  return QStringLiteral("xmark.octagon.fill");
}

// `text` wrapped into at most `maxLines` lines of `width`, the last one cut with an ellipsis
// when more would follow.
QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines) {
  QStringList lines;
  QTextLayout layout(text, font);
  layout.beginLayout();
  for (int i = 0; i < maxLines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
      break;
    }
    line.setLineWidth(width);
    if (i == maxLines - 1) {
      lines.append(QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
    } else {
      lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
  }
  layout.endLayout();
  return lines;
}

}

CaseFolderVerifyRowDelegate::CaseFolderVerifyRowDelegate(QAbstractItemView *view)
    : CaseFolderCardDelegate(view, kRowPadding, kRowCornerRadius) {}

int CaseFolderVerifyRowDelegate::contentHeight() const {
  const int text = QFontMetrics(rowPathFont()).height() + kRowLineGap + kRowDetailLines * QFontMetrics(rowDetailFont()).height();
  return std::max({text, kRowIconSide, buttonSize().height()});
}

QRect CaseFolderVerifyRowDelegate::openButtonRect(const QRect &rect) const {
  const QRect inner = cardRect(rect).adjusted(int(kRowPadding), int(kRowPadding), -int(kRowPadding), -int(kRowPadding));
  const QSize size = buttonSize();
  return {inner.right() + 1 - size.width(), inner.center().y() - size.height() / 2, size.width(), size.height()};
}

QSize CaseFolderVerifyRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const {
  return {view()->viewport()->width(), contentHeight() + 2 * int(kRowPadding)};
}

void CaseFolderVerifyRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  paintCard(*painter, option, index);
  const QRect inner = cardRect(option.rect).adjusted(int(kRowPadding), int(kRowPadding), -int(kRowPadding), -int(kRowPadding));
  const auto mark = static_cast<Mark>(index.data(CaseFolderVerifyItemModel::markRole).toInt());
  const QPixmap icon = VelkSymbols::tinted(markSymbol(mark), markColor(mark), kRowIconSide,
                                           painter->device()->devicePixelRatioF());
  painter->drawPixmap(QRect(inner.left(), inner.center().y() - kRowIconSide / 2, kRowIconSide, kRowIconSide), icon);

  const QRect button = openButtonRect(option.rect);
  paintButton(*painter, button);

  const int textLeft = inner.left() + kRowIconSide + Spacing::medium;
  const int textWidth = std::max(1, button.left() - Spacing::medium - textLeft);
  const QFontMetrics pathMetrics(rowPathFont());
  const QFontMetrics detailMetrics(rowDetailFont());
  const QStringList detail = wrappedLines(index.data(CaseFolderVerifyItemModel::detailLineRole).toString(), rowDetailFont(),
                                          textWidth, kRowDetailLines);
  const int textHeight = pathMetrics.height() +
                         (detail.isEmpty() ? 0 : kRowLineGap + int(detail.size()) * detailMetrics.height());
  int top = inner.center().y() - textHeight / 2;
  painter->setFont(rowPathFont());
  painter->setPen(VelkGlassTokens::textPrimary());
  painter->drawText(QRect(textLeft, top, textWidth, pathMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    pathMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, textWidth));
  top += pathMetrics.height() + kRowLineGap;
  painter->setFont(rowDetailFont());
  painter->setPen(VelkGlassTokens::textSecondary());
  for (const QString &line : detail) {
    painter->drawText(QRect(textLeft, top, textWidth, detailMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
    top += detailMetrics.height();
  }
  painter->restore();
}
