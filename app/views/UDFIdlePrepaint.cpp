// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFIdlePrepaint.h"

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
      (void)widget->grab();
      break;
    }
  }
  if (m_queue.isEmpty()) {
    m_turn.stop();
  }
}
