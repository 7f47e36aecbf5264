// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/aiviews/views/VelkCreditsHeaderPill.h"

#include "kit/aiviews/VelkCreditsWalletPopoverUIState.h"
#include "kit/aiviews/views/VelkAIViewMetrics.h"
#include "kit/aiviews/views/VelkAIViewParts.h"
#include "kit/aiviews/views/VelkCreditsWalletPopover.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/panels/VelkPopoverPlacement.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace M = VelkAIViewMetrics;

namespace {

constexpr int pillDot = 7;

QFont pillFont() { return VelkAIViewParts::typeFont(VelkGlassTokens::TypeSize::body, QFont::DemiBold); }

} // namespace

VelkCreditsHeaderPill::VelkCreditsHeaderPill(VelkCreditsHeaderPillUIState *state, QColor accent, QWidget *parent)
    : QWidget(parent), m_state(state), m_accent(std::move(accent)) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (state) {
    connect(state, &VelkCreditsHeaderPillUIState::changed, this, &VelkCreditsHeaderPill::follow);
  }
  follow();
}

VelkCreditsWalletPopover *VelkCreditsHeaderPill::popover() const {
  return m_popup ? m_popup->findChild<VelkCreditsWalletPopover *>() : nullptr;
}

QSize VelkCreditsHeaderPill::sizeHint() const {
  const QFontMetrics metrics(pillFont());
  const QString text = m_state ? m_state->pillLabel() : QString();
  int width = M::inset + pillDot + M::gap + metrics.horizontalAdvance(text) + M::inset;
  if (m_state && m_state->showsAttention()) {
    width += M::gap + M::symbolSmall;
  }
  return {width, metrics.height() + M::insetSmall + 1};
}

void VelkCreditsHeaderPill::follow() {
  if (!m_state) {
    return;
  }
  setToolTip(m_state->tooltipText());
  updateGeometry();
  update();
  const bool presented = m_state->isPopoverPresented();
  if (presented && !m_popup) {
    auto *popup = new QFrame(this, Qt::Popup);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *walletState = new VelkCreditsWalletPopoverUIState(m_state->store(), m_state->languageOverride(), popup);
    layout->addWidget(new VelkCreditsWalletPopover(walletState, m_accent, popup));
    // The filter sees the popup hide (Escape, a press outside, the state) while it is whole, and
    // keeps a wallet that grows (the account signs in, an error arrives) on the screen.
    popup->installEventFilter(this);
    popup->adjustSize();
    m_popup = popup;
    placePopup();
    popup->show();
  } else if (!presented && m_popup) {
    m_popup->hide();
  }
}

VelkCreditsHeaderPill::~VelkCreditsHeaderPill() {
  // The popup goes first, while the pill is still whole: its end must not come back into a pill
  // half destroyed. The state then knows the wallet is no longer shown.
  if (m_popup) {
    m_popup->removeEventFilter(this);
    delete m_popup;
    if (m_state) {
      disconnect(m_state, nullptr, this, nullptr);
      m_state->setPopoverPresented(false);
    }
  }
}

void VelkCreditsHeaderPill::popupHidden() {
  // Made afresh each time it opens; this one goes once the hide that ended it has been handled.
  QFrame *popup = m_popup;
  m_popup = nullptr;
  popup->removeEventFilter(this);
  popup->deleteLater();
  if (m_state) {
    m_state->setPopoverPresented(false);
  }
}

void VelkCreditsHeaderPill::placePopup() {
  const QRect anchor(mapToGlobal(QPoint(0, 0)), size());
  m_popup->move(velkPopoverOrigin(anchor, m_popup->size(), velkAvailableAreaAround(*this), M::gapSmall));
}

bool VelkCreditsHeaderPill::eventFilter(QObject *watched, QEvent *event) {
  // The type first: the popup also sends events while it is destroyed, when it is no QFrame
  // any more and must not be looked at as one.
  if (event->type() == QEvent::Resize && watched == m_popup) {
    placePopup();
  } else if (event->type() == QEvent::Hide && watched == m_popup) {
    popupHidden();
  } else if (event->type() == QEvent::MouseButtonPress && watched == m_popup) {
    // A press on the pill closes the popup and ends there: handed on to the pill, its click
    // would open the wallet again.
    const QPoint at = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    m_popup->setAttribute(Qt::WA_NoMouseReplay, rect().contains(at));
  }
  return QWidget::eventFilter(watched, event);
}

void VelkCreditsHeaderPill::paintEvent(QPaintEvent *) {
  if (!m_state) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor outline = m_state->outlineIsSubtle() ? VelkGlassTokens::borderSubtle()
                                              : VelkAIViewParts::color(m_state->outlineTone(), m_accent);
  if (!m_state->outlineIsSubtle()) {
    outline.setAlphaF(static_cast<float>(m_state->outlineOpacity()));
  }
  const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(VelkGlassTokens::surface2());
  painter.drawPath(VelkGlassShapes::capsule(bounds));
  double x = M::inset;
  const double middle = height() / 2.0;
  painter.setPen(Qt::NoPen);
  painter.setBrush(VelkAIViewParts::color(m_state->healthTone(), m_accent));
  painter.drawEllipse(QRectF(x, middle - pillDot / 2.0, pillDot, pillDot));
  x += pillDot + M::gap;
  painter.setFont(pillFont());
  painter.setPen(VelkGlassTokens::textPrimary());
  const QString text = m_state->pillLabel();
  const QFontMetrics metrics(pillFont());
  painter.drawText(QPointF(x, middle + (metrics.ascent() - metrics.descent()) / 2.0), text);
  x += metrics.horizontalAdvance(text) + M::gap;
  if (m_state->showsAttention()) {
    const QColor tone = VelkAIViewParts::color(m_state->attentionTone(), m_accent);
    painter.drawPixmap(
        QRect(static_cast<int>(x), static_cast<int>(middle) - M::symbolSmall / 2, M::symbolSmall, M::symbolSmall),
        VelkSymbols::tinted(QStringLiteral("exclamationmark.triangle.fill"), tone, M::symbolSmall, devicePixelRatioF()));
  }
}

void VelkCreditsHeaderPill::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_state) {
    m_state->togglePopover();
  }
}

void VelkCreditsHeaderPill::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (m_state) {
    m_state->appeared();
  }
}
