// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/ui/glass/VelkSegmentedPicker.h"

#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkSegmentedPickerAccessible.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr qreal inset = 2;

}

VelkSegmentedPicker::VelkSegmentedPicker(QStringList titles, QWidget *parent) : QWidget(parent), m_titles(std::move(titles)) {
  setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::small, QFont::Medium));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Qt keeps factories in a process-wide list; one entry serves every picker.
  static const bool accessibleFactoryInstalled = (QAccessible::installFactory(&VelkSegmentedPickerAccessible::create), true);
  Q_UNUSED(accessibleFactoryInstalled);
}

void VelkSegmentedPicker::setCurrentIndex(int index) {
  if (index >= 0 && index < m_titles.size() && index != m_current) {
    m_current = index;
    update();
  }
}

void VelkSegmentedPicker::choose(int index) {
  if (index >= 0 && index < m_titles.size()) {
    setCurrentIndex(index);
    Q_EMIT activated(index);
  }
}

void VelkSegmentedPicker::setTitles(QStringList titles) {
  m_titles = std::move(titles);
  m_current = std::clamp(m_current, 0, std::max(0, static_cast<int>(m_titles.size()) - 1));
  updateGeometry();
  update();
}

QRectF VelkSegmentedPicker::segmentRect(int index) const {
  const qreal width = (this->width() - 2 * inset) / std::max<qsizetype>(1, m_titles.size());
  return {inset + index * width, inset, width, height() - 2 * inset};
}

QSize VelkSegmentedPicker::sizeHint() const {
  const QFontMetricsF metrics(font());
  qreal widest = 0;
  for (const QString &title : m_titles) {
    widest = std::max(widest, metrics.horizontalAdvance(title));
  }
  return {static_cast<int>(std::ceil((widest + 16) * m_titles.size() + 2 * inset)),
          static_cast<int>(std::ceil(metrics.height() + 8 + 2 * inset))};
}

void VelkSegmentedPicker::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  VelkGlassShapes::fillAndOutline(painter, rect(), VelkGlassTokens::Radius::picker, VelkGlassTokens::surface1(),
                                  VelkGlassTokens::borderSubtle());
  const QFontMetricsF metrics(font());
  painter.setFont(font());
  for (int i = 0; i < m_titles.size(); ++i) {
    const QRectF segment = segmentRect(i);
    if (i == m_current) {
      VelkGlassShapes::fillAndOutline(painter, segment, VelkGlassTokens::Radius::segment, VelkGlassTokens::surface3(),
                                      VelkGlassTokens::borderSubtle());
    }
    painter.setPen(i == m_current ? VelkGlassTokens::textPrimary() : VelkGlassTokens::textSecondary());
    painter.drawText(segment, Qt::AlignCenter | Qt::TextSingleLine,
                     metrics.elidedText(m_titles[i], Qt::ElideRight, segment.width() - 4));
  }
}

void VelkSegmentedPicker::mouseReleaseEvent(QMouseEvent *event) {
  for (int i = 0; i < m_titles.size(); ++i) {
    if (segmentRect(i).contains(event->position())) {
      choose(i);
      return;
    }
  }
}
