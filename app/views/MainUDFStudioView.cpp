// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/views/MainUDFStudioView.h"

#include "app/sheets/UDFWelcomeAndTemplatesView.h"
#include "app/studio/UDFFormattingVocabulary.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/views/UDFDocumentTabStrip.h"
#include "app/views/UDFDropOverlay.h"
#include "app/views/UDFFindReplaceBar.h"
#include "app/views/UDFFormattingToolbarView.h"
#include "app/views/UDFHairline.h"
#include "app/views/UDFIdlePrepaint.h"
#include "app/views/UDFInspectorSidebarView.h"
#include "app/views/UDFSignedDocumentBanner.h"
#include "app/views/UDFStudioHeaderBar.h"
#include "app/views/UDFStudioSheetPresenter.h"
#include "app/views/UDFStudioStatusBar.h"
#include "app/views/UDFStudioStatusStrip.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/titlebar/VelkUnifiedHeaderBar.h"
#include "kit/ui/titlebar/VelkUnifiedTitlebarMetrics.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

MainUDFStudioView::MainUDFStudioView(UDFStudioViewModel &viewModel, QWidget *page, VelkProductPalette palette, QWidget *parent)
    : QWidget(parent), m_viewModel(viewModel), m_palette(palette) {
  VelkTitlebarMetricsStore *metrics = velkUnifiedTitlebarWindow(this, VelkUnifiedTitlebarMode::unifiedHeader,
                                                                VelkUnifiedTitlebarMetrics::fullscreenLeadingMargin,
                                                                VelkUnifiedTitlebarMetrics::trafficLightGap);
  const QColor accent = palette.accentColor();
  m_header = new UDFStudioHeaderBar(viewModel, palette, metrics, this);
  m_statusStrip = new UDFStudioStatusStrip(viewModel.activity(), viewModel.desktop(), viewModel.texts(), accent, this);
  m_tabStrip = new UDFDocumentTabStrip(viewModel, accent, this);
  m_tabStripLine = new UDFHairline(Qt::Horizontal, this);
  m_toolbar = new UDFFormattingToolbarView(viewModel, UDFFormattingVocabulary::workspace(), this);
  m_toolbarLine = new UDFHairline(Qt::Horizontal, this);
  m_banner = new UDFSignedDocumentBanner(viewModel, this);
  m_bannerLine = new UDFHairline(Qt::Horizontal, this);
  m_findBar = new UDFFindReplaceBar(viewModel, this);
  m_findBarLine = new UDFHairline(Qt::Horizontal, this);
  m_statusBarLine = new UDFHairline(Qt::Horizontal, this);
  m_statusBar = new UDFStudioStatusBar(viewModel, this);

  auto *column = new QVBoxLayout(this);
  m_column = column;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_header);
  column->addWidget(new UDFHairline(Qt::Horizontal, this));
  column->addWidget(m_statusStrip);
  column->addWidget(m_tabStrip);
  column->addWidget(m_tabStripLine);
  column->addWidget(m_toolbar);
  column->addWidget(m_toolbarLine);
  column->addWidget(m_banner);
  column->addWidget(m_bannerLine);
  column->addWidget(m_findBar);
  column->addWidget(m_findBarLine);
  page->setParent(this);
  m_page = page;
  // The page beside the inspector, which takes its fixed width from the page when shown.
  m_editorRow = new QHBoxLayout;
  m_editorRow->setSpacing(0);
  m_editorRow->addWidget(page, 1);
  m_inspectorLine = new UDFHairline(Qt::Vertical, this);
  m_editorRow->addWidget(m_inspectorLine);
  m_inspectorPlace = new QWidget(this);
  m_inspectorPlace->setFixedWidth(UDFInspectorSidebarView::kWidth);
  m_inspectorPlace->hide();
  m_editorRow->addWidget(m_inspectorPlace);
  column->addLayout(m_editorRow, 1);
  m_welcome = new UDFWelcomeAndTemplatesView(viewModel, accent, this);
  column->addWidget(m_welcome, 1);
  column->addWidget(m_statusBarLine);
  column->addWidget(m_statusBar);
  m_dropOverlay = new UDFDropOverlay(viewModel.texts(), accent, this);
  m_dropOverlay->hide();
  m_sheets = new UDFStudioSheetPresenter(viewModel, this);

  connect(&viewModel, &UDFStudioViewModel::tabsChanged, this, &MainUDFStudioView::showTabs);
  connect(&viewModel, &UDFStudioViewModel::activeTabChanged, this, &MainUDFStudioView::showTabs);
  connect(&viewModel.viewState(), &UDFStudioViewState::findBarChanged, this, &MainUDFStudioView::showFindBar);
  connect(&viewModel.viewState(), &UDFStudioViewState::findFieldWanted, this, [this] {
    if (m_findBar->isVisible()) {
      m_findBar->takeKeyboard();
    }
  });
  connect(&viewModel.viewState(), &UDFStudioViewState::inspectorChanged, this, &MainUDFStudioView::showInspector);
  connect(m_banner, &UDFSignedDocumentBanner::appliesChanged, this, &MainUDFStudioView::showWorkspace);
  m_inspectorBuild.setSingleShot(true);
  connect(&m_inspectorBuild, &QTimer::timeout, this, &MainUDFStudioView::buildInspector);
  showTabs();
  // The bars of the workspace and the header's document buttons appear with the first document:
  // their symbols load before then.
  m_prepaint = new UDFIdlePrepaint(this);
  const QList<QWidget *> hiddenBars{m_header, m_tabStrip, m_toolbar, m_findBar, m_banner, m_statusBar};
  for (QWidget *bar : hiddenBars) {
    m_prepaint->add(bar);
  }
}

// The tab strip shows while a document is open; the status bar while one is shown (tabs may
// be open with none of them shown).
void MainUDFStudioView::showTabs() {
  const bool anyTab = !m_viewModel.tabs().empty();
  m_tabStrip->setVisible(anyTab);
  m_tabStripLine->setVisible(anyTab);
  showWorkspace();
}

void MainUDFStudioView::showWorkspace() {
  const bool shown = m_viewModel.activeTab() != nullptr;
  // The start page stands in for the page whenever no document is shown.
  m_page->setVisible(shown);
  m_welcome->setVisible(!shown);
  // A layout counts the stretch of a row whose widgets are all hidden: the start page would
  // share the height with the empty row of the page.
  m_column->setStretchFactor(m_editorRow, shown ? 1 : 0);
  m_toolbar->setVisible(shown);
  m_toolbarLine->setVisible(shown);
  const bool banner = shown && m_banner->applies();
  m_banner->setVisible(banner);
  m_bannerLine->setVisible(banner);
  const bool find = shown && m_viewModel.viewState().showFindBar();
  m_findBar->setVisible(find);
  m_findBarLine->setVisible(find);
  m_statusBarLine->setVisible(shown);
  m_statusBar->setVisible(shown);
  showInspector();
}

// The bar takes the keyboard when it opens, so that the word typed next is searched for rather
// than written into the document, and gives it back to the page when it closes. The keyboard
// leaves the bar before the bar hides, or Qt would hand it to the next control in the window.
void MainUDFStudioView::showFindBar() {
  if (!m_viewModel.viewState().showFindBar()) {
    if (m_findBar->hasKeyboard()) {
      m_findBar->returnKeyboard(m_page);
    }
    showWorkspace();
    return;
  }
  showWorkspace();
  if (m_findBar->isVisible()) {
    m_findBar->takeKeyboard();
  }
}

// The inspector is made anew each time it is shown (its drafts start from the document) and
// goes with the shown document. It is built in a turn of the event loop of its own once the
// window has painted (see paintEvent): when a document opens, the window's new bars and page
// frame paint first, and the inspector's own build and first paint come after rather than in
// the same turn, which they held as long again. A window that paints nothing meanwhile has it a
// little later. Its place is kept meanwhile, so that its arrival does not narrow the page: the
// page would be laid out and painted again at the new width, a whole second paint of the window.
void MainUDFStudioView::showInspector() {
  const bool shown = inspectorWanted();
  if (shown && m_inspector == nullptr) {
    if (!m_inspectorBuild.isActive()) {
      m_inspectorBuild.start(kInspectorBuildUnpaintedMs);
    }
  } else if (!shown && m_inspector != nullptr) {
    delete m_inspector;
    m_inspector = nullptr;
  }
  m_inspectorPlace->setVisible(shown && m_inspector == nullptr);
  m_inspectorLine->setVisible(shown);
}

bool MainUDFStudioView::inspectorWanted() const {
  return m_viewModel.activeTab() != nullptr && m_viewModel.viewState().showInspector();
}

void MainUDFStudioView::buildInspector() {
  if (m_inspector == nullptr && inspectorWanted()) {
    m_inspector = new UDFInspectorSidebarView(m_viewModel, m_palette.accentColor(), this);
    m_editorRow->insertWidget(m_editorRow->indexOf(m_inspectorPlace), m_inspector);
    // Shown now rather than on the layout's own later turn, so that no layout in between finds
    // neither the inspector nor its place and widens the page.
    m_inspector->show();
    m_inspectorPlace->hide();
  }
}

void MainUDFStudioView::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_prepaint->start();
}

void MainUDFStudioView::setDropTargeted(bool targeted) {
  m_isDropTargeted = targeted;
  m_dropOverlay->setGeometry(rect());
  m_dropOverlay->setVisible(targeted);
  if (targeted) {
    m_dropOverlay->raise();
  }
}

void MainUDFStudioView::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  m_dropOverlay->setGeometry(rect());
}

void MainUDFStudioView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  VelkGroundBackground::paint(painter, rect(), m_palette);
  if (m_inspectorBuild.isActive()) {
    m_inspectorBuild.start(0);
  }
}
