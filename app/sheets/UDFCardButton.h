// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAbstractButton>

// A glass card that is pressed as a whole: a recent document, a template. Its content goes
// into `contentLayout()` and lets the mouse through to the card. It takes focus from the
// keyboard (Tab) and answers Space, Return and Enter; a ring in `accent` shows the focus.
class UDFCardButton final : public QAbstractButton {
  Q_OBJECT
public:
  UDFCardButton(qreal padding, qreal cornerRadius, const QColor &accent, QWidget *parent = nullptr);

  // Adds a content widget (any layout goes through a widget holding it).
  void setContent(QWidget *content);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  qreal m_cornerRadius;
  QColor m_accent;
  bool m_hovered = false;
};
