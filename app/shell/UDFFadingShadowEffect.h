// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QGraphicsDropShadowEffect>

// A drop shadow that also draws its widget, shadow and all, at an opacity: a widget takes one
// effect only, and an opacity effect on a parent of a widget with a shadow is lost where the
// window composes the editor page (drawn through OpenGL) under them.
class UDFFadingShadowEffect final : public QGraphicsDropShadowEffect {
  Q_OBJECT
public:
  // Takes the blur, offset and colour of `shadow`.
  explicit UDFFadingShadowEffect(const QGraphicsDropShadowEffect &shadow, QObject *parent = nullptr);

  qreal opacity() const { return m_opacity; }
  void setOpacity(qreal opacity);

protected:
  void draw(QPainter *painter) override;

private:
  qreal m_opacity = 1;
};
