// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/studio/UDFEditorBridge.h"
#include "kit/ui/menu/VelkEditCommand.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QStackedWidget;
class UDFPageLoadingIndicator;
class MainUDFStudioView;
class UDFDocumentTab;
class UDFEditorWebView;
class UDFStudioViewModel;
class UDFWebEditorBridge;
class UDFToastLayer;

// The one studio window: the studio's views around the editor page of the active tab (the
// empty ground when no tab is shown), and the toast. Its title names the shown document and
// marks it unsaved. It only shows the view model's state and hands the page to it. While the
// page has the focus (or had it when the menu bar was opened from the keyboard), the Edit
// menu's commands go to the page's own actions.
class UDFStudioWindow final : public QMainWindow, public VelkEditCommandTarget {
  Q_OBJECT
public:
  static constexpr int kInitialWidth = 1360;
  static constexpr int kInitialHeight = 860;
  static constexpr int kMinimumWidth = 1020;
  static constexpr int kMinimumHeight = 680;

  explicit UDFStudioWindow(UDFStudioViewModel &viewModel, QWidget *parent = nullptr);
  ~UDFStudioWindow() override;

  UDFEditorWebView *editorView() const { return m_editor; }
  // Shown while a document is read or the active tab's page is built and loaded.
  UDFPageLoadingIndicator *loadingIndicator() const { return m_loading; }
  MainUDFStudioView *studioView() const { return m_view; }
  // Asked before the window closes; answering false keeps it open.
  void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

  bool canPerformEditCommand(VelkEditCommand command, const QWidget *focus) const override;
  void performEditCommand(VelkEditCommand command, const QWidget *focus) override;

Q_SIGNALS:
  // The window moved or was resized.
  void geometryChanged();

protected:
  void closeEvent(QCloseEvent *event) override;
  void moveEvent(QMoveEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Whether `focus` (the widget with the keyboard, or the one that had it before a menu opened
  // from the keyboard took it) is the shown page.
  bool isShownPage(const QWidget *focus) const;
  void showActiveTab();
  void followTitle();
  void showTitle();
  // Tells the page where the view's ground lies around it.
  void showGround();
  void showToast();
  void placeToast();
  bool isLoading() const;
  void showLoading();
  void placeLoading();

  UDFStudioViewModel &m_viewModel;
  QStackedWidget *m_stack;
  QWidget *m_emptyGround;
  UDFEditorWebView *m_editor;
  UDFWebEditorBridge *m_bridge;
  UDFPageLoadingIndicator *m_loading;
  // The page asked of the editor, and the last one whose load failed.
  std::optional<UDFEditorPageIdentity> m_requestedPage;
  std::optional<UDFEditorPageIdentity> m_failedPage;
  MainUDFStudioView *m_view;
  QPointer<UDFDocumentTab> m_titledTab;
  // The toast shown, not one on its way out.
  QPointer<UDFToastLayer> m_toast;
  std::function<bool()> m_closeGuard;
  // A layout moves and resizes the page several times in one turn (the workspace's first showing
  // lays out every bar around it): the ground is told once, for where the page ends up.
  QTimer m_groundFollow;
};
