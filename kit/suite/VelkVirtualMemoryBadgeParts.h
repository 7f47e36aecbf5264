// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QFont>
#include <QLayout>
#include <QList>
#include <QWidget>

// The small painted pieces of the virtual-memory pill and gauge card.
namespace VelkVirtualMemoryBadgeParts {

// The system's fixed-width font at a design size (one design point is one logical pixel).
QFont monospaced(qreal points, QFont::Weight weight);

// One line of text in one colour, cut with an ellipsis where the line ends or, for
// `Qt::ElideMiddle`, in the middle; it may first shrink its font down to `minimumScale`.
class TextLine final : public QWidget {
public:
  TextLine(QString text, QFont font, QColor color, Qt::TextElideMode elide = Qt::ElideRight, qreal minimumScale = 1,
           QWidget *parent = nullptr);
  QString text() const { return m_text; }
  QColor color() const { return m_color; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_text;
  QFont m_font;
  QColor m_color;
  Qt::TextElideMode m_elide;
  qreal m_minimumScale;
};

// A symbol, a title or both, on a capsule: the card's state, live and effective badges.
class CapsuleBadge final : public QWidget {
public:
  CapsuleBadge(QString text, QFont font, QColor textColor, QColor fill, qreal horizontalPadding, QWidget *parent = nullptr);
  QString text() const { return m_text; }
  QColor fill() const { return m_fill; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_text;
  QFont m_font;
  QColor m_textColor;
  QColor m_fill;
  qreal m_horizontalPadding;
};

// A system symbol in one colour at a fixed size.
class Symbol final : public QWidget {
public:
  Symbol(QString symbol, QColor color, int size, QWidget *parent = nullptr);
  QString symbol() const { return m_symbol; }
  QSize sizeHint() const override { return {m_size, m_size}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_symbol;
  QColor m_color;
  int m_size;
};

// A gauge's bar: a faint capsule track and a fill from the tint to the tint at 0.55.
class GaugeBar final : public QWidget {
public:
  GaugeBar(double fraction, QColor tint, QWidget *parent = nullptr);
  double fillWidth() const;
  QSize sizeHint() const override { return {40, 6}; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  double m_fraction;
  QColor m_tint;
};

// Items in as many equal columns as fit with at least `minimumColumnWidth` each, filled row by
// row: one column on a narrow card, side by side on a wide one.
class AdaptiveGridLayout final : public QLayout {
public:
  AdaptiveGridLayout(qreal minimumColumnWidth, qreal columnSpacing, qreal rowSpacing, QWidget *parent = nullptr);
  ~AdaptiveGridLayout() override;

  int columnsFor(int width) const;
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
  int arrange(const QRect &rect, bool apply) const;

  QList<QLayoutItem *> m_items;
  qreal m_minimumColumnWidth;
  qreal m_columnSpacing;
  qreal m_rowSpacing;
};

}
