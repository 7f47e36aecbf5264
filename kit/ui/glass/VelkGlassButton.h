// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/glass/VelkButtonStyles.h"

#include <QAbstractButton>

#include <variant>

class QVariantAnimation;

// A push button drawn in one of the two glass styles. Its title stays on one line and is
// elided when the button is narrower than the title.
class VelkGlassButton final : public QAbstractButton {
  Q_OBJECT

public:
  using Style = std::variant<VelkPrimaryButtonStyle, VelkGlassButtonStyle>;

  explicit VelkGlassButton(const QString &title, Style style, QWidget *parent = nullptr);

  void setStyle(Style style);
  const Style &buttonStyle() const { return m_style; }
  // The look drawn now, the press animation included.
  VelkButtonLook currentLook() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  bool hitButton(const QPoint &pos) const override;

private:
  void animatePress(bool pressed);

  Style m_style;
  qreal m_pressProgress = 0;
  QVariantAnimation *m_pressAnimation;
};
