// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkMiddleElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

// Keeps the full text apart from the shown text and cuts the shown one anew on each resize or font
// change. The size hints steer layouts between the full width and that of a lone ellipsis.
VelkMiddleElidedLabel::VelkMiddleElidedLabel(const QString &fullText, QWidget *parent) : QLabel(parent), m_fullText(fullText) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setText(fullText);
}

QSize VelkMiddleElidedLabel::sizeHint() const {
  const QMargins margins = contentsMargins();
  // Measured on the full text, since a hint taken from the shortened one would keep the label
  // short.
  return {fontMetrics().horizontalAdvance(m_fullText) + margins.left() + margins.right(), QLabel::sizeHint().height()};
}

QSize VelkMiddleElidedLabel::minimumSizeHint() const {
  const QMargins margins = contentsMargins();
  return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + margins.left() + margins.right(),
          QLabel::minimumSizeHint().height()};
}

void VelkMiddleElidedLabel::resizeEvent(QResizeEvent *event) {
  QLabel::resizeEvent(event);
  elide();
}

void VelkMiddleElidedLabel::changeEvent(QEvent *event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    elide();
  }
}

void VelkMiddleElidedLabel::elide() {
  const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, contentsRect().width());
  // Setting a label's text requests a new layout, so an unchanged result is skipped.
  if (shown != text()) {
    setText(shown);
  }
}
