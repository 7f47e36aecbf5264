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
class UDFEditorWebView;
class UDFStudioViewModel;
class UDFWebEditorBridge;
class VelkToastBanner;

// The one studio window: the editor page of the active tab, the empty ground when no tab is
// open, and the toast. It only shows the view model's state and hands the page to it. While
// the page has the focus, the Edit menu's commands go to the page's own actions.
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
  // Asked before the window closes; answering false keeps it open.
  void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

  bool canPerformEditCommand(VelkEditCommand command) const override;
  void performEditCommand(VelkEditCommand command) override;

Q_SIGNALS:
  // The window moved or was resized.
  void geometryChanged();

protected:
  void closeEvent(QCloseEvent *event) override;
  void moveEvent(QMoveEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  bool pageHasFocus() const;
  void showActiveTab();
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
  QPointer<VelkToastBanner> m_toast;
  std::function<bool()> m_closeGuard;
};
