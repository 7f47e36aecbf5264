// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/sheets/UDFCaseFolderHubSheetView.h"

#include "app/sheets/CaseFolderExportTab.h"
#include "app/sheets/CaseFolderHubLook.h"
#include "app/sheets/CaseFolderHubUIState.h"
#include "app/sheets/CaseFolderPathLabel.h"
#include "app/sheets/CaseFolderSearchTab.h"
#include "app/sheets/CaseFolderVerifyTab.h"
#include "app/sheets/UDFSheetParts.h"
#include "app/studio/UDFSheetState.h"
#include "app/studio/UDFStudioTexts.h"
#include "kit/ui/glass/VelkGlassLabelButton.h"
#include "kit/ui/glass/VelkGlassShapes.h"
#include "kit/ui/glass/VelkGlassTokens.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/glass/VelkSegmentedPicker.h"
#include "kit/ui/symbols/VelkSymbols.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {
namespace Spacing = VelkGlassTokens::Spacing;
namespace TypeSize = VelkGlassTokens::TypeSize;

constexpr int kTabBarWidth = 340;
constexpr int kHeaderSymbolSide = 18;
constexpr int kCloseSymbolSide = 18;
constexpr int kSpinnerWidth = 28;
constexpr int kProgressBarWidth = 130;
constexpr int kProgressBarHeight = 6;
// Refreshing the strip costs a relayout of its labels and a repaint: once a frame is enough.
constexpr int kProgressFrameMs = 16;
constexpr qreal kFolderBarShade = 0.16;
constexpr qreal kProgressTint = 0.16;

QHBoxLayout *hubRowLayout(QWidget *row, int vertical) {
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(Spacing::xxLarge, vertical, Spacing::xxLarge, vertical);
  layout->setSpacing(Spacing::medium);
  return layout;
}

QString hubProgressBarStyle(const QColor &chunk) {
  return QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                        "QProgressBar::chunk { background: %2; border-radius: 3px; }")
      .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::surface2()), VelkGlassTokens::styleSheetColor(chunk));
}

}

UDFCaseFolderHubSheetView::UDFCaseFolderHubSheetView(UDFStudioViewModel &viewModel, UDFSheetState &sheetState, QWidget *parent)
    : QWidget(parent), m_sheetState(sheetState), m_state(new CaseFolderHubUIState(viewModel, sheetState.presentation(), this)) {
  setMinimumSize(kSheetSize);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildHeader());
  column->addWidget(UDFSheetParts::divider(this));
  column->addWidget(buildFolderBar());
  column->addWidget(UDFSheetParts::divider(this));
  column->addWidget(buildProgressStrip());
  column->addWidget(buildErrorStrip());

  m_bodies = new QStackedWidget(this);
  m_searchTab = new CaseFolderSearchTab(*m_state, m_bodies);
  m_verifyTab = new CaseFolderVerifyTab(*m_state, m_bodies);
  m_exportScroll = new QScrollArea(m_bodies);
  m_exportScroll->setFrameShape(QFrame::NoFrame);
  m_exportScroll->setWidgetResizable(true);
  m_exportScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_exportScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_exportScroll->verticalScrollBar()->setStyleSheet(CaseFolderHubLook::scrollBarStyleSheet());
  m_exportScroll->viewport()->setAutoFillBackground(false);
  m_exportTab = new CaseFolderExportTab(*m_state);
  m_exportScroll->setWidget(m_exportTab);
  // setWidget turns the tab's fill on; the sheet's ground must show through.
  m_exportTab->setAutoFillBackground(false);
  m_bodies->addWidget(m_searchTab);
  m_bodies->addWidget(m_verifyTab);
  m_bodies->addWidget(m_exportScroll);
  column->addWidget(m_bodies, 1);

  installShortcuts();
  connect(m_state, &CaseFolderHubUIState::selectedTabChanged, this, &UDFCaseFolderHubSheetView::showTab);
  connect(m_state, &CaseFolderHubUIState::folderChanged, this, &UDFCaseFolderHubSheetView::refreshFolder);
  connect(m_state, &CaseFolderHubUIState::recursiveChanged, this, [this] { m_subfolders->setChecked(m_state->recursive()); });
  connect(m_state, &CaseFolderHubUIState::runningChanged, this, &UDFCaseFolderHubSheetView::refreshProgress);
  connect(m_state, &CaseFolderHubUIState::progressChanged, this, &UDFCaseFolderHubSheetView::progressReported);
  m_progressFrame.setSingleShot(true);
  m_progressFrame.setInterval(kProgressFrameMs);
  connect(&m_progressFrame, &QTimer::timeout, this, [this] {
    if (std::exchange(m_progressPending, false)) {
      refreshProgress();
    }
  });
  connect(m_state, &CaseFolderHubUIState::errorChanged, this, &UDFCaseFolderHubSheetView::refreshError);
  connect(&m_state->texts(), &UDFStudioTexts::languageChanged, this, &UDFCaseFolderHubSheetView::applyLanguage);
  applyLanguage();
  refreshProgress();
  refreshError();
  showTab();
  m_searchTab->queryField()->setFocus();
}

QWidget *UDFCaseFolderHubSheetView::buildHeader() {
  auto *header = new QWidget(this);
  QHBoxLayout *row = hubRowLayout(header, Spacing::large);
  row->addWidget(UDFSheetParts::symbol(QStringLiteral("folder.badge.magnifyingglass"), CaseFolderHubLook::accent(),
                                       kHeaderSymbolSide, header));
  m_title = UDFSheetParts::textLabel(QString(), VelkGlassShapes::designFont(TypeSize::subtitle, QFont::Bold),
                                     VelkGlassTokens::textPrimary(), header);
  row->addWidget(m_title);
  row->addStretch(1);
  // The tab bar is rebuilt with its titles when the language changes; it stands in this slot.
  row->addSpacing(kTabBarWidth);
  m_close = new QToolButton(header);
  m_close->setAutoRaise(true);
  m_close->setIcon(
      VelkSymbols::tinted(QStringLiteral("xmark.circle.fill"), VelkGlassTokens::textSecondary(), kCloseSymbolSide, 2.0));
  m_close->setIconSize(QSize(kCloseSymbolSide, kCloseSymbolSide));
  m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"
                                        "QToolButton:focus { border: 1px solid %1; border-radius: 4px; }")
                             .arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textPrimary())));
  m_close->setFocusPolicy(Qt::StrongFocus);
  row->addWidget(m_close);
  connect(m_close, &QToolButton::clicked, m_state, &CaseFolderHubUIState::close);
  return header;
}

QWidget *UDFCaseFolderHubSheetView::buildFolderBar() {
  QWidget *bar = UDFSheetParts::band(Qt::black, kFolderBarShade, this);
  QHBoxLayout *row = hubRowLayout(bar, Spacing::medium);
  m_folderButton = CaseFolderHubLook::glassButton(QStringLiteral("folder.fill"), bar);
  m_folderHint = UDFSheetParts::textLabel(QString(), VelkGlassShapes::designFont(TypeSize::small, QFont::Normal),
                                          VelkGlassTokens::textSecondary(), bar);
  // Wrapped, not cut: the Turkish line is longer than the bar at the sheet's smallest width.
  m_folderHint->setWordWrap(true);
  m_folderHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_folderPath = new CaseFolderPathLabel(bar);
  m_subfolders = new QCheckBox(bar);
  m_subfolders->setChecked(m_state->recursive());
  m_subfolders->setStyleSheet(
      QStringLiteral("QCheckBox { color: %1; }").arg(VelkGlassTokens::styleSheetColor(VelkGlassTokens::textPrimary())));
  row->addWidget(m_folderButton);
  row->addWidget(m_folderHint, 1);
  row->addWidget(m_folderPath, 1);
  row->addWidget(m_subfolders);
  connect(m_folderButton, &QAbstractButton::clicked, m_state, [this] { m_state->chooseFolder(); });
  connect(m_subfolders, &QCheckBox::clicked, m_state, &CaseFolderHubUIState::setRecursive);
  return bar;
}

QWidget *UDFCaseFolderHubSheetView::buildProgressStrip() {
  m_progressStrip = new QWidget(this);
  auto *column = new QVBoxLayout(m_progressStrip);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  QWidget *band = UDFSheetParts::band(CaseFolderHubLook::accent(), kProgressTint, m_progressStrip);
  QHBoxLayout *row = hubRowLayout(band, Spacing::small);
  auto *spinner = new QProgressBar(band);
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setFixedSize(kSpinnerWidth, kProgressBarHeight);
  spinner->setStyleSheet(hubProgressBarStyle(VelkGlassTokens::textSecondary()));
  m_progressLabel = UDFSheetParts::textLabel(QString(), VelkGlassShapes::designFont(TypeSize::callout, QFont::Medium),
                                             VelkGlassTokens::textPrimary(), band);
  m_progressLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_progressBar = new QProgressBar(band);
  m_progressBar->setRange(0, 1000);
  m_progressBar->setTextVisible(false);
  m_progressBar->setFixedSize(kProgressBarWidth, kProgressBarHeight);
  m_progressBar->setStyleSheet(hubProgressBarStyle(CaseFolderHubLook::accent()));
  m_progressPercent = UDFSheetParts::textLabel(QString(), UDFSheetParts::monoFont(TypeSize::small),
                                               VelkGlassTokens::textSecondary(), band);
  m_stop = CaseFolderHubLook::glassButton(QStringLiteral("stop.fill"), band);
  connect(m_stop, &QAbstractButton::clicked, m_state, &CaseFolderHubUIState::stopBatchExport);
  row->addWidget(spinner);
  row->addWidget(m_progressLabel, 1);
  row->addWidget(m_progressBar);
  row->addWidget(m_progressPercent);
  row->addWidget(m_stop);
  column->addWidget(band);
  column->addWidget(UDFSheetParts::divider(m_progressStrip));
  return m_progressStrip;
}

QWidget *UDFCaseFolderHubSheetView::buildErrorStrip() {
  m_errorStrip = UDFSheetParts::errorStrip(m_errorLabel, this);
  return m_errorStrip;
}

void UDFCaseFolderHubSheetView::installShortcuts() {
  // The tab bar is drawn, not focused: the keyboard reaches the tabs through shortcuts.
  const QKeySequence tabKeys[] = {QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::CTRL | Qt::Key_2),
                                  QKeySequence(Qt::CTRL | Qt::Key_3)};
  for (int tab = 0; tab < 3; ++tab) {
    auto *shortcut = new QShortcut(tabKeys[tab], this);
    connect(shortcut, &QShortcut::activated, m_state, [this, tab] { m_state->setSelectedTab(tab); });
  }
  auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
  connect(next, &QShortcut::activated, m_state, [this] { m_state->setSelectedTab((m_state->selectedTab() + 1) % 3); });
  auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
  connect(previous, &QShortcut::activated, m_state, [this] { m_state->setSelectedTab((m_state->selectedTab() + 2) % 3); });
}

void UDFCaseFolderHubSheetView::applyLanguage() {
  const UDFStudioTexts &texts = m_state->texts();
  m_title->setText(texts.t(QStringLiteral("Case Folder Hub (.udf)"), QStringLiteral("Dava Klasörü Merkezi (.udf)")));
  auto *picker = new VelkSegmentedPicker({texts.t(QStringLiteral("Search"), QStringLiteral("Metin Ara")),
                                          texts.t(QStringLiteral("Verify E-Signs"), QStringLiteral("Toplu E-İmza")),
                                          texts.t(QStringLiteral("Batch Export"), QStringLiteral("Toplu Dönüştür"))},
                                         m_title->parentWidget());
  picker->setFixedWidth(kTabBarWidth);
  picker->setCurrentIndex(std::clamp(m_state->selectedTab(), 0, 2));
  connect(picker, &VelkSegmentedPicker::activated, m_state, &CaseFolderHubUIState::setSelectedTab);
  auto *row = static_cast<QHBoxLayout *>(m_title->parentWidget()->layout());
  const int slot = row->indexOf(m_close) - 1;
  delete row->takeAt(slot);
  if (m_tabBar != nullptr) {
    m_tabBar->deleteLater();
  }
  row->insertWidget(slot, picker);
  m_tabBar = picker;
  m_close->setToolTip(texts.t(QStringLiteral("Close"), QStringLiteral("Kapat")));
  m_close->setAccessibleName(m_close->toolTip());
  m_subfolders->setText(texts.t(QStringLiteral("Subfolders"), QStringLiteral("Alt Klasörler")));
  m_stop->setText(texts.t(QStringLiteral("Stop"), QStringLiteral("Durdur")));
  m_folderHint->setText(
      texts.t(QStringLiteral("Search inside ZIP-compressed .udf archives (desktop search cannot index .udf)."),
              QStringLiteral("Masaüstü aramasının aramadığı .udf ZIP dosyalarının içinde çevrimdışı arama ve toplu işlem.")));
  refreshFolder();
  m_searchTab->applyLanguage();
  m_verifyTab->applyLanguage();
  m_exportTab->applyLanguage();
}

void UDFCaseFolderHubSheetView::refreshFolder() {
  const QString &folder = m_state->folderPath();
  m_folderButton->setText(folder.isEmpty()
                              ? m_state->texts().t(QStringLiteral("Choose Case Folder…"), QStringLiteral("Dava Klasörü Seç…"))
                              : QFileInfo(folder).fileName());
  m_folderButton->updateGeometry();
  m_folderHint->setVisible(folder.isEmpty());
  m_folderPath->setPath(folder);
  m_folderPath->setVisible(!folder.isEmpty());
}

void UDFCaseFolderHubSheetView::progressReported() {
  if (m_progressFrame.isActive()) {
    m_progressPending = true;
    return;
  }
  refreshProgress();
}

void UDFCaseFolderHubSheetView::refreshProgress() {
  // Each showing of the strip's texts opens a frame in which later reports only wait.
  m_progressPending = false;
  m_progressFrame.start();
  m_progressStrip->setVisible(m_state->isRunning());
  m_stop->setVisible(m_state->isExporting());
  m_stop->setEnabled(!m_state->isStopping());
  m_progressLabel->setText(m_state->progressLabel());
  m_progressBar->setValue(static_cast<int>(m_state->progressFraction() * 1000.0));
  m_progressPercent->setText(QString::number(m_state->progressPercent()) + QStringLiteral("%"));
}

void UDFCaseFolderHubSheetView::refreshError() {
  const std::optional<QString> &error = m_state->errorMessage();
  m_errorStrip->setVisible(error.has_value());
  m_errorLabel->setText(error.value_or(QString()));
}

void UDFCaseFolderHubSheetView::showTab() {
  const int tab = m_state->selectedTab();
  m_bodies->setCurrentIndex(tab == CaseFolderHubUIState::searchTab ? 0 : tab == CaseFolderHubUIState::verifyTab ? 1 : 2);
  m_tabBar->setCurrentIndex(m_bodies->currentIndex());
}

QWidget *UDFCaseFolderHubSheetView::shownBody() const { return m_bodies->currentWidget(); }

void UDFCaseFolderHubSheetView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_state->takeInitialFolder(m_sheetState);
}

void UDFCaseFolderHubSheetView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGroundBackground::paint(painter, rect(), VelkProductPalette::deepIndigo);
}
