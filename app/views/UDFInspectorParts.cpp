// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFInspectorParts.h"

#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassCard.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkProductPalette.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr qreal kCardInset = 12;
}

namespace UDFInspectorParts {

VelkGlassCard *card(int spacing, QVBoxLayout *&content, QWidget *parent) {
  auto *glass = new VelkGlassCard(kCardInset, kCardInset, nullptr, parent);
  content = static_cast<QVBoxLayout *>(glass->layout());
  content->setSpacing(spacing);
  glass->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  return glass;
}

QLabel *plainLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

QLabel *cardTitle(const QString &text, QWidget *parent) {
  return plainLabel(text, VelkGlassShapes::designFont(TypeSize::control, QFont::DemiBold), VelkGlassTokens::textPrimary(),
                    parent);
}

QFont monospaced(qreal points, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setStyleHint(QFont::Monospace);
  font.setPointSizeF(VelkGlassShapes::designFont(points, weight).pointSizeF());
  font.setWeight(weight);
  return font;
}

VelkGlassButton *textButton(const QString &title, QWidget *parent) {
  auto *button = new VelkGlassButton(title, VelkGlassButtonStyle{false}, parent);
  // A click must not take the focus (and the selection) from the page.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QComboBox *popUpPicker(QWidget *parent) {
  auto *picker = new QComboBox(parent);
  picker->setFocusPolicy(Qt::NoFocus);
  picker->setFont(VelkGlassShapes::designFont(TypeSize::small, QFont::Normal));
  picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  picker->setMinimumContentsLength(1);
  picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  picker->setStyleSheet(
      QStringLiteral("QComboBox { color: %1; background-color: %2; border: 1px solid %3; border-radius: %4px;"
                     " padding: %5px %6px; }"
                     " QComboBox::drop-down { border: none; width: %7px; }"
                     " QComboBox QAbstractItemView { color: %1; background-color: %9; selection-background-color: %8;"
                     " border: 1px solid %3; }")
          .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textPrimary()),
               VelkGlassTokens::styleSheetColor(VelkGlassTokens::surface2()),
               VelkGlassTokens::styleSheetColor(VelkGlassTokens::borderSubtle()),
               QString::number(VelkGlassTokens::Radius::control), QString::number(Spacing::tiny), QString::number(Spacing::small),
               QString::number(Spacing::xxLarge), VelkGlassTokens::styleSheetColor(VelkGlassTokens::surface3()),
               // The list opens over the page: it needs a solid ground of the window's own.
               VelkGlassTokens::styleSheetColor(VelkProductPalette(VelkProductPalette::deepIndigo).groundStops().middle)));
  return picker;
}

QColor toneColor(UDFInspectorTexts::StatusTone tone) {
  switch (tone) {
  case UDFInspectorTexts::StatusTone::muted:
    return VelkGlassTokens::textMuted();
  case UDFInspectorTexts::StatusTone::success:
    return VelkGlassTokens::success();
  case UDFInspectorTexts::StatusTone::danger:
    return VelkGlassTokens::danger();
  case UDFInspectorTexts::StatusTone::warning:
    break;
  }
  return VelkGlassTokens::warning();
}

}
