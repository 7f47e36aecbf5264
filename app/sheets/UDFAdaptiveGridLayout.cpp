// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFAdaptiveGridLayout.h"

#include <QWidget>

#include <algorithm>

UDFAdaptiveGridLayout::UDFAdaptiveGridLayout(int minimumColumnWidth, int spacing, QWidget *parent)
    : QLayout(parent), m_minimumColumnWidth(minimumColumnWidth), m_spacing(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

UDFAdaptiveGridLayout::~UDFAdaptiveGridLayout() {
  while (QLayoutItem *item = takeAt(0)) {
    delete item;
  }
}

int UDFAdaptiveGridLayout::columnCount(int width, int minimumColumnWidth, int spacing) {
  return std::max(1, (width + spacing) / (minimumColumnWidth + spacing));
}

void UDFAdaptiveGridLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *UDFAdaptiveGridLayout::itemAt(int index) const {
  return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *UDFAdaptiveGridLayout::takeAt(int index) {
  return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int UDFAdaptiveGridLayout::heightForWidth(int width) const {
  const QMargins margins = contentsMargins();
  return arrange(QRect(0, 0, width - margins.left() - margins.right(), 0), false) + margins.top() + margins.bottom();
}

QSize UDFAdaptiveGridLayout::sizeHint() const {
  const int width = m_minimumColumnWidth;
  return {width, heightForWidth(width)};
}

QSize UDFAdaptiveGridLayout::minimumSize() const {
  const QMargins margins = contentsMargins();
  int width = 0;
  for (const QLayoutItem *item : m_items) {
    width = std::max(width, item->minimumSize().width());
  }
  return {width + margins.left() + margins.right(), 0};
}

void UDFAdaptiveGridLayout::setGeometry(const QRect &rect) {
  QLayout::setGeometry(rect);
  arrange(rect.marginsRemoved(contentsMargins()), true);
}

int UDFAdaptiveGridLayout::arrange(const QRect &rect, bool apply) const {
  const int columns = columnCount(rect.width());
  const int columnWidth = std::max(0, (rect.width() - (columns - 1) * m_spacing) / columns);
  int top = rect.top();
  int used = 0;
  for (qsizetype rowStart = 0; rowStart < m_items.size(); rowStart += columns) {
    const qsizetype rowEnd = std::min<qsizetype>(rowStart + columns, m_items.size());
    int rowHeight = 0;
    for (qsizetype i = rowStart; i < rowEnd; ++i) {
      const QLayoutItem *item = m_items.at(i);
      rowHeight = std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(columnWidth) : item->sizeHint().height());
    }
    if (apply) {
      for (qsizetype i = rowStart; i < rowEnd; ++i) {
        const int column = static_cast<int>(i - rowStart);
        m_items.at(i)->setGeometry(QRect(rect.left() + column * (columnWidth + m_spacing), top, columnWidth, rowHeight));
      }
    }
    top += rowHeight + m_spacing;
    used = top - m_spacing - rect.top();
  }
  return used;
}
