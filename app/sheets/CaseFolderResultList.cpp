// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderResultList.h"

#include "app/sheets/CaseFolderCardDelegate.h"
#include "app/sheets/CaseFolderHubLook.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
constexpr int kLayoutBatch = 20;
}

CaseFolderResultList::CaseFolderResultList(int filePathRole, int cardGap, QWidget *parent)
    : UDFReflowingListView(parent), m_filePathRole(filePathRole) {
  setFrameShape(QFrame::NoFrame);
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setResizeMode(QListView::Adjust);
  // A card's height comes from laying its snippets out; measuring two hundred cards at once
  // held the window for longer than a frame. In batches, the window answers between them.
  setLayoutMode(QListView::Batched);
  setBatchSize(kLayoutBatch);
  setSpacing(cardGap / 2);
  verticalScrollBar()->setSingleStep(cardGap * 2);
  verticalScrollBar()->setStyleSheet(CaseFolderHubLook::scrollBarStyleSheet());
}

void CaseFolderResultList::setCardDelegate(CaseFolderCardDelegate *delegate) {
  m_delegate = delegate;
  setItemDelegate(delegate);
}

QRect CaseFolderResultList::openButtonRect(int row) const {
  if (m_delegate == nullptr || model() == nullptr) {
    return {};
  }
  return m_delegate->openButtonRect(visualRect(model()->index(row, 0)));
}

void CaseFolderResultList::requestOpen(const QModelIndex &index) {
  if (index.isValid()) {
    Q_EMIT openRequested(index.data(m_filePathRole).toString());
  }
}

void CaseFolderResultList::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  if (event->button() == Qt::LeftButton && index.isValid() && m_delegate != nullptr &&
      m_delegate->openButtonRect(visualRect(index)).contains(at)) {
    setCurrentIndex(index);
    requestOpen(index);
    event->accept();
    return;
  }
  QListView::mouseReleaseEvent(event);
}

void CaseFolderResultList::keyPressEvent(QKeyEvent *event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
    requestOpen(currentIndex());
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void CaseFolderResultList::focusInEvent(QFocusEvent *event) {
  QListView::focusInEvent(event);
  if (!currentIndex().isValid() && model() != nullptr && model()->rowCount() > 0) {
    setCurrentIndex(model()->index(0, 0));
  }
  viewport()->update();
}

void CaseFolderResultList::focusOutEvent(QFocusEvent *event) {
  QListView::focusOutEvent(event);
  viewport()->update();
}
