// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFStudioStatusStrip.h"

#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioDesktop.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/views/UDFElidedLabel.h"
#include "app/views/UDFHairline.h"
#include "app/views/UDFSymbolView.h"
#include "app/views/UDFTintedBand.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr qreal kBusyOpacity = 0.18;
constexpr qreal kCompletionOpacity = 0.12;
constexpr int kProgressWidth = 72;
constexpr int kProgressHeight = 6;
constexpr int kCheckSide = 13;
constexpr int kSummaryCloseSymbolSide = 10;

QHBoxLayout *rowLayout(QWidget *row, int vertical) {
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(Spacing::xLarge, vertical, Spacing::xLarge, vertical);
  layout->setSpacing(Spacing::medium);
  return layout;
}

// The row followed by its divider line.
QWidget *withDivider(QWidget *row, QWidget *parent) {
  auto *block = new QWidget(parent);
  auto *column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  row->setParent(block);
  column->addWidget(row);
  column->addWidget(new UDFHairline(Qt::Horizontal, block));
  return block;
}

}

UDFStudioStatusStrip::UDFStudioStatusStrip(UDFStudioActivity &activity, UDFStudioDesktop &desktop, const UDFStudioTexts &texts,
                                           const QColor &accent, QWidget *parent)
    : QWidget(parent), m_activity(activity), m_desktop(desktop), m_texts(texts) {
  const QFont message = VelkGlassShapes::designFont(TypeSize::callout, QFont::Medium);

  auto *busyRow = new UDFTintedBand(accent, kBusyOpacity, this);
  QHBoxLayout *busy = rowLayout(busyRow, Spacing::snug);
  auto *progress = new QProgressBar(busyRow);
  progress->setRange(0, 0);
  progress->setTextVisible(false);
  progress->setFixedSize(kProgressWidth, kProgressHeight);
  m_busyMessage = new UDFElidedLabel(Qt::ElideRight, message, VelkGlassTokens::textPrimary(), busyRow);
  busy->addWidget(progress, 0, Qt::AlignVCenter);
  busy->addWidget(m_busyMessage, 1);

  auto *doneRow = new UDFTintedBand(VelkGlassTokens::success(), kCompletionOpacity, this);
  m_completionBand = doneRow;
  QHBoxLayout *done = rowLayout(doneRow, Spacing::xSmall);
  m_summary = new UDFElidedLabel(Qt::ElideRight, message, VelkGlassTokens::textPrimary(), doneRow);
  auto *reveal = new VelkGlassLabelButton(QStringLiteral("folder"), QString(), doneRow);
  reveal->setTitleFont(VelkGlassShapes::designFont(TypeSize::small, QFont::Medium));
  reveal->setFocusPolicy(Qt::NoFocus);
  m_reveal = reveal;
  auto *close = new QToolButton(doneRow);
  close->setAutoRaise(true);
  close->setFocusPolicy(Qt::NoFocus);
  close->setIcon(VelkSymbols::tinted(QStringLiteral("xmark"), VelkGlassTokens::textMuted(), kSummaryCloseSymbolSide, 2.0));
  close->setIconSize(QSize(kSummaryCloseSymbolSide, kSummaryCloseSymbolSide));
  close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  m_close = close;
  m_outcomeSymbol = new UDFSymbolView(QStringLiteral("checkmark.circle.fill"), VelkGlassTokens::success(), kCheckSide, doneRow);
  done->addWidget(m_outcomeSymbol, 0, Qt::AlignVCenter);
  done->addWidget(m_summary, 1);
  done->addWidget(m_reveal, 0, Qt::AlignVCenter);
  done->addWidget(m_close, 0, Qt::AlignVCenter);

  connect(m_reveal, &QAbstractButton::clicked, this,
          [this] { m_desktop.revealInFileManager(m_activity.lastCompletedRevealPath()); });
  connect(m_close, &QAbstractButton::clicked, this, [this] { m_activity.clearLastCompletedSummary(); });

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_busy = withDivider(busyRow, this);
  m_completion = withDivider(doneRow, this);
  column->addWidget(m_busy);
  column->addWidget(m_completion);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  connect(&activity, &UDFStudioActivity::busyStatusChanged, this, &UDFStudioStatusStrip::refresh);
  connect(&activity, &UDFStudioActivity::lastCompletedChanged, this, &UDFStudioStatusStrip::refresh);
  connect(&texts, &UDFStudioTexts::languageChanged, this, &UDFStudioStatusStrip::applyLanguage);
  applyLanguage();
  refresh();
}

void UDFStudioStatusStrip::refresh() {
  const std::optional<QString> &busy = m_activity.busyStatusMessage();
  const std::optional<QString> &summary = m_activity.lastCompletedSummary();
  m_busyMessage->setText(busy.value_or(QString()));
  m_summary->setText(summary.value_or(QString()));
  const bool partial = m_activity.lastCompletedOutcome() == UDFStudioActivity::Outcome::partial;
  const QColor &tint = partial ? VelkGlassTokens::warning() : VelkGlassTokens::success();
  m_completionBand->setTint(tint, kCompletionOpacity);
  m_outcomeSymbol->setSymbol(partial ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("checkmark.circle.fill"),
                             tint);
  m_busy->setVisible(busy.has_value());
  m_completion->setVisible(!busy && summary);
  m_reveal->setVisible(!m_activity.lastCompletedRevealPath().isEmpty());
  setVisible(busy || summary);
}

void UDFStudioStatusStrip::applyLanguage() {
  m_reveal->setText(m_texts.t(QStringLiteral("Show in File Manager"), QStringLiteral("Dosya Yöneticisinde Göster")));
  m_reveal->updateGeometry();
}
