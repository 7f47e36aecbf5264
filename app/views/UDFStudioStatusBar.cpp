// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/UDFStudioStatusBar.h"

#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioCommandTable.h"
#include "app/studio/UDFStudioStatusTexts.h"
#include "app/studio/UDFStudioTexts.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/UDFElidedLabel.h"
#include "kit/ui/glass/VelkDotView.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr qreal kBarGroundOpacity = 0.24;
constexpr int kDotSide = 7;
constexpr int kDividerHeight = 12;
constexpr int kSymbolSide = 12;
constexpr int kZoomTextWidth = 40;
constexpr int kZoomStep = 10;
constexpr int kCopyingSignDelayMs = 300;

QFont monospaced(qreal points, QFont::Weight weight) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(VelkGlassShapes::designFont(points, weight).pointSizeF());
  font.setWeight(weight);
  return font;
}

QLabel *plainLabel(const QFont &font, const QColor &color, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

// A short upright divider between the bar's items.
QWidget *divider(QWidget *parent) {
  auto *line = new QWidget(parent);
  line->setFixedSize(1, kDividerHeight);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, VelkGlassTokens::borderSubtle());
  line->setPalette(palette);
  return line;
}

// A flat button of the bar: a symbol, and a title when given, in the secondary text colour.
QToolButton *plainButton(const QString &symbol, QWidget *parent) {
  auto *button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::PointingHandCursor);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setIcon(VelkSymbols::tinted(symbol, VelkGlassTokens::textSecondary(), kSymbolSide, 2.0));
  button->setIconSize(QSize(kSymbolSide, kSymbolSide));
  button->setFont(VelkGlassShapes::designFont(TypeSize::small, QFont::Normal));
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; padding: 0; }")
                            .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textSecondary())));
  return button;
}

}

UDFStudioStatusBar::UDFStudioStatusBar(UDFStudioViewModel &viewModel, QWidget *parent)
    : UDFTintedBand(Qt::black, kBarGroundOpacity, parent), m_viewModel(viewModel),
      m_saveDot(new VelkDotView(VelkGlassTokens::success(), kDotSide, this)),
      m_saveState(
          plainLabel(VelkGlassShapes::designFont(TypeSize::small, QFont::Medium), VelkGlassTokens::textSecondary(), this)),
      m_counts(plainLabel(monospaced(TypeSize::small, QFont::Normal), VelkGlassTokens::textSecondary(), this)),
      m_copying(plainLabel(VelkGlassShapes::designFont(TypeSize::small, QFont::Medium), VelkGlassTokens::accentCyan(), this)),
      m_paper(plainLabel(VelkGlassShapes::designFont(TypeSize::small, QFont::Normal), VelkGlassTokens::textMuted(), this)),
      m_path(
          new UDFElidedLabel(Qt::ElideMiddle, monospaced(TypeSize::footnote, QFont::Normal), VelkGlassTokens::textMuted(), this)),
      m_paperMode(plainButton(QStringLiteral("sun.max.fill"), this)),
      m_zoomOut(plainButton(QStringLiteral("minus.magnifyingglass"), this)), m_zoomReset(plainButton(QString(), this)),
      m_zoomIn(plainButton(QStringLiteral("plus.magnifyingglass"), this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto *zoomReset = static_cast<QToolButton *>(m_zoomReset);
  zoomReset->setIcon(QIcon());
  zoomReset->setToolButtonStyle(Qt::ToolButtonTextOnly);
  zoomReset->setFixedWidth(kZoomTextWidth);
  zoomReset->setFont(monospaced(TypeSize::small, QFont::DemiBold));
  zoomReset->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; padding: 0; }")
                               .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textPrimary())));

  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(Spacing::xLarge, Spacing::xSmall, Spacing::xLarge, Spacing::xSmall);
  row->setSpacing(Spacing::xLarge);
  auto *save = new QHBoxLayout;
  save->setSpacing(Spacing::xSmall);
  save->addWidget(m_saveDot, 0, Qt::AlignVCenter);
  save->addWidget(m_saveState);
  row->addLayout(save);
  row->addWidget(divider(this), 0, Qt::AlignVCenter);
  row->addWidget(m_counts);
  row->addWidget(m_copying);
  row->addWidget(divider(this), 0, Qt::AlignVCenter);
  row->addWidget(m_paper);
  row->addWidget(m_path, 1);
  row->addWidget(m_paperMode);
  row->addWidget(divider(this), 0, Qt::AlignVCenter);
  auto *zoom = new QHBoxLayout;
  zoom->setSpacing(Spacing::xSmall);
  zoom->addWidget(m_zoomOut);
  zoom->addWidget(m_zoomReset);
  zoom->addWidget(m_zoomIn);
  row->addLayout(zoom);

  // The path takes what is left and yields first; the flexible space lies after it.
  m_path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

  connect(m_paperMode, &QAbstractButton::clicked, this, [this] { m_viewModel.viewState().toggleDarkPaperMode(); });
  connect(m_zoomOut, &QAbstractButton::clicked, this,
          [this] { m_viewModel.viewState().setZoom(m_viewModel.viewState().zoomPercent() - kZoomStep); });
  connect(m_zoomIn, &QAbstractButton::clicked, this,
          [this] { m_viewModel.viewState().setZoom(m_viewModel.viewState().zoomPercent() + kZoomStep); });
  // Setting the zoom also makes it the default of the next start, and saves it.
  connect(m_zoomReset, &QAbstractButton::clicked, this, [this] { m_viewModel.viewState().setZoom(100); });

  // A copy of a few lines is done in a blink: the sign shows only for one that takes its time.
  m_copying->hide();
  m_copyingDelay.setSingleShot(true);
  m_copyingDelay.setInterval(kCopyingSignDelayMs);
  connect(&m_copyingDelay, &QTimer::timeout, this, [this] { m_copying->setVisible(m_viewModel.activity().isCopying()); });
  connect(&viewModel.activity(), &UDFStudioActivity::copyingChanged, this, &UDFStudioStatusBar::showCopying);

  connect(&viewModel, &UDFStudioViewModel::activeTabChanged, this, &UDFStudioStatusBar::followActiveTab);
  connect(&viewModel.viewState(), &UDFStudioViewState::darkPaperModeChanged, this, &UDFStudioStatusBar::showPaperMode);
  connect(&viewModel.viewState(), &UDFStudioViewState::zoomPercentChanged, this, &UDFStudioStatusBar::showZoom);
  connect(&viewModel.viewState(), &UDFStudioViewState::sheetFitChanged, this, &UDFStudioStatusBar::showZoom);
  connect(&viewModel.texts(), &UDFStudioTexts::languageChanged, this, &UDFStudioStatusBar::applyLanguage);
  followActiveTab();
  applyLanguage();
}

void UDFStudioStatusBar::followActiveTab() {
  if (m_tab != nullptr) {
    disconnect(m_tab, nullptr, this, nullptr);
  }
  m_tab = m_viewModel.activeTab();
  if (m_tab != nullptr) {
    connect(m_tab, &UDFDocumentTab::dirtyChanged, this, &UDFStudioStatusBar::showSaveState);
    connect(m_tab, &UDFDocumentTab::countsChanged, this, &UDFStudioStatusBar::showCounts);
    connect(m_tab, &UDFDocumentTab::documentChanged, this, &UDFStudioStatusBar::showPaper);
    connect(m_tab, &UDFDocumentTab::filePathChanged, this, &UDFStudioStatusBar::showPath);
  }
  showSaveState();
  showCounts();
  showPaper();
  showPath();
}

void UDFStudioStatusBar::showSaveState() {
  const bool dirty = m_tab != nullptr && m_tab->isDirty();
  m_saveDot->setColor(dirty ? VelkGlassTokens::warning() : VelkGlassTokens::success());
  m_saveState->setText(UDFStudioStatusTexts::saveState(dirty, m_viewModel.language()));
}

void UDFStudioStatusBar::showCounts() {
  m_counts->setText(m_tab == nullptr
                        ? QString()
                        : UDFStudioStatusTexts::counts(m_tab->liveWordCount(), m_tab->liveCharCount(), m_viewModel.language()));
}

void UDFStudioStatusBar::showCopying() {
  if (m_viewModel.activity().isCopying()) {
    m_copyingDelay.start();
  } else {
    m_copyingDelay.stop();
    m_copying->hide();
  }
}

void UDFStudioStatusBar::showPaper() {
  m_paper->setText(m_tab == nullptr ? QString()
                                    : UDFStudioStatusTexts::paper(m_tab->document().pageFormat, m_viewModel.language()));
}

void UDFStudioStatusBar::showPath() {
  const QString path = m_tab == nullptr ? QString() : m_tab->filePath();
  m_path->setText(path);
  m_path->setToolTip(path);
}

void UDFStudioStatusBar::showPaperMode() {
  const bool night = m_viewModel.viewState().darkPaperMode();
  auto *button = static_cast<QToolButton *>(m_paperMode);
  button->setText(UDFStudioStatusTexts::paperMode(night, m_viewModel.language()));
  button->setIcon(VelkSymbols::tinted(night ? QStringLiteral("moon.fill") : QStringLiteral("sun.max.fill"),
                                      VelkGlassTokens::textSecondary(), kSymbolSide, 2.0));
  button->setToolTip(UDFStudioCommandTable::command(UDFStudioCommand::ID::toggleNightPaper).toolTip(m_viewModel.language()));
}

// The figure is the zoom the sheet is drawn at. A page narrower than the sheet fits the sheet to
// its width, below the chosen zoom: the tooltip names the chosen one, which the steps change.
void UDFStudioStatusBar::showZoom() {
  const UDFStudioViewState &view = m_viewModel.viewState();
  m_zoomReset->setText(UDFStudioStatusTexts::zoom(view.drawnZoomPercent()));
  QString tip = UDFStudioCommandTable::command(UDFStudioCommand::ID::actualSize).toolTip(m_viewModel.language());
  if (view.drawnZoomPercent() != view.zoomPercent()) {
    tip += QLatin1Char('\n') + UDFStudioStatusTexts::fittedZoom(view.zoomPercent(), m_viewModel.language());
  }
  m_zoomReset->setToolTip(tip);
}

void UDFStudioStatusBar::applyLanguage() {
  const VelkLanguage language = m_viewModel.language();
  m_zoomOut->setToolTip(UDFStudioCommandTable::command(UDFStudioCommand::ID::zoomOut).toolTip(language));
  m_zoomIn->setToolTip(UDFStudioCommandTable::command(UDFStudioCommand::ID::zoomIn).toolTip(language));
  showSaveState();
  showCounts();
  m_copying->setText(UDFStudioStatusTexts::copying(language));
  showPaper();
  showPaperMode();
  showZoom();
}
