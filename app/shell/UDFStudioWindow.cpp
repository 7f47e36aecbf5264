// SPDX-License-Identifier: LicenseRef-Proprietary
#include "app/shell/UDFStudioWindow.h"

#include "app/editor/UDFEditorWebView.h"
#include "app/shell/UDFFileDropFilter.h"
#include "app/shell/UDFWebEditorBridge.h"
#include "app/studio/UDFDocumentTab.h"
#include "app/studio/UDFStudioViewModel.h"
#include "app/studio/UDFStudioWindowTitle.h"
#include "app/views/MainUDFStudioView.h"
#include "app/views/UDFStudioStatusBar.h"
#include "kit/ui/glass/VelkToastBanner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStackedWidget>
#include <QWebEnginePage>

namespace {
constexpr int kToastBottomMargin = 22;

QWebEnginePage::WebAction webAction(VelkEditCommand command) {
  switch (command) {
  case VelkEditCommand::undo: return QWebEnginePage::Undo;
  case VelkEditCommand::redo: return QWebEnginePage::Redo;
  case VelkEditCommand::cut: return QWebEnginePage::Cut;
  case VelkEditCommand::copy: return QWebEnginePage::Copy;
  case VelkEditCommand::paste: return QWebEnginePage::Paste;
  case VelkEditCommand::pasteAndMatchStyle: return QWebEnginePage::PasteAndMatchStyle;
  case VelkEditCommand::selectAll: return QWebEnginePage::SelectAll;
  }
  return QWebEnginePage::NoWebAction;
}
}

UDFStudioWindow::UDFStudioWindow(UDFStudioViewModel &viewModel, QWidget *parent)
    : QMainWindow(parent), m_viewModel(viewModel), m_stack(new QStackedWidget(this)), m_emptyGround(new QWidget(m_stack)),
      m_editor(new UDFEditorWebView(m_stack)), m_bridge(new UDFWebEditorBridge(m_editor, this)) {
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  m_stack->addWidget(m_emptyGround);
  m_stack->addWidget(m_editor);
  // The view's ground shows through where no page is.
  m_view = new MainUDFStudioView(viewModel, m_stack, VelkProductPalette::deepIndigo, this);
  setCentralWidget(m_view);
  viewModel.setActiveEditorBridge(m_bridge);
  // Files dropped anywhere on the window, the page included, open as from the open panel.
  setAcceptDrops(true);
  auto *drops = new UDFFileDropFilter([this](const QStringList &paths) { m_viewModel.openFiles(paths); }, this);
  drops->watch(this);
  connect(drops, &UDFFileDropFilter::targetedChanged, m_view, &MainUDFStudioView::setDropTargeted);

  connect(&viewModel, &UDFStudioViewModel::activeTabChanged, this, &UDFStudioWindow::showActiveTab);
  connect(&viewModel, &UDFStudioViewModel::zoomPercentChanged, this, &UDFStudioWindow::showActiveTab);
  connect(&viewModel, &UDFStudioViewModel::darkPaperModeChanged, this, &UDFStudioWindow::showActiveTab);
  // A tab reloads its page when its load revision rises; showTab does nothing otherwise.
  connect(&viewModel, &UDFStudioViewModel::tabsChanged, this, [this] {
    for (UDFDocumentTab *tab : m_viewModel.tabs()) {
      connect(tab, &UDFDocumentTab::loadRevisionChanged, this, &UDFStudioWindow::showActiveTab, Qt::UniqueConnection);
    }
  });
  connect(&viewModel, &UDFStudioViewModel::toastChanged, this, &UDFStudioWindow::showToast);
  connect(&viewModel, &UDFStudioViewModel::activeTabChanged, this, &UDFStudioWindow::followTitle);
  followTitle();
  showActiveTab();
}

UDFStudioWindow::~UDFStudioWindow() {
  if (m_viewModel.activeEditorBridge() == m_bridge) {
    m_viewModel.setActiveEditorBridge(nullptr);
  }
}

bool UDFStudioWindow::pageHasFocus() const {
  const QWidget *focus = QApplication::focusWidget();
  return focus != nullptr && m_stack->currentWidget() == m_editor && (focus == m_editor || m_editor->isAncestorOf(focus));
}

// Chromium keeps its own account of what can be undone or pasted and ignores what cannot be
// done; the page's actions are not told, so they say nothing about it.
bool UDFStudioWindow::canPerformEditCommand(VelkEditCommand) const { return pageHasFocus(); }

void UDFStudioWindow::performEditCommand(VelkEditCommand command) {
  if (!pageHasFocus()) {
    return;
  }
  if (command == VelkEditCommand::selectAll) {
    m_editor->selectAllText();
    return;
  }
  m_editor->page()->triggerAction(webAction(command));
}

void UDFStudioWindow::showActiveTab() {
  const UDFDocumentTab *tab = m_viewModel.activeTab();
  if (tab == nullptr) {
    m_stack->setCurrentWidget(m_emptyGround);
    return;
  }
  m_bridge->pageRequested({tab->id(), tab->loadRevision()});
  m_editor->showTab(tab->id(), tab->loadRevision(), tab->document(), m_viewModel.zoomPercent(), m_viewModel.darkPaperMode());
  m_stack->setCurrentWidget(m_editor);
}

void UDFStudioWindow::followTitle() {
  if (m_titledTab != nullptr) {
    disconnect(m_titledTab, nullptr, this, nullptr);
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

void UDFStudioWindow::showToast() {
  delete m_toast;
  const std::optional<QString> &message = m_viewModel.toastMessage();
  if (!message) {
    return;
  }
  m_toast = new VelkToastBanner(*message, m_viewModel.toastIsError(), this);
  m_toast->adjustSize();
  placeToast();
  m_toast->show();
  m_toast->raise();
}

void UDFStudioWindow::placeToast() {
  if (m_toast == nullptr) {
    return;
  }
  // Above the status bar, so that the counts and the zoom stay readable under it.
  const QWidget *bar = m_view->statusBar();
  const int bottom = bar->isVisible() ? bar->mapTo(this, QPoint(0, 0)).y() : height();
  m_toast->move((width() - m_toast->width()) / 2, bottom - m_toast->height() - kToastBottomMargin);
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
  Q_EMIT geometryChanged();
}
