// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

// A design symbol drawn in one colour in a square of `side` points, sharp at any scale.
class UDFSymbolView final : public QWidget {
  Q_OBJECT
public:
  UDFSymbolView(const QString &symbol, const QColor &color, int side, QWidget *parent = nullptr);

  const QString &symbol() const { return m_symbol; }
  const QColor &color() const { return m_color; }
  void setSymbol(const QString &symbol, const QColor &color);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_symbol;
  QColor m_color;
};
