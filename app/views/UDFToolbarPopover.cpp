// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFToolbarPopover.h"

#include "kit/ui/glass/VelkGlassButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
constexpr int kAnchorGap = 4;
}

UDFToolbarPopover::UDFToolbarPopover(QWidget *parent)
    : QFrame(parent, Qt::Popup), m_column(new QVBoxLayout(this)), m_heading(new QLabel(this)),
      m_insert(new VelkGlassButton(QString(), VelkPrimaryButtonStyle{}, this)) {
  // A click outside only closes the card: it is not handed on to the page or to the button
  // that opened it, which would open it again at once.
  setAttribute(Qt::WA_NoMouseReplay);
  setFixedWidth(kWidth);
  m_column->setContentsMargins(Spacing::xLarge, Spacing::xLarge, Spacing::xLarge, Spacing::xLarge);
  m_column->setSpacing(Spacing::medium);
  m_heading->setTextFormat(Qt::PlainText);
  m_heading->setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::headline, QFont::Bold));
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, VelkGlassTokens::textPrimary());
  palette.setColor(QPalette::Text, VelkGlassTokens::textPrimary());
  palette.setColor(QPalette::ButtonText, VelkGlassTokens::textPrimary());
  setPalette(palette);
  m_column->addWidget(m_heading);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_insert->setFocusPolicy(Qt::NoFocus);
  buttons->addWidget(m_insert);
  m_column->addLayout(buttons);
}

void UDFToolbarPopover::addRow(QWidget *row) { m_column->insertWidget(m_column->count() - 1, row); }

void UDFToolbarPopover::popUnder(QWidget *anchor) {
  adjustSize();
  QPoint topLeft = anchor->mapToGlobal(QPoint(0, anchor->height() + kAnchorGap));
  if (const QScreen *screen = anchor->screen()) {
    const QRect available = screen->availableGeometry();
    topLeft.setX(std::clamp(topLeft.x(), available.left(), std::max(available.left(), available.right() - width())));
  }
  move(topLeft);
  show();
}

void UDFToolbarPopover::hideEvent(QHideEvent *event) {
  QFrame::hideEvent(event);
  Q_EMIT closed();
}

void UDFToolbarPopover::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGroundBackground::paint(painter, rect(), VelkProductPalette::deepIndigo);
  VelkGlassShapes::fillAndOutline(painter, rect(), 0, VelkGlassTokens::surface1(), VelkGlassTokens::borderSubtle());
}
