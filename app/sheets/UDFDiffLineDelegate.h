// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws one line of a comparison: the sign of its kind in a narrow column, the text wrapped
// beside it, on a tinted rounded row for added and removed lines. A selected row is outlined.
class UDFDiffLineDelegate final : public QStyledItemDelegate {
  Q_OBJECT
public:
  static constexpr int kPrefixWidth = 14;

  explicit UDFDiffLineDelegate(QAbstractItemView *view);

  // The sign a line of `kind` starts with (a removed line's is U+2212).
  static QString prefix(int kind);

  // The face a line's text is drawn in, and where it is drawn in a row.
  static QFont textFont();
  static QRect textRect(const QRect &row);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  // As tall as the text wrapped to the width of the list's viewport, where the row is drawn.
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  QAbstractItemView *m_view;
};
