// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/identity/VelkAppIdentity.h"

#include <QWidget>

// One suite application's emblem, `size` points square. As a template it takes the widget's
// foreground colour; the parts that white glass cuts out stay see-through.
class VelkAppEmblem final : public QWidget {
  Q_OBJECT

public:
  VelkAppEmblem(VelkAppIdentity app, qreal size, bool asTemplate, QWidget *parent = nullptr);

  VelkAppIdentity app() const { return m_app; }
  qreal emblemSize() const { return m_size; }
  bool asTemplate() const { return m_asTemplate; }
  // The image the view paints: the renderer's at twice the point size.
  QImage image() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  VelkAppIdentity m_app;
  qreal m_size;
  bool m_asTemplate;
};
