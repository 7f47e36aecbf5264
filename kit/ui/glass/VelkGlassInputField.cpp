// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkGlassInputField.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QLineEdit>

QString velkGlassInputFieldStyleSheet(qreal cornerRadius, qreal horizontalPadding, qreal verticalPadding) {
  return QStringLiteral("QLineEdit { color: %1; background-color: %2; border: 1px solid %3; border-radius: %4px;"
                        " padding: %5px %6px; selection-background-color: %7; }")
      .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textPrimary()),
           VelkGlassTokens::styleSheetColor(VelkGlassTokens::surface2()),
           VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderSubtle()), QString::number(cornerRadius),
           // The 1-point border sits inside the field: it takes its width from the padding.
           QString::number(std::max<qreal>(0, verticalPadding - 1)), QString::number(std::max<qreal>(0, horizontalPadding - 1)),
           VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderStrong()));
}

void velkGlassInputField(QLineEdit *field, qreal cornerRadius, qreal horizontalPadding, qreal verticalPadding) {
  field->setFrame(false);
  field->setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::control, QFont::Normal));
  field->setAttribute(Qt::WA_MacShowFocusRect, false);
  field->setStyleSheet(velkGlassInputFieldStyleSheet(cornerRadius, horizontalPadding, verticalPadding));
}
