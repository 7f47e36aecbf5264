// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

// A rounded rectangle filled with one colour behind its children.
class VelkRoundedPanel final : public QWidget {
public:
  VelkRoundedPanel(qreal radius, QColor fill, QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  qreal m_radius;
  QColor m_fill;
};
