// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/glass/VelkProductPalette.h"

#include <QWidget>

// The dark gradient ground of a window or sheet. It never takes a click: place it behind
// the content (for example as the bottom-most child, or paint it from a parent).
class VelkGroundBackground final : public QWidget {
  Q_OBJECT

public:
  explicit VelkGroundBackground(VelkProductPalette palette, QWidget *parent = nullptr);

  VelkProductPalette palette() const { return m_palette; }
  static void paint(QPainter &painter, const QRectF &rect, VelkProductPalette palette);

  // The soft light over the gradient, from the top-leading corner: full to `glowStartRadius`
  // points out, gone at `glowEndRadius`.
  static constexpr qreal glowStartRadius = 20.0;
  static constexpr qreal glowEndRadius = 520.0;
  static QColor glowLight();

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  VelkProductPalette m_palette;
};
