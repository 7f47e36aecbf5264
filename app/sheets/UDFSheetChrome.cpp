// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFSheetChrome.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace UDFSheetChrome {

namespace {
constexpr int kCloseSymbolSide = 18;
}

QFont systemFont(qreal points, QFont::Weight weight) { return VelkGlassShapes::designFont(points, weight); }

QFont monospacedFont(qreal points) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(VelkGlassShapes::designFont(points, QFont::Normal).pointSizeF());
  return font;
}

QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  label->setPalette(palette);
  return label;
}

QLabel *symbol(const QString &name, const QColor &color, int side, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setFixedSize(side, side);
  label->setPixmap(VelkSymbols::tinted(name, color, side, label->devicePixelRatioF()));
  return label;
}

QToolButton *closeButton(const QString &accessibleName, QWidget *parent) {
  auto *close = new QToolButton(parent);
  close->setIcon(QIcon(VelkSymbols::tinted(QStringLiteral("xmark.circle.fill"), VelkGlassTokens::textSecondary(),
                                           kCloseSymbolSide, close->devicePixelRatioF())));
  close->setIconSize(QSize(kCloseSymbolSide, kCloseSymbolSide));
  close->setAutoRaise(true);
  close->setFocusPolicy(Qt::NoFocus);
  close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  close->setAccessibleName(accessibleName);
  close->setToolTip(accessibleName);
  return close;
}

QFrame *divider(QWidget *parent) {
  auto *line = new QFrame(parent);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderSubtle())));
  return line;
}

QScrollArea *scrollingColumn(QWidget *column, QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setWidget(column);
  // setWidget turns the column's fill on; the ground behind must show through.
  column->setAutoFillBackground(false);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

QCheckBox *toggle(QWidget *parent) {
  auto *box = new QCheckBox(parent);
  box->setFont(systemFont(VelkGlassTokens::TypeSize::control));
  box->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textPrimary())));
  return box;
}

}
