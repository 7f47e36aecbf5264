// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in as many equal columns as fit at `minimumColumnWidth` each (at least
// one), `spacing` apart both ways, filling row by row in order. Each row is as tall as its
// tallest item at the column width.
class UDFAdaptiveGridLayout final : public QLayout {
  Q_OBJECT
public:
  UDFAdaptiveGridLayout(int minimumColumnWidth, int spacing, QWidget *parent = nullptr);
  ~UDFAdaptiveGridLayout() override;

  // How many columns a width holds.
  static int columnCount(int width, int minimumColumnWidth, int spacing);
  int columnCount(int width) const { return columnCount(width, m_minimumColumnWidth, m_spacing); }

  void addItem(QLayoutItem *item) override;
  int count() const override { return static_cast<int>(m_items.size()); }
  QLayoutItem *itemAt(int index) const override;
  QLayoutItem *takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect &rect) override;

private:
  // Lays the items out in `rect` (only measures when `apply` is false); returns the height used.
  int arrange(const QRect &rect, bool apply) const;

  QList<QLayoutItem *> m_items;
  int m_minimumColumnWidth;
  int m_spacing;
};
