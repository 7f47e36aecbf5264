// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFToolbarScrollStrip.h"

#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassTokens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
// A click on an edge button moves the row by this share of what is visible.
constexpr double kPageShare = 0.7;

VelkGlassLabelButton *edgeButton(const QString &symbol, QWidget *parent) {
  auto *button = new VelkGlassLabelButton(symbol, QString(), parent);
  button->setButtonStyle(VelkGlassButtonStyle{true});
  button->setPadding(QMarginsF(Spacing::xxSmall, Spacing::xxSmall, Spacing::xxSmall, Spacing::xxSmall));
  button->setFocusPolicy(Qt::NoFocus);
  button->hide();
  return button;
}
}

UDFToolbarScrollStrip::UDFToolbarScrollStrip(QWidget *content, qreal groundOpacity, QWidget *parent)
    : UDFTintedBand(Qt::black, groundOpacity, parent), m_area(new QScrollArea(this)), m_content(content),
      m_back(edgeButton(QStringLiteral("chevron.left"), this)), m_forward(edgeButton(QStringLiteral("chevron.right"), this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_area->setFrameShape(QFrame::NoFrame);
  m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_area->setWidgetResizable(true);
  m_area->setFocusPolicy(Qt::NoFocus);
  // The scroll area fills its page with the window colour; the band shows through instead.
  m_area->viewport()->setAutoFillBackground(false);
  m_area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
  m_area->setWidget(content);
  content->setAutoFillBackground(false);
  // The edge buttons sit beside the row, not over it, so they never hide a control.
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(Spacing::xxSmall, 0, Spacing::xxSmall, 0);
  layout->setSpacing(0);
  layout->addWidget(m_back, 0, Qt::AlignVCenter);
  layout->addWidget(m_area, 1);
  layout->addWidget(m_forward, 0, Qt::AlignVCenter);
  setFixedHeight(content->sizeHint().height());
  m_area->viewport()->installEventFilter(this);
  content->installEventFilter(this);
  connect(m_area->horizontalScrollBar(), &QScrollBar::valueChanged, this, &UDFToolbarScrollStrip::showEdgeButtons);
  // The range changes while the strip is being laid out, and an edge button shown in the middle
  // of that pass kept the empty place the pass had given it while hidden: the arrow was there but
  // no wider than nothing, until a wheel turn showed it again. It comes or goes after the pass.
  connect(m_area->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &UDFToolbarScrollStrip::showEdgeButtons,
          Qt::QueuedConnection);
  connect(m_back, &QAbstractButton::clicked, this, [this] { scrollBy(-1); });
  connect(m_forward, &QAbstractButton::clicked, this, [this] { scrollBy(1); });
}

void UDFToolbarScrollStrip::reveal(QWidget *widget) {
  m_area->ensureWidgetVisible(widget, Spacing::xSmall, 0);
  // An edge button that came or went with the move changes the room the row has.
  layout()->activate();
  m_area->ensureWidgetVisible(widget, Spacing::xSmall, 0);
}

void UDFToolbarScrollStrip::scrollBy(int direction) {
  QScrollBar *bar = m_area->horizontalScrollBar();
  bar->setValue(bar->value() + direction * static_cast<int>(m_area->viewport()->width() * kPageShare));
}

// An edge button shows only while controls lie hidden beyond its edge; the row's own inset
// there hides none.
void UDFToolbarScrollStrip::showEdgeButtons() {
  const QScrollBar *bar = m_area->horizontalScrollBar();
  const QMargins inset = m_content->layout() != nullptr ? m_content->layout()->contentsMargins() : QMargins();
  m_back->setVisible(bar->value() > bar->minimum() + inset.left());
  m_forward->setVisible(bar->value() < bar->maximum() - inset.right());
}

// A mouse wheel turns the row sideways: it has no other direction to go. A new content
// height (a new language) resizes the band.
bool UDFToolbarScrollStrip::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_area->viewport() && event->type() == QEvent::Wheel) {
    const QPoint delta = static_cast<QWheelEvent *>(event)->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    QScrollBar *bar = m_area->horizontalScrollBar();
    bar->setValue(bar->value() - step / 2);
    return true;
  }
  if (watched == m_content && event->type() == QEvent::LayoutRequest) {
    setFixedHeight(m_content->sizeHint().height());
  }
  return UDFTintedBand::eventFilter(watched, event);
}
