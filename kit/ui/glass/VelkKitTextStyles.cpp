// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkKitTextStyles.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace VelkKitTextStyles {

namespace {

QFont mono(qreal points, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(points * 72.0 / 96.0);
  font.setWeight(weight);
  return font;
}

}

QFont styleFont(TextStyle style) {
  using VelkGlassShapes::designFont;
  switch (style) {
  case TextStyle::headline:
    return designFont(VelkGlassTokens::TypeSize::headline, QFont::Bold);
  case TextStyle::subheadlineMonoBold:
    return mono(11, QFont::Bold);
  case TextStyle::caption:
    return designFont(VelkGlassTokens::TypeSize::caption, QFont::Normal);
  case TextStyle::captionMedium:
    return designFont(VelkGlassTokens::TypeSize::caption, QFont::Medium);
  case TextStyle::captionSemibold:
    return designFont(VelkGlassTokens::TypeSize::caption, QFont::DemiBold);
  case TextStyle::caption2:
    return designFont(VelkGlassTokens::TypeSize::caption, QFont::Normal);
  case TextStyle::caption2Mono:
    return mono(10, QFont::Normal);
  case TextStyle::caption2MonoBold:
    return mono(10, QFont::Bold);
  case TextStyle::mono10:
    return mono(10, QFont::Normal);
  case TextStyle::mono95Bold:
    return mono(9.5, QFont::Bold);
  case TextStyle::body11:
    return designFont(VelkGlassTokens::TypeSize::small, QFont::Normal);
  case TextStyle::title16Bold:
    return designFont(VelkGlassTokens::TypeSize::title2, QFont::Bold);
  }
  return designFont(VelkGlassTokens::TypeSize::caption, QFont::Normal);
}

QLabel *label(const QString &text, const QFont &font, const QColor &color) {
  auto *result = new QLabel(text);
  result->setTextFormat(Qt::PlainText);
  result->setFont(font);
  QPalette palette = result->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  result->setPalette(palette);
  return result;
}

QWidget *symbolLabel(const QString &symbol, const QString &text, const QColor &color, bool wraps) {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(VelkGlassTokens::Spacing::xSmall);
  const QFont headline = styleFont(TextStyle::headline);
  const int side = QFontMetrics(headline).height();
  auto *icon = new QLabel;
  icon->setPixmap(VelkSymbols::tinted(symbol, color, side, row->devicePixelRatioF()));
  layout->addWidget(icon);
  QLabel *words = label(text, headline, color);
  words->setWordWrap(wraps);
  layout->addWidget(words, wraps ? 1 : 0);
  if (!wraps) {
    layout->addStretch(1);
  }
  return row;
}

QColor levelColor(VelkLogLevel level) {
  switch (level) {
  case VelkLogLevel::debug:
    return VelkGlassTokens::textMuted();
  case VelkLogLevel::info:
    return VelkGlassTokens::success();
  case VelkLogLevel::warn:
    return VelkGlassTokens::warning();
  case VelkLogLevel::error:
    return VelkGlassTokens::danger();
  }
  return VelkGlassTokens::textMuted();
}

void fillWithScrollingColumn(QWidget *view, QWidget *column) {
  auto *scroll = new QScrollArea;
  scroll->setWidget(column);
  // setWidget turns the column's fill on; the ground behind must show through.
  column->setAutoFillBackground(false);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto *layout = new QVBoxLayout(view);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
}

void clearLayout(QLayout *layout) {
  while (QLayoutItem *item = layout->takeAt(0)) {
    delete item->widget();
    if (QLayout *inner = item->layout()) {
      clearLayout(inner);
    }
    delete item;
  }
}

}
