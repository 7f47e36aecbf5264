// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFIdlePrepaint.h"

#include <QLayout>

namespace {

// The outermost of `widget` and its ancestors that is off screen while its parent is on it (the
// hidden bar a queued widget sits in).
QWidget *outermostHidden(QWidget *widget) {
  QWidget *hidden = widget;
  while (hidden->parentWidget() != nullptr && !hidden->parentWidget()->isVisible()) {
    hidden = hidden->parentWidget();
  }
  return hidden;
}

// Painting a widget under a hidden ancestor makes Qt lay the window out as if that ancestor were
// shown, and lay it out again without it once the paint is done: every widget on screen beside
// the ancestor moved twice, and the window was repainted whole for every widget painted, each a
// long turn of the GUI thread, into the first document's opening. The layout that holds the
// hidden ancestor stands still meanwhile; the ancestor is given the width it would have there.
void paintOffScreen(QWidget &widget) {
  QWidget *hidden = outermostHidden(&widget);
  QWidget *host = hidden->parentWidget();
  QLayout *holding = host != nullptr ? host->layout() : nullptr;
  const bool hold = holding != nullptr && holding->isEnabled();
  if (hold) {
    holding->setEnabled(false);
    hidden->resize(host->width(), hidden->sizeHint().height());
  }
  (void)widget.grab();
  if (hold) {
    holding->setEnabled(true);
  }
}

}

UDFIdlePrepaint::UDFIdlePrepaint(QObject *parent) : QObject(parent) {
  // A zero interval runs once the loop has nothing else to do: input and paints come first.
  m_turn.setInterval(0);
  connect(&m_turn, &QTimer::timeout, this, &UDFIdlePrepaint::paintNext);
}

void UDFIdlePrepaint::add(QWidget *root) {
  const QList<QWidget *> widgets = root->findChildren<QWidget *>();
  for (QWidget *widget : widgets) {
    if (widget->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
      m_queue.append(widget);
    }
  }
}

void UDFIdlePrepaint::start() {
  if (!m_queue.isEmpty()) {
    m_turn.start();
  }
}

void UDFIdlePrepaint::paintNext() {
  while (!m_queue.isEmpty()) {
    const QPointer<QWidget> widget = m_queue.takeFirst();
    if (widget != nullptr && !widget->isVisible()) {
      paintOffScreen(*widget);
      break;
    }
  }
  if (m_queue.isEmpty()) {
    m_turn.stop();
  }
}
