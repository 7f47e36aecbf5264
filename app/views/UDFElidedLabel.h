// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

// One line of plain text that is cut with an ellipsis where the space runs out, never wrapped.
// It asks for its whole text's width and yields down to `minimumWidth`. Outside text (file
// names, paths, summaries) is drawn as it is: no markup.
class UDFElidedLabel final : public QWidget {
  Q_OBJECT
public:
  UDFElidedLabel(Qt::TextElideMode mode, const QFont &font, const QColor &color, QWidget *parent = nullptr);

  const QString &text() const { return m_text; }
  void setText(const QString &text);
  void setColor(const QColor &color);
  void setFont(const QFont &font);
  // The widest the label asks to be; longer text is cut.
  void setMaximumTextWidth(int width);
  // What fits now (the whole text when nothing is cut).
  QString shownText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  Qt::TextElideMode m_mode;
  QString m_text;
  QColor m_color;
  int m_maximumTextWidth = QWIDGETSIZE_MAX;
};
