// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderSearchHitDelegate.h"

#include "app/sheets/CaseFolderSearchHitModel.h"
#include "app/sheets/UDFSealMark.h"
#include "app/sheets/UDFSheetParts.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QAbstractItemView>
#include <QPainter>

#include <climits>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr qreal kHitPadding = 12;
constexpr qreal kHitCornerRadius = 11;
constexpr int kHitSymbolSide = 16;
constexpr int kHitRowGap = Spacing::xSmall;
constexpr int kSnippetRadius = 6;
constexpr qreal kSnippetShade = 0.24;
constexpr int kSnippetHorizontal = Spacing::small;
constexpr int kSnippetVertical = Spacing::compact;
constexpr int kBadgeHorizontal = Spacing::snug;
constexpr int kBadgeVertical = Spacing::hairline;

QFont hitTitleFont() { return VelkGlassShapes::designFont(TypeSize::callout, QFont::DemiBold); }
QFont hitSnippetFont() { return VelkGlassShapes::designFont(TypeSize::body, QFont::Normal); }
QFont hitBadgeFont() { return UDFSheetParts::monoFont(TypeSize::footnote, QFont::Bold); }

QSize hitBadgeSize(const QString &text) {
  const QFontMetrics metrics(hitBadgeFont());
  return {metrics.horizontalAdvance(text) + 2 * kBadgeHorizontal, metrics.height() + 2 * kBadgeVertical};
}

}

CaseFolderSearchHitDelegate::CaseFolderSearchHitDelegate(QAbstractItemView *view)
    : CaseFolderCardDelegate(view, kHitPadding, kHitCornerRadius) {}

QString CaseFolderSearchHitDelegate::badgeText(int matchCount) { return QString::number(matchCount) + QStringLiteral("×"); }

int CaseFolderSearchHitDelegate::headerHeight() const {
  return std::max(
      {kHitSymbolSide, QFontMetrics(hitTitleFont()).height(), hitBadgeSize(QStringLiteral("0")).height(), buttonSize().height()});
}

int CaseFolderSearchHitDelegate::snippetHeight(const QString &snippet) const {
  const int textWidth = std::max(1, contentWidth() - 2 * kSnippetHorizontal);
  const QRect bounds = QFontMetrics(hitSnippetFont())
                           .boundingRect(QRect(0, 0, textWidth, INT_MAX), Qt::AlignLeft | Qt::TextWordWrap, snippet);
  return bounds.height() + 2 * kSnippetVertical;
}

QRect CaseFolderSearchHitDelegate::openButtonRect(const QRect &rect) const {
  const QRect inner = cardRect(rect).adjusted(int(kHitPadding), int(kHitPadding), -int(kHitPadding), -int(kHitPadding));
  const QSize size = buttonSize();
  const int top = inner.top() + (headerHeight() - size.height()) / 2;
  return {inner.right() + 1 - size.width(), top, size.width(), size.height()};
}

QRect CaseFolderSearchHitDelegate::markRect(const QRect &rect) const {
  const QRect inner = cardRect(rect).adjusted(int(kHitPadding), int(kHitPadding), -int(kHitPadding), -int(kHitPadding));
  const int middle = inner.top() + headerHeight() / 2;
  return {inner.left(), middle - kHitSymbolSide / 2, kHitSymbolSide, kHitSymbolSide};
}

QSize CaseFolderSearchHitDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const {
  int height = 2 * int(kHitPadding) + headerHeight();
  for (const QString &snippet : index.data(CaseFolderSearchHitModel::snippetsRole).toStringList()) {
    height += kHitRowGap + snippetHeight(snippet);
  }
  return {view()->viewport()->width(), height};
}

void CaseFolderSearchHitDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  paintCard(*painter, option, index);
  const QRect inner = cardRect(option.rect).adjusted(int(kHitPadding), int(kHitPadding), -int(kHitPadding), -int(kHitPadding));
  const int header = headerHeight();
  const int middle = inner.top() + header / 2;

  const UDFSealMark mark = UDFSealMark::of(index.data(CaseFolderSearchHitModel::isSignedRole).toBool(),
                                           static_cast<UDFSignatureSeal>(index.data(CaseFolderSearchHitModel::sealRole).toInt()),
                                           accent());
  const QPixmap symbol = VelkSymbols::tinted(mark.symbol, mark.color, kHitSymbolSide, painter->device()->devicePixelRatioF());
  painter->drawPixmap(markRect(option.rect), symbol);

  const QRect button = openButtonRect(option.rect);
  paintButton(*painter, button);

  const QString badge = badgeText(index.data(CaseFolderSearchHitModel::matchCountRole).toInt());
  const QSize badgeExtent = hitBadgeSize(badge);
  const int titleLeft = inner.left() + kHitSymbolSide + Spacing::small;
  const int titleRoom = button.left() - Spacing::small - badgeExtent.width() - Spacing::small - titleLeft;
  const QFontMetrics titleMetrics(hitTitleFont());
  const QString title = titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, std::max(0, titleRoom));
  const int titleWidth = titleMetrics.horizontalAdvance(title);
  painter->setFont(hitTitleFont());
  painter->setPen(VelkGlassTokens::textPrimary());
  painter->drawText(QRect(titleLeft, inner.top(), titleWidth + 1, header), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    title);

  const QRectF badgeRect(titleLeft + titleWidth + Spacing::small, middle - badgeExtent.height() / 2.0, badgeExtent.width(),
                         badgeExtent.height());
  painter->setPen(Qt::NoPen);
  painter->setBrush(accent());
  painter->drawPath(VelkGlassShapes::capsule(badgeRect));
  painter->setFont(hitBadgeFont());
  painter->setPen(VelkGlassTokens::textBright());
  painter->drawText(badgeRect, Qt::AlignCenter | Qt::TextSingleLine, badge);

  QColor shade(Qt::black);
  shade.setAlphaF(kSnippetShade);
  int top = inner.top() + header;
  painter->setFont(hitSnippetFont());
  for (const QString &snippet : index.data(CaseFolderSearchHitModel::snippetsRole).toStringList()) {
    top += kHitRowGap;
    const QRect box(inner.left(), top, inner.width(), snippetHeight(snippet));
    painter->setPen(Qt::NoPen);
    painter->setBrush(shade);
    painter->drawRoundedRect(box, kSnippetRadius, kSnippetRadius);
    painter->setPen(VelkGlassTokens::textSecondary());
    painter->drawText(box.adjusted(kSnippetHorizontal, kSnippetVertical, -kSnippetHorizontal, -kSnippetVertical),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, snippet);
    top = box.bottom() + 1;
  }
  painter->restore();
}
