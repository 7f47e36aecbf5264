// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/CaseFolderResultList.h"

#include "app/sheets/CaseFolderCardDelegate.h"
#include "app/sheets/CaseFolderHubLook.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <utility>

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

QModelIndex CaseFolderResultList::openButtonAt(const QPoint &at) const {
  const QModelIndex index = indexAt(at);
  if (!index.isValid() || m_delegate == nullptr || !m_delegate->openButtonRect(visualRect(index)).contains(at)) {
    return {};
  }
  return index;
}

void CaseFolderResultList::mousePressEvent(QMouseEvent *event) {
  m_pressedCard = event->button() == Qt::LeftButton ? openButtonAt(event->position().toPoint()) : QModelIndex();
  QListView::mousePressEvent(event);
}

// A button opens what it showed when it was pressed: a release over another card's button
// (the list moved under a held button, or new results came in) opens nothing.
void CaseFolderResultList::mouseReleaseEvent(QMouseEvent *event) {
  const QPersistentModelIndex pressed = std::exchange(m_pressedCard, QPersistentModelIndex());
  if (event->button() == Qt::LeftButton && pressed.isValid() && pressed == openButtonAt(event->position().toPoint())) {
    setCurrentIndex(pressed);
    requestOpen(pressed);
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

bool CaseFolderResultList::isInSight(const QModelIndex &index) const {
  return index.isValid() && visualRect(index).intersects(shownArea());
}

QModelIndex CaseFolderResultList::firstCardInSight() const {
  // Cards stand a gap apart: probing at half that gap cannot step over one.
  const int step = std::max(1, spacing());
  const QRect shown = shownArea();
  QModelIndex partly;
  for (int y = shown.top(); y <= shown.bottom(); y += step) {
    const QModelIndex index = indexAt(QPoint(shown.center().x(), y));
    if (!index.isValid()) {
      continue;
    }
    if (visualRect(index).top() >= shown.top()) {
      return index;
    }
    if (!partly.isValid()) {
      partly = index;
    }
  }
  return partly;
}

// A click gives the list focus before it reaches the card: focus must then move nothing, or
// the list scrolls between the press and the release and the click lands on another card.
// Tabbing in gives the keyboard a current card where the eye already is, the first card in
// sight, and scrolls nothing either.
void CaseFolderResultList::focusInEvent(QFocusEvent *event) {
  QListView::focusInEvent(event);
  if (event->reason() != Qt::MouseFocusReason && !isInSight(currentIndex())) {
    if (const QModelIndex inSight = firstCardInSight(); inSight.isValid()) {
      const bool autoScrolls = hasAutoScroll();
      setAutoScroll(false);
      selectionModel()->setCurrentIndex(inSight, QItemSelectionModel::NoUpdate);
      setAutoScroll(autoScrolls);
    }
  }
  viewport()->update();
}

void CaseFolderResultList::focusOutEvent(QFocusEvent *event) {
  QListView::focusOutEvent(event);
  viewport()->update();
}
