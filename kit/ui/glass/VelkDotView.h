// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

// A small filled circle: an unsaved mark, a save state, the health of an account.
class VelkDotView final : public QWidget {
  Q_OBJECT
public:
  VelkDotView(const QColor &color, int side, QWidget *parent = nullptr);

  const QColor &color() const { return m_color; }
  void setColor(const QColor &color);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor m_color;
};
