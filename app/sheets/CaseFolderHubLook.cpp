// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderHubLook.h"

#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkKitTextStyles.h"
#include "kit/ui/glass/VelkProductPalette.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFontDatabase>
#include <QLabel>

namespace CaseFolderHubLook {

QColor accent() { return VelkProductPalette(VelkProductPalette::deepIndigo).accentColor(); }

QWidget *band(const QColor &color, qreal opacity, QWidget *parent) {
  auto *row = new QWidget(parent);
  row->setObjectName(QStringLiteral("caseFolderBand"));
  row->setAttribute(Qt::WA_StyledBackground);
  QColor fill = color;
  fill.setAlphaF(opacity);
  row->setStyleSheet(QStringLiteral("#caseFolderBand { background: %1; }").arg(VelkGlassTokens::styleSheetColor(fill)));
  return row;
}

QWidget *hairline(QWidget *parent) {
  auto *line = new QWidget(parent);
  line->setObjectName(QStringLiteral("caseFolderHairline"));
  line->setAttribute(Qt::WA_StyledBackground);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("#caseFolderHairline { background: %1; }")
                          .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderSubtle())));
  return line;
}

QLabel *symbol(const QString &name, const QColor &color, int side, QWidget *parent) {
  auto *icon = new QLabel(parent);
  icon->setPixmap(VelkSymbols::tinted(name, color, side, 2.0));
  icon->setFixedSize(side, side);
  icon->setScaledContents(true);
  return icon;
}

QLabel *text(const QFont &font, const QColor &color, QWidget *parent) {
  QLabel *label = VelkKitTextStyles::label(QString(), font, color);
  label->setParent(parent);
  return label;
}

QFont monospaced(qreal points, bool bold) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A design point is one logical pixel; Qt's point is 1/72 inch at 96 dots per inch.
  font.setPointSizeF(points * 72.0 / 96.0);
  font.setBold(bold);
  return font;
}

QString scrollBarStyleSheet() {
  return QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }"
                        "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; margin: 2px; }"
                        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
      .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderStrong()));
}

VelkGlassLabelButton *primaryButton(const QString &symbolName, QWidget *parent) {
  auto *button = new VelkGlassLabelButton(symbolName, QString(), parent);
  button->setButtonStyle(VelkPrimaryButtonStyle{});
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

VelkGlassLabelButton *glassButton(const QString &symbolName, QWidget *parent) {
  auto *button = new VelkGlassLabelButton(symbolName, QString(), parent);
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

}
