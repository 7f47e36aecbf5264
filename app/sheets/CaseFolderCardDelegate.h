// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QAbstractItemView;

// The rows of the hub's result lists, drawn as glass cards with an open button at the trailing
// edge. The texts are painted as they are (file names, snippets and signers never go through
// markup). Subclasses lay out what lies between.
class CaseFolderCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  CaseFolderCardDelegate(QAbstractItemView *view, qreal padding, qreal cornerRadius);

  void setButtonTitle(const QString &title) { m_buttonTitle = title; }
  const QString &buttonTitle() const { return m_buttonTitle; }
  void setAccent(const QColor &accent) { m_accent = accent; }
  const QColor &accent() const { return m_accent; }

  // Where the open button of the row at `rect` lies.
  virtual QRect openButtonRect(const QRect &rect) const = 0;

protected:
  QAbstractItemView *view() const { return m_view; }
  qreal padding() const { return m_padding; }
  // The card's rectangle inside the row (the list's side margins left out).
  static QRect cardRect(const QRect &rowRect);
  // The width a row's content may use, from the list's current width.
  int contentWidth() const;
  QSize buttonSize() const;
  // The card behind a row, outlined in the accent while it is the list's current row.
  void paintCard(QPainter &painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
  void paintButton(QPainter &painter, const QRect &rect) const;

private:
  QAbstractItemView *m_view;
  qreal m_padding;
  qreal m_cornerRadius;
  QString m_buttonTitle;
  QColor m_accent;
};
