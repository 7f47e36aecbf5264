// SPDX-License-Identifier: LicenseRef-Proprietary
#include "kit/suite/quickactions/VelkSuiteQuickActionsStrip.h"

#include "kit/suite/quickactions/VelkSuiteQuickActionChip.h"
#include "kit/suite/quickactions/VelkSuiteQuickActionSender.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

// Builds the strip once, in the constructor, from a model that decides which chips exist and what
// they say. The chips sit in a row inside a scroll area, and a click hands the chip's action to
// the sender together with the strip's own bus and feedback callback. When the model is empty no
// row is made, and the null row pointer is what the size hints and the chip list check. Nothing
// here updates a chip afterwards, so new data means a new strip.
VelkSuiteQuickActionsStrip::VelkSuiteQuickActionsStrip(VelkSuiteApp currentApp, std::optional<VelkVirtualMemorySummary> vmSummary,
                                                       std::optional<VelkReaperLiveStatus> reaperStatus, VelkLanguage language,
                                                       bool compact, std::function<void(const QString &)> onFeedback,
                                                       const VelkSuiteCommandBus &bus, QWidget *parent)
    : QWidget(parent), m_currentApp(currentApp), m_bus(bus), m_onFeedback(std::move(onFeedback)),
      m_model(currentApp, vmSummary, reaperStatus, language, compact, bus.environment().apps) {
  // Returns before any child is made, so m_row stays null; together with the hidden state and the
  // fixed policy, the zero size hints keep the strip from taking space.
  if (m_model.isEmpty()) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setVisible(false);
    return;
  }
  auto *scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The row keeps its own size. If it were resized with the viewport, it would not run past the
  // edge and there would be nothing to scroll.
  scroll->setWidgetResizable(false);
  // Lets the background drawn in paintEvent show through the scroll area and its viewport.
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  m_row = buildRow();
  scroll->setWidget(m_row);
  // Needs the finished row: the height comes from its chips, header and margins.
  scroll->setFixedHeight(m_row->sizeHint().height());
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QWidget *VelkSuiteQuickActionsStrip::buildRow() {
  // Made without a parent; the scroll area takes ownership when the constructor hands it over with
  // setWidget.
  auto *row = new QWidget;
  row->setObjectName(QStringLiteral("row"));
  auto *layout = new QHBoxLayout(row);
  // Holds the row at its layout's size hint, which the scroll area relies on because it does not
  // resize its widget.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  if (m_model.isCompact()) {
    layout->setSpacing(VelkGlassTokens::Spacing::xSmall);
    layout->setContentsMargins(VelkGlassTokens::Spacing::hairline, VelkGlassTokens::Spacing::none,
                               VelkGlassTokens::Spacing::hairline, VelkGlassTokens::Spacing::none);
  } else {
    layout->setSpacing(VelkGlassTokens::Spacing::small);
    layout->setContentsMargins(VelkGlassTokens::Spacing::xLarge, VelkGlassTokens::Spacing::snug, VelkGlassTokens::Spacing::xLarge,
                               VelkGlassTokens::Spacing::snug);
    layout->addWidget(buildHeader(row), 0, Qt::AlignVCenter);
  }
  for (const VelkSuiteQuickAction &action : m_model.actions()) {
    auto *chip = new VelkSuiteQuickActionChip(action, m_model.isCompact(), row);
    // Named after the action's number, not its position, so the kill chip is "chip-4" even when it
    // comes first.
    chip->setObjectName(QStringLiteral("chip-%1").arg(action.number));
    // With the strip as context, the connection ends when the strip is destroyed. The callback is
    // copied on each tap, so it remains for the next one, and a background command works on its
    // own copies of the action, bus and callback.
    connect(chip, &QAbstractButton::clicked, this, [this, chip] {
      // Availability is asked again on the tap; the chip's texts keep the language it showed.
      VelkSuiteQuickActionSender::perform(chip->action(), m_currentApp, m_bus, m_onFeedback);
    });
    layout->addWidget(chip, 0, Qt::AlignVCenter);
  }
  return row;
}

QWidget *VelkSuiteQuickActionsStrip::buildHeader(QWidget *parent) const {
  auto *header = new QWidget(parent);
  header->setObjectName(QStringLiteral("header"));
  auto *layout = new QHBoxLayout(header);
  layout->setContentsMargins(VelkGlassTokens::Spacing::none, VelkGlassTokens::Spacing::none, VelkGlassTokens::Spacing::hairline,
                             VelkGlassTokens::Spacing::none);
  layout->setSpacing(VelkGlassTokens::Spacing::compact);
  auto *symbol = new QLabel(header);
  const int symbolSize = 12;
  symbol->setPixmap(
      VelkSymbols::tinted(QStringLiteral("square.grid.2x2.fill"), VelkGlassTokens::textMuted(), symbolSize, devicePixelRatioF()));
  symbol->setFixedSize(symbolSize, symbolSize);
  auto *title = new QLabel(m_model.headerTitle(), header);
  title->setObjectName(QStringLiteral("headerTitle"));
  title->setTextFormat(Qt::PlainText);
  title->setFont(VelkGlassShapes::designFont(VelkGlassTokens::TypeSize::footnote, QFont::Bold));
  title->setStyleSheet(QStringLiteral("color: %1;").arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textMuted())));
  layout->addWidget(symbol, 0, Qt::AlignVCenter);
  layout->addWidget(title, 0, Qt::AlignVCenter);
  return header;
}

// The chips come in the order in which they were added to the row, and minimumSizeHint relies on
// this when it takes the first one.
QList<VelkSuiteQuickActionChip *> VelkSuiteQuickActionsStrip::chips() const {
  return m_row == nullptr ? QList<VelkSuiteQuickActionChip *>{} : m_row->findChildren<VelkSuiteQuickActionChip *>();
}

// The full width of the row, with every chip visible; a narrower strip scrolls.
QSize VelkSuiteQuickActionsStrip::sizeHint() const {
  if (m_row == nullptr)
    return {0, 0};
  return m_row->sizeHint();
}

QSize VelkSuiteQuickActionsStrip::minimumSizeHint() const {
  if (m_row == nullptr)
    return {0, 0};
  // Enough for the first chip (and the header of the bar); the rest scrolls.
  const QList<VelkSuiteQuickActionChip *> all = chips();
  // Found by the name given in buildHeader; null in a compact strip, which has no header.
  const QWidget *header = m_row->findChild<QWidget *>(QStringLiteral("header"));
  const QMargins margins = m_row->layout()->contentsMargins();
  int width = margins.left() + margins.right() + (all.isEmpty() ? 0 : all.first()->sizeHint().width());
  // One spacing is added for the space between the header and the first chip.
  if (header != nullptr)
    width += header->sizeHint().width() + m_row->layout()->spacing();
  return {width, m_row->sizeHint().height()};
}

// Only the full bar has a background; a compact row shows whatever lies behind it.
void VelkSuiteQuickActionsStrip::paintEvent(QPaintEvent *) {
  if (m_model.isCompact() || m_model.isEmpty())
    return;
  QPainter painter(this);
  painter.fillRect(rect(), VelkGlassTokens::surface1());
}
