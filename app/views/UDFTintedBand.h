// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

// A row's ground: one colour at one opacity over the window's ground (the bars lie on black,
// the strips on their status colour).
class UDFTintedBand : public QWidget {
  Q_OBJECT
public:
  UDFTintedBand(const QColor &color, qreal opacity, QWidget *parent = nullptr);

  void setTint(const QColor &color, qreal opacity);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor m_fill;
};
