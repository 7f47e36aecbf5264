// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFReflowingListView.h"

#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <utility>

UDFReflowingListView::UDFReflowingListView(QWidget *parent) : QListView(parent) {}

void UDFReflowingListView::setModel(QAbstractItemModel *model) {
  if (QAbstractItemModel *old = this->model()) {
    disconnect(old, nullptr, this, nullptr);
  }
  QListView::setModel(model);
  if (model != nullptr) {
    connect(model, &QAbstractItemModel::modelReset, this, &UDFReflowingListView::startAtTop);
    connect(model, &QAbstractItemModel::layoutChanged, this, &UDFReflowingListView::dropHeldPlace);
  }
  dropHeldPlace();
}

QRect UDFReflowingListView::shownArea() const { return viewport()->rect().adjusted(0, m_raised, 0, 0); }

int UDFReflowingListView::topInWindow() const { return viewport()->mapTo(window(), QPoint(0, 0)).y(); }

QModelIndex UDFReflowingListView::topRow() const {
  // Rows stand a gap apart: probing at that gap cannot step over one.
  const int step = std::max(1, spacing());
  const QRect shown = shownArea();
  for (int y = shown.top(); y <= shown.bottom(); y += step) {
    const int x = shown.center().x();
    if (const QModelIndex row = indexAt(QPoint(x, y)); row.isValid()) {
      return row;
    }
  }
  return {};
}

void UDFReflowingListView::resizeEvent(QResizeEvent *event) {
  if (m_settingMargin) {
    QAbstractItemView::resizeEvent(event);
    m_shownTop = topInWindow();
    return;
  }
  const bool widthChanged = event->size().width() != event->oldSize().width();
  const int moved = m_shownTop && isVisible() ? topInWindow() - *m_shownTop : 0;
  if (widthChanged && verticalScrollMode() == ScrollPerPixel) {
    if (const QModelIndex row = topRow(); row.isValid()) {
      m_anchor = Anchor{row, visualRect(row).top() - moved};
    }
  }
  // A row's height follows the width alone: a new height only changes how far the list scrolls,
  // so the list's own relayout on a new height (QListView::Adjust) is passed over. That measured
  // every row again in batches, showing no row meanwhile and a scroll range as short as the rows
  // measured so far: the rows under the pointer would move while a search ran.
  QAbstractItemView::resizeEvent(event);
  if (widthChanged) {
    scheduleDelayedItemsLayout();
  } else if (moved != 0 && verticalScrollMode() == ScrollPerPixel) {
    holdStill(moved);
  }
  m_shownTop = topInWindow();
}

void UDFReflowingListView::holdStill(int pixels) {
  QScrollBar *bar = verticalScrollBar();
  const int shift = bar->value() + m_raised + pixels;
  // A list that fits its viewport cannot scroll: its viewport reaches above the list instead, the
  // part above hidden behind what stands there.
  const int room = std::max(0, contentsSize().height() - (viewport()->height() - m_raised));
  const bool scrolls = shift <= room;
  const int raised = scrolls ? 0 : shift;
  if (raised != m_raised) {
    m_raised = raised;
    const QScopedValueRollback setting(m_settingMargin, true);
    setViewportMargins(0, -raised, 0, 0);
  }
  bar->setValue(scrolls ? std::max(shift, 0) : 0);
}

void UDFReflowingListView::dropHeldPlace() {
  m_anchor.reset();
  if (std::exchange(m_raised, 0) != 0) {
    const QScopedValueRollback setting(m_settingMargin, true);
    setViewportMargins(0, 0, 0, 0);
  }
}

void UDFReflowingListView::startAtTop() {
  dropHeldPlace();
  // The old offset means nothing in the new rows, and the first of them matter most.
  verticalScrollBar()->setValue(0);
}

void UDFReflowingListView::doItemsLayout() {
  QListView::doItemsLayout();
  keepAnchor();
}

void UDFReflowingListView::timerEvent(QTimerEvent *event) {
  // The list measures its rows in batches on its timer.
  QListView::timerEvent(event);
  keepAnchor();
}

bool UDFReflowingListView::everyRowMeasured() const {
  const int rows = model() != nullptr ? model()->rowCount(rootIndex()) : 0;
  return rows == 0 || visualRect(model()->index(rows - 1, modelColumn(), rootIndex())).isValid();
}

void UDFReflowingListView::keepAnchor() {
  if (!m_anchor || m_keepingAnchor) {
    return;
  }
  const QScopedValueRollback keeping(m_keepingAnchor, true);
  const Anchor anchor = *m_anchor;
  if (!anchor.row.isValid()) {
    m_anchor.reset();
    return;
  }
  if (!visualRect(anchor.row).isValid()) {
    return; // not measured yet
  }
  if (everyRowMeasured()) {
    m_anchor.reset();
    updateGeometries();
  }
  QScrollBar *bar = verticalScrollBar();
  bar->setValue(bar->value() + visualRect(anchor.row).top() - anchor.top);
}

void UDFReflowingListView::updateGeometries() {
  // While the rows are measured again the scroll range would follow the rows measured so far and
  // pull the list back toward its start: it is set once every row is measured.
  if (m_anchor && !everyRowMeasured()) {
    return;
  }
  QListView::updateGeometries();
}

void UDFReflowingListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
  const bool drawnOnly = !roles.isEmpty() &&
                         std::all_of(roles.begin(), roles.end(), [this](int role) { return m_drawnOnlyRoles.contains(role); });
  if (drawnOnly) {
    // The item view's own answer repaints the rows changed, and nothing more.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  QListView::dataChanged(topLeft, bottomRight, roles);
}

bool UDFReflowingListView::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::Paint) {
    m_shownTop = topInWindow();
  }
  return QListView::viewportEvent(event);
}
