// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

class QPainter;
class QVariantAnimation;

// The turning ring that says work is under way (the design's progress spinner): an open arc
// in one colour that turns once a second while it is on screen.
class VelkActivityIndicator final : public QWidget {
  Q_OBJECT

public:
  VelkActivityIndicator(QColor color, int side, QWidget *parent = nullptr);
  QSize sizeHint() const override { return {m_side, m_side}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Draws the ring inside `square`, turned `phase` of a full turn (0 to 1).
  static void paint(QPainter &painter, const QRectF &square, qreal phase, const QColor &color);
  // A looping animation of the phase, owned by `owner`, that repaints `owner` on every step;
  // stopped.
  static QVariantAnimation *turning(QWidget *owner);

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  QColor m_color;
  int m_side;
  QVariantAnimation *m_turning;
};
