// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAbstractButton>
#include <QMarginsF>

// A toolbar control with a text on the subtle surface: an optional design symbol before the
// text and an optional chevron after it (the mark of a menu). The text may be held to a
// largest width and is then cut with an ellipsis. It takes no focus.
class UDFToolbarPillButton final : public QAbstractButton {
  Q_OBJECT
public:
  struct Look {
    QString symbol; // empty: none
    bool chevron = false;
    QFont font;
    QMarginsF padding;
    qreal cornerRadius = 0;
    qreal gap = 0;        // between symbol, text and chevron
    int maxTextWidth = 0; // 0: the whole text
    // The room the text keeps when it is shorter, so that a shorter text never moves the
    // controls after the button from under the pointer.
    int minTextWidth = 0;
  };

  explicit UDFToolbarPillButton(Look look, QWidget *parent = nullptr);

  const Look &look() const { return m_look; }
  // The text as drawn, cut to the largest width.
  QString shownText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  qreal symbolSide() const;
  qreal chevronSide() const;
  qreal textWidth() const;

  Look m_look;
};
