// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderHubLook.h"

#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkProductPalette.h"

namespace CaseFolderHubLook {

QColor accent() { return VelkProductPalette(VelkProductPalette::deepIndigo).accentColor(); }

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
