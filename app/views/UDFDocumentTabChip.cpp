// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFDocumentTabChip.h"

#include "app/views/UDFElidedLabel.h"
#include "app/views/UDFSymbolView.h"
#include "kit/ui/glass/VelkDotView.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

// Paints a rounded chip and lays out a state symbol, a title, an unsaved dot and a close button on
// it. setLook stores the whole look and pushes its parts into the child widgets, while paintEvent
// reads the stored copy for the ground and outline. Presses and releases on the chip are paired
// into selectRequested; the close button handles its own clicks, which go out as closeRequested.
// Neither signal changes the chip, whose look stays as it is until the next setLook.
constexpr int kStateSymbolSide = 11;
constexpr int kDirtyMarkSide = 6;
constexpr int kCloseSide = 16;
constexpr int kChipCloseSymbolSide = 9;
constexpr qreal kSelectedOutlineOpacity = 0.7;

}

UDFDocumentTabChip::UDFDocumentTabChip(const QColor &accent, QWidget *parent)
    : QWidget(parent), m_accent(accent),
      m_state(new UDFSymbolView(QStringLiteral("doc.text.fill"), VelkGlassTokens::textMuted(), kStateSymbolSide, this)),
      m_title(new UDFElidedLabel(Qt::ElideRight, VelkGlassShapes::designFont(TypeSize::callout, QFont::Normal),
                                 VelkGlassTokens::textSecondary(), this)),
      m_dirty(new VelkDotView(VelkGlassTokens::warning(), kDirtyMarkSide, this)), m_close(new QToolButton(this)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The first limit caps the width the title asks for, the second the width it can be given. A
  // title 300 pixels wide thus asks for 210 and is cut with an ellipsis.
  m_title->setMaximumTextWidth(kMaximumTitleWidth);
  m_title->setMaximumWidth(kMaximumTitleWidth);

  // The cast holds because the constructor itself created m_close as a QToolButton; the member's
  // base type lacks setAutoRaise.
  auto *close = static_cast<QToolButton *>(m_close);
  close->setFixedSize(kCloseSide, kCloseSide);
  close->setAutoRaise(true);
  close->setFocusPolicy(Qt::NoFocus);
  close->setIcon(VelkSymbols::tinted(QStringLiteral("xmark"), VelkGlassTokens::textMuted(), kChipCloseSymbolSide, 2.0));
  close->setIconSize(QSize(kChipCloseSymbolSide, kChipCloseSymbolSide));
  close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
  connect(close, &QToolButton::clicked, this, &UDFDocumentTabChip::closeRequested);

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(Spacing::medium, Spacing::compact, Spacing::medium, Spacing::compact);
  row->setSpacing(Spacing::xSmall);
  row->addWidget(m_state, 0, Qt::AlignVCenter);
  row->addWidget(m_title, 0, Qt::AlignVCenter);
  row->addWidget(m_dirty, 0, Qt::AlignVCenter);
  row->addWidget(m_close, 0, Qt::AlignVCenter);
  // Matches the default look, which is not dirty. A hidden widget takes no room in the row, so the
  // chip widens when the mark appears.
  m_dirty->hide();
}

void UDFDocumentTabChip::setLook(const Look &look) {
  m_look = look;
  m_title->setText(look.title);
  // The demi-bold face of a selected title can be wider, and the label's setFont asks the layout
  // to measure again.
  m_title->setFont(VelkGlassShapes::designFont(TypeSize::callout, look.isSelected ? QFont::DemiBold : QFont::Normal));
  m_title->setColor(look.isSelected ? VelkGlassTokens::textPrimary() : VelkGlassTokens::textSecondary());
  setToolTip(look.title);
  // Integrity counts for signed documents alone: an unsigned one gets the plain document symbol
  // whatever isIntegrityIntact says. The accent colour is likewise for unsigned, selected chips.
  if (look.isSigned) {
    m_state->setSymbol(look.isIntegrityIntact ? QStringLiteral("checkmark.seal.fill")
                                              : QStringLiteral("exclamationmark.triangle.fill"),
                       look.isIntegrityIntact ? VelkGlassTokens::success() : VelkGlassTokens::danger());
  } else {
    m_state->setSymbol(QStringLiteral("doc.text.fill"), look.isSelected ? m_accent : VelkGlassTokens::textMuted());
  }
  m_dirty->setVisible(look.isDirty);
  update();
}

void UDFDocumentTabChip::setCloseText(const QString &text) {
  m_close->setToolTip(text);
  m_close->setAccessibleName(text);
}

void UDFDocumentTabChip::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor outline = m_accent;
  outline.setAlphaF(kSelectedOutlineOpacity);
  VelkGlassShapes::fillAndOutline(painter, rect(), VelkGlassTokens::Radius::control,
                                  m_look.isSelected ? VelkGlassTokens::surface3() : VelkGlassTokens::surface1(),
                                  m_look.isSelected ? outline : VelkGlassTokens::borderSubtle());
}

void UDFDocumentTabChip::mousePressEvent(QMouseEvent *event) {
  // Pressing another button while the left one is held clears the flag, so the left release that
  // follows no longer selects.
  m_pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void UDFDocumentTabChip::mouseReleaseEvent(QMouseEvent *event) {
  // A click needs both press and release of the left button, with the release still inside the
  // chip; dragging off before letting go cancels it.
  const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  m_pressed = false;
  event->accept();
  if (click) {
    Q_EMIT selectRequested();
  }
}
