// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFReflowingListView.h"

#include <QResizeEvent>

UDFReflowingListView::UDFReflowingListView(QWidget *parent) : QListView(parent) {}

void UDFReflowingListView::resizeEvent(QResizeEvent *event) {
  QListView::resizeEvent(event);
  // The event tells the viewport's size: a scroll bar that appears narrows it as well.
  if (event->size().width() != event->oldSize().width()) {
    scheduleDelayedItemsLayout();
  }
}
