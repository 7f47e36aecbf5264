// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFStudioWindow.h"

#include "app/editor/UDFEditorWebView.h"
#include "app/editor/UDFEditorWebViewController.h"
#include "app/shell/UDFFileDropFilter.h"
#include "app/shell/UDFPageLoadingIndicator.h"
#include "app/shell/UDFToastLayer.h"
#include "app/shell/UDFWebEditorBridge.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioActivity.h"
#include "app/studio/UDFStudioToast.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioViewState.h"
#include "app/studio/UDFStudioWindowTitle.h"
#include "app/views/MainUDFStudioView.h"
#include "app/views/UDFStudioStatusBar.h"
#include "kit/ui/glass/VelkGroundBackground.h"
#include "kit/ui/glass/VelkToastBanner.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QStackedWidget>
#include <QWebEnginePage>

namespace {
constexpr int kToastBottomMargin = 22;

// The ground that `view` paints, as it lies around `page` (a widget inside the view).
UDFEditorGround groundAround(const MainUDFStudioView &view, const QWidget &page) {
  const VelkGroundStops stops = view.palette().groundStops();
  const QPoint pageInView = page.mapTo(&view, QPoint(0, 0));
  return UDFEditorGround{stops.topLeft,
                         stops.middle,
                         stops.bottomRight,
                         VelkGroundBackground::glowLight(),
                         VelkGroundBackground::glowStartRadius,
                         VelkGroundBackground::glowEndRadius,
                         QRectF(QPointF(-pageInView), QSizeF(view.size()))};
}

QWebEnginePage::WebAction webAction(VelkEditCommand command) {
  switch (command) {
  case VelkEditCommand::undo:
    return QWebEnginePage::Undo;
  case VelkEditCommand::redo:
    return QWebEnginePage::Redo;
  case VelkEditCommand::cut:
    return QWebEnginePage::Cut;
  case VelkEditCommand::copy:
    return QWebEnginePage::Copy;
  case VelkEditCommand::paste:
    return QWebEnginePage::Paste;
  case VelkEditCommand::pasteAndMatchStyle:
    return QWebEnginePage::PasteAndMatchStyle;
  case VelkEditCommand::selectAll:
    return QWebEnginePage::SelectAll;
  }
  return QWebEnginePage::NoWebAction;
}
}

UDFStudioWindow::UDFStudioWindow(UDFStudioViewModel &viewModel, QWidget *parent)
    : QMainWindow(parent), m_viewModel(viewModel), m_stack(new QStackedWidget(this)), m_emptyGround(new QWidget(m_stack)),
      m_editor(new UDFEditorWebView(m_stack)), m_bridge(new UDFWebEditorBridge(m_editor, this)),
      m_loading(new UDFPageLoadingIndicator(this)) {
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  m_stack->addWidget(m_emptyGround);
  m_stack->addWidget(m_editor);
  // What gives the keyboard to the page's place (the find bar closing) gives it to the page.
  m_stack->setFocusProxy(m_editor);
  // The view's ground shows through where no page is.
  m_view = new MainUDFStudioView(viewModel, m_stack, VelkProductPalette::deepIndigo, this);
  setCentralWidget(m_view);
  // The page is opaque (see UDFEditorWebView::setGround): it paints the view's ground, which
  // has to follow wherever the page lies in the view.
  m_view->installEventFilter(this);
  m_stack->installEventFilter(this);
  m_editor->installEventFilter(this);
  m_groundFollow.setSingleShot(true);
  m_groundFollow.setInterval(0);
  connect(&m_groundFollow, &QTimer::timeout, this, &UDFStudioWindow::showGround);
  showGround();
  viewModel.setActiveEditorBridge(m_bridge);
  // Files dropped anywhere on the window, the page included, open as from the open panel.
  setAcceptDrops(true);
  auto *drops = new UDFFileDropFilter([this](const QStringList &paths) { m_viewModel.openFiles(paths); }, this);
  drops->watch(this);
  connect(drops, &UDFFileDropFilter::targetedChanged, m_view, &MainUDFStudioView::setDropTargeted);

  m_loading->hide();

  connect(&viewModel, &UDFStudioViewModel::activeTabChanged, this, &UDFStudioWindow::showActiveTab);
  connect(&viewModel.viewState(), &UDFStudioViewState::zoomPercentChanged, this, &UDFStudioWindow::showActiveTab);
  connect(&viewModel.viewState(), &UDFStudioViewState::darkPaperModeChanged, this, &UDFStudioWindow::showActiveTab);
  // A tab reloads its page only when its load revision rises. Its other changes (the counts
  // the page posts while the user types, dirtiness) leave the page alone.
  connect(&viewModel, &UDFStudioViewModel::tabsChanged, this, [this] {
    for (UDFDocumentTab *tab : m_viewModel.tabs()) {
      connect(tab, &UDFDocumentTab::loadRevisionChanged, this, &UDFStudioWindow::showActiveTab, Qt::UniqueConnection);
    }
  });
  connect(&viewModel.toast(), &UDFStudioToast::toastChanged, this, &UDFStudioWindow::showToast);
  connect(&viewModel.activity(), &UDFStudioActivity::openingChanged, this, &UDFStudioWindow::showLoading);
  // The clipboard is the application's: a copy shows whichever page makes it.
  connect(m_editor->controller(), &UDFEditorWebViewController::copyingChanged, &viewModel.activity(),
          &UDFStudioActivity::setCopying);
  connect(m_editor, &UDFEditorWebView::pageLoaded, this, [this](bool ok) {
    if (!ok) {
      m_failedPage = m_requestedPage;
    }
    showLoading();
  });
  connect(&viewModel, &UDFStudioViewModel::activeTabChanged, this, &UDFStudioWindow::followTitle);
  followTitle();
  showActiveTab();
}

UDFStudioWindow::~UDFStudioWindow() {
  if (m_viewModel.activeEditorBridge() == m_bridge) {
    m_viewModel.setActiveEditorBridge(nullptr);
  }
}

bool UDFStudioWindow::isShownPage(const QWidget *focus) const {
  return focus != nullptr && m_stack->currentWidget() == m_editor && (focus == m_editor || m_editor->isAncestorOf(focus));
}

// Chromium keeps its own account of what can be undone or pasted and ignores what cannot be
// done; the page's actions are not told, so they say nothing about it.
bool UDFStudioWindow::canPerformEditCommand(VelkEditCommand, const QWidget *focus) const { return isShownPage(focus); }

void UDFStudioWindow::performEditCommand(VelkEditCommand command, const QWidget *focus) {
  if (!isShownPage(focus)) {
    return;
  }
  if (command == VelkEditCommand::selectAll) {
    m_editor->selectAllText();
    return;
  }
  m_editor->triggerEditAction(webAction(command));
}

void UDFStudioWindow::showActiveTab() {
  const UDFDocumentTab *tab = m_viewModel.activeTab();
  if (tab == nullptr) {
    m_requestedPage.reset();
    // No document is in front to take what was typed for one.
    m_editor->controller()->dropHeldInput();
    m_stack->setCurrentWidget(m_emptyGround);
    showLoading();
    return;
  }
  m_requestedPage = UDFEditorPageIdentity{tab->id(), tab->loadRevision()};
  m_bridge->pageRequested(*m_requestedPage);
  m_editor->showTab(tab->id(), tab->loadRevision(), tab->sharedDocument(), m_viewModel.viewState().zoomPercent(),
                    m_viewModel.viewState().darkPaperMode(), !tab->isDirty());
  m_stack->setCurrentWidget(m_editor);
  showLoading();
}

bool UDFStudioWindow::isLoading() const {
  if (m_viewModel.activity().openingMessage()) {
    return true;
  }
  return m_requestedPage && m_bridge->readyPage() != m_requestedPage && m_failedPage != m_requestedPage;
}

void UDFStudioWindow::showLoading() {
  if (!isLoading()) {
    m_loading->hide();
    return;
  }
  if (const std::optional<QString> &opening = m_viewModel.activity().openingMessage()) {
    m_loading->setMessage(*opening);
  } else if (const UDFDocumentTab *tab = m_viewModel.activeTab()) {
    m_loading->setMessage(m_viewModel.t(QStringLiteral("Loading ") + tab->title() + QStringLiteral("…"),
                                        tab->title() + QStringLiteral(" yükleniyor…")));
  }
  placeLoading();
  m_loading->show();
  m_loading->raise();
}

void UDFStudioWindow::placeLoading() {
  m_loading->move((width() - m_loading->width()) / 2, (height() - m_loading->height()) / 2);
}

void UDFStudioWindow::showGround() { m_editor->setGround(groundAround(*m_view, *m_editor)); }

bool UDFStudioWindow::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
    m_groundFollow.start();
    if (watched == m_stack) {
      placeToast();
    }
  }
  // A bar that comes or goes above the page (the table tools with the caret in a table, the
  // find bar) moves the page's top edge; the text is to stay where it was on the screen.
  if (watched == m_stack && event->type() == QEvent::Move && m_stack->isVisible() && m_stack->currentWidget() == m_editor) {
    const auto *move = static_cast<const QMoveEvent *>(event);
    m_editor->keepContentInPlace(move->pos().y() - move->oldPos().y());
  }
  return QMainWindow::eventFilter(watched, event);
}

void UDFStudioWindow::followTitle() {
  if (m_titledTab != nullptr) {
    // Only the title's connections: the tab's reload on a new load revision stays.
    disconnect(m_titledTab, &UDFDocumentTab::titleChanged, this, &UDFStudioWindow::showTitle);
    disconnect(m_titledTab, &UDFDocumentTab::dirtyChanged, this, &UDFStudioWindow::showTitle);
  }
  m_titledTab = m_viewModel.activeTab();
  if (m_titledTab != nullptr) {
    connect(m_titledTab, &UDFDocumentTab::titleChanged, this, &UDFStudioWindow::showTitle);
    connect(m_titledTab, &UDFDocumentTab::dirtyChanged, this, &UDFStudioWindow::showTitle);
  }
  showTitle();
}

// The desktop's decorations show the title: the shown document and, while it has unsaved
// changes, the mark that Qt puts in place of "[*]".
void UDFStudioWindow::showTitle() {
  if (m_titledTab == nullptr) {
    setWindowTitle(UDFStudioWindowTitle::idle());
    setWindowModified(false);
    return;
  }
  setWindowTitle(UDFStudioWindowTitle::forTab(*m_titledTab));
  setWindowModified(m_titledTab->isDirty());
}

// A new toast takes the old one's place at once; one whose time is up fades out.
void UDFStudioWindow::showToast() {
  const std::optional<QString> &message = m_viewModel.toast().toastMessage();
  if (m_toast != nullptr) {
    if (message) {
      delete m_toast;
    } else {
      m_toast->leave();
      m_toast = nullptr;
    }
  }
  if (!message) {
    return;
  }
  const UDFStudioToast &toast = m_viewModel.toast();
  const bool dismissible = toast.toastDuration() == UDFStudioToast::Duration::untilDismissed;
  m_toast = new UDFToastLayer(*message, toast.toastIsError(),
                              dismissible ? m_viewModel.t(QStringLiteral("Dismiss"), QStringLiteral("Kapat")) : QString(), this);
  if (dismissible) {
    connect(m_toast->banner(), &VelkToastBanner::dismissRequested, &m_viewModel.toast(), &UDFStudioToast::dismissToast);
  }
  placeToast();
  m_toast->show();
  m_toast->raise();
}

void UDFStudioWindow::placeToast() {
  if (m_toast == nullptr) {
    return;
  }
  // Above the status bar, so that the counts and the zoom stay readable under it, and over the
  // page where it fits there: the inspector beside the page stays in view (a lasting toast would
  // otherwise hide what it shows).
  const QWidget *bar = m_view->statusBar();
  const int bottom = bar->isVisible() ? bar->mapTo(this, QPoint(0, 0)).y() : height();
  const QRect page(m_stack->mapTo(this, QPoint(0, 0)), m_stack->size());
  const QRect across = m_stack->isVisible() && page.width() >= m_toast->width() ? page : rect();
  m_toast->rest(QPoint(across.left() + (across.width() - m_toast->width()) / 2, bottom - m_toast->height() - kToastBottomMargin));
}

void UDFStudioWindow::closeEvent(QCloseEvent *event) {
  if (m_closeGuard && !m_closeGuard()) {
    event->ignore();
    return;
  }
  event->accept();
}

void UDFStudioWindow::moveEvent(QMoveEvent *event) {
  QMainWindow::moveEvent(event);
  Q_EMIT geometryChanged();
}

void UDFStudioWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  placeToast();
  placeLoading();
  Q_EMIT geometryChanged();
}
