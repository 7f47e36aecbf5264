// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/suite/VelkOffloadProgressBannerModel.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QWidget>

#include <array>

class QPainter;
class QTimer;

// The small painted pieces of the offload banner.
namespace VelkOffloadBannerParts {

// Draws one of the banner's symbols ("checkmark.seal.fill", "checkmark.circle.fill",
// "bolt.circle.fill", "circle", "xmark") in one colour into `rect`.
void paintSymbol(QPainter &painter, const QRectF &rect, const QString &symbol, const QColor &color);

// A symbol at a fixed size.
class SymbolMark final : public QWidget {
public:
  SymbolMark(QString symbol, QColor color, qreal size, QWidget *parent = nullptr);
  QString symbol() const { return m_symbol; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_symbol;
  QColor m_color;
  qreal m_size;
};

// A small spinning indeterminate activity indicator; it turns only while shown.
class BusyIndicator final : public QWidget {
public:
  explicit BusyIndicator(qreal size, QWidget *parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  qreal m_size;
  int m_phase = 0;
  QTimer *m_timer;
};

// One line (or `maxLines` lines) of text, cut with an ellipsis at the end when too long.
class TextLine final : public QWidget {
public:
  TextLine(QString text, QFont font, QColor color, int maxLines = 1, QWidget *parent = nullptr);
  QString text() const { return m_text; }
  QColor color() const { return m_color; }
  // The lines as drawn at `width`, the last one elided.
  QStringList visibleLines(qreal width) const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return m_maxLines > 1; }
  int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_text;
  QFont m_font;
  QColor m_color;
  int m_maxLines;
};

// The step badge: the text in the accent colour on a capsule of it at opacity 0.24.
class StepBadge final : public QWidget {
public:
  StepBadge(QString text, QFont font, QColor accent, QWidget *parent = nullptr);
  QString text() const { return m_text; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString m_text;
  QFont m_font;
  QColor m_accent;
};

// The bar: a faint capsule track and an accent gradient fill.
class ProgressBar final : public QWidget {
public:
  ProgressBar(const VelkOffloadProgressBannerModel &model, QWidget *parent = nullptr);
  qreal fillWidth() const { return m_model.fillWidth(width()); }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  VelkOffloadProgressBannerModel m_model;
};

// The four step pills in as many columns of at least 135 points as fit.
class StepGrid final : public QWidget {
public:
  explicit StepGrid(const VelkOffloadProgressBannerModel &model, QWidget *parent = nullptr);
  static int columnsFor(int width);
  const std::array<VelkOffloadProgressBannerModel::Step, 4> &steps() const { return m_steps; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int pillHeight() const;
  std::array<VelkOffloadProgressBannerModel::Step, 4> m_steps;
};

// The dismiss button: a bare bold "xmark" in the muted text colour.
class DismissButton final : public QAbstractButton {
public:
  explicit DismissButton(QWidget *parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;
};

}
