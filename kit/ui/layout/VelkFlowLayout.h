// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Sets its items side by side at their own preferred sizes, left to right, and starts a new
// top-aligned row when the next item would overflow the width. Measuring is strict; placing
// lets an item overrun the right edge by up to half a point before it wraps.
class VelkFlowLayout final : public QLayout {
  Q_OBJECT

public:
  VelkFlowLayout(qreal spacing, qreal lineSpacing, QWidget *parent = nullptr);
  ~VelkFlowLayout() override;

  qreal itemSpacing() const { return m_spacing; }
  qreal lineSpacing() const { return m_lineSpacing; }
  void setItemSpacing(qreal spacing);
  void setLineSpacing(qreal lineSpacing);

  // The size for `idealSizes` under a proposed width (none: unlimited, one single row).
  static QSizeF measure(const QList<QSizeF> &idealSizes, std::optional<qreal> proposedWidth, qreal spacing, qreal lineSpacing);
  // The top-left corner of each item within `bounds`.
  static QList<QPointF> place(const QList<QSizeF> &idealSizes, const QRectF &bounds, qreal spacing, qreal lineSpacing);

  void addItem(QLayoutItem *item) override;
  int count() const override { return static_cast<int>(m_items.size()); }
  QLayoutItem *itemAt(int index) const override;
  QLayoutItem *takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect &rect) override;

private:
  QList<QSizeF> idealSizes() const;

  QList<QLayoutItem *> m_items;
  qreal m_spacing;
  qreal m_lineSpacing;
};
