// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

// A small filled circle: the unsaved mark of a chip, the save state of the status bar.
class UDFDotView final : public QWidget {
  Q_OBJECT
public:
  UDFDotView(const QColor &color, int side, QWidget *parent = nullptr);

  const QColor &color() const { return m_color; }
  void setColor(const QColor &color);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor m_color;
};
