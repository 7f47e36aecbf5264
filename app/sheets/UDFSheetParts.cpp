// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFSheetParts.h"

#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFTargetDocument.h"
#include "kit/ui/glass/VelkGlassInputField.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkKitTextStyles.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QCheckBox>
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
constexpr int kStripSymbolSide = 14;
constexpr qreal kErrorTint = 0.12;
}

QFont systemFont(qreal points, QFont::Weight weight) { return VelkGlassShapes::designFont(points, weight); }

QFont monoFont(qreal points, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(systemFont(points).pointSizeF());
  font.setWeight(weight);
  return font;
}

QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent) {
  QLabel *label = VelkKitTextStyles::label(text, font, color);
  label->setParent(parent);
  setTextColor(label, color);
  return label;
}

QLabel *text(const QString &text, qreal points, QFont::Weight weight, const QColor &color) {
  return textLabel(text, systemFont(points, weight), color);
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

QLabel *symbol(const QString &name, const QColor &color, int side, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setFixedSize(side, side);
  label->setPixmap(VelkSymbols::tinted(name, color, side, label->devicePixelRatioF()));
  return label;
}

QFrame *divider(QWidget *parent) {
  auto *line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setFrameShape(QFrame::NoFrame);
  line->setStyleSheet(
      QStringLiteral("background: %1; border: none;").arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderSubtle())));
  return line;
}

QToolButton *closeButton(const UDFStudioTexts &texts, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setIcon(QIcon(VelkSymbols::tinted(QStringLiteral("xmark.circle.fill"), VelkGlassTokens::textSecondary(),
                                            kCloseSymbolSide, button->devicePixelRatioF())));
  button->setIconSize(QSize(kCloseSymbolSide, kCloseSymbolSide));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  const QString close = texts.t(QStringLiteral("Close"), QStringLiteral("Kapat"));
  button->setToolTip(close);
  button->setAccessibleName(close);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 2px; }"));
  return button;
}

QString documentLine(const UDFStudioTexts &texts, const UDFTargetDocument &document) {
  return texts.t(QStringLiteral("Document: "), QStringLiteral("Belge: ")) + document.title();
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

QScrollArea *scrollingColumn(QWidget *column, QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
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

void styleField(QLineEdit *field) {
  velkGlassInputField(field, VelkGlassTokens::Radius::control, Spacing::medium, Spacing::xSmall);
}

QCheckBox *toggle(QWidget *parent) {
  auto *box = new QCheckBox(parent);
  box->setFont(systemFont(TypeSize::control));
  box->setStyleSheet(
      QStringLiteral("QCheckBox { color: %1; }").arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textPrimary())));
  return box;
}

QWidget *band(const QColor &color, qreal opacity, QWidget *parent) {
  auto *row = new QWidget(parent);
  row->setObjectName(QStringLiteral("sheetBand"));
  row->setAttribute(Qt::WA_StyledBackground);
  QColor fill = color;
  fill.setAlphaF(opacity);
  row->setStyleSheet(QStringLiteral("#sheetBand { background: %1; }").arg(VelkGlassTokens::styleSheetColor(fill)));
  return row;
}

QWidget *errorStrip(QLabel *&message, QWidget *parent) {
  auto *strip = new QWidget(parent);
  auto *column = new QVBoxLayout(strip);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QWidget *tinted = band(VelkGlassTokens::danger(), kErrorTint, strip);
  auto *row = new QHBoxLayout(tinted);
  row->setContentsMargins(Spacing::xxLarge, Spacing::small, Spacing::xxLarge, Spacing::small);
  row->setSpacing(Spacing::medium);
  row->addWidget(symbol(QStringLiteral("exclamationmark.triangle.fill"), VelkGlassTokens::danger(), kStripSymbolSide, tinted), 0,
                 Qt::AlignTop);
  message = textLabel(QString(), systemFont(TypeSize::callout, QFont::Medium), VelkGlassTokens::danger(), tinted);
  message->setWordWrap(true);
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(message, 1);
  column->addWidget(tinted);
  column->addWidget(divider(strip));
  return strip;
}
}
