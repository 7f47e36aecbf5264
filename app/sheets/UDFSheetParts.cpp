// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFSheetParts.h"

#include "app/studio/UDFStudioViewModel.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkKitTextStyles.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace UDFSheetParts {

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;
constexpr int kCloseSymbolSide = 18;
}

QLabel *text(const QString &text, qreal points, QFont::Weight weight, const QColor &color) {
  QLabel *label = VelkKitTextStyles::label(text, VelkGlassShapes::designFont(points, weight), color);
  setTextColor(label, color);
  return label;
}

void setTextColor(QWidget *widget, const QColor &color) {
  QPalette colors = widget->palette();
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    colors.setColor(role, color);
  }
  widget->setPalette(colors);
}

void fitWrappedLabel(QLabel *label, int width) {
  label->setWordWrap(true);
  label->setFixedWidth(width);
  label->setFixedHeight(label->text().isEmpty() ? 0 : label->heightForWidth(width));
}

QLabel *symbol(const QString &symbol, const QColor &color, int side, const QWidget *context) {
  auto *label = new QLabel;
  label->setPixmap(VelkSymbols::tinted(symbol, color, side, context != nullptr ? context->devicePixelRatioF() : 1.0));
  label->setFixedSize(side, side);
  return label;
}

QFrame *divider() {
  auto *line = new QFrame;
  line->setFixedHeight(1);
  line->setFrameShape(QFrame::NoFrame);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderSubtle())));
  return line;
}

QAbstractButton *closeButton(const UDFStudioViewModel &viewModel) {
  auto *button = new QToolButton;
  button->setIcon(QIcon(VelkSymbols::tinted(QStringLiteral("xmark.circle.fill"), VelkGlassTokens::textSecondary(), kCloseSymbolSide,
                                            button->devicePixelRatioF())));
  button->setIconSize(QSize(kCloseSymbolSide, kCloseSymbolSide));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  const QString close = viewModel.t(QStringLiteral("Close"), QStringLiteral("Kapat"));
  button->setToolTip(close);
  button->setAccessibleName(close);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 2px; }"
                                       "QToolButton:focus { border: 1px solid %1; border-radius: 6px; }")
                            .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textSecondary())));
  return button;
}

QWidget *header(const QString &symbolName, const QColor &symbolColor, int symbolSide, const QString &title, qreal titlePoints,
                const QString &subtitle, const QList<QWidget *> &trailing) {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(Spacing::wide, Spacing::xLarge, Spacing::wide, Spacing::xLarge);
  layout->setSpacing(Spacing::medium);
  layout->addWidget(symbol(symbolName, symbolColor, symbolSide, row), 0, subtitle.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(Spacing::hairline);
  texts->addWidget(text(title, titlePoints, QFont::Bold, VelkGlassTokens::textPrimary()));
  if (!subtitle.isEmpty()) {
    QLabel *below = text(subtitle, TypeSize::small, QFont::Normal, VelkGlassTokens::textSecondary());
    below->setWordWrap(true);
    texts->addWidget(below);
  }
  layout->addLayout(texts, 1);
  for (QWidget *widget : trailing) {
    layout->addWidget(widget, 0, Qt::AlignVCenter);
  }
  return row;
}

QScrollArea *scrollingColumn(QWidget *column) {
  auto *scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setWidget(column);
  // setWidget turns the column's fill on; the ground behind must show through.
  column->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

QFont monoFont(qreal points, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(static_cast<int>(points));
  font.setWeight(weight);
  return font;
}

void styleField(QLineEdit *field) { velkGlassInputField(field, VelkGlassTokens::Radius::control, Spacing::medium, Spacing::xSmall); }

}
