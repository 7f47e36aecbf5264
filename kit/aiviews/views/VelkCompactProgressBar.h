// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

// The thin capsule that shows how much of a spending cap is used.
class VelkCompactProgressBar final : public QWidget {
  Q_OBJECT
public:
  VelkCompactProgressBar(double ratio, QColor tint, QWidget *parent = nullptr);
  double fillWidth() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  double m_ratio;
  QColor m_tint;
};
