// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "kit/ui/glass/VelkProductPalette.h"

#include <QTimer>
#include <QWidget>

class UDFDocumentTabStrip;
class UDFDropOverlay;
class UDFFindReplaceBar;
class QHBoxLayout;
class QVBoxLayout;
class UDFFormattingToolbarView;
class UDFHairline;
class UDFIdlePrepaint;
class UDFInspectorSidebarView;
class UDFSignedDocumentBanner;
class UDFStudioHeaderBar;
class UDFStudioSheetPresenter;
class UDFStudioStatusBar;
class UDFStudioStatusStrip;
class UDFStudioViewModel;
class UDFWelcomeAndTemplatesView;

// The whole content of the studio window on its ground, top to bottom: the header bar, the
// strip of long operations, the tab strip while documents are open, and the workspace of the
// shown document: the formatting toolbar, the banner of a signed one, the find bar when asked
// for, the editor page with the inspector beside it (the start page while nothing is shown) and
// the status bar; over it, the sheet the view model presents. It holds no document state: it
// shows the view model's and calls its operations.
class MainUDFStudioView final : public QWidget {
  Q_OBJECT
public:
  // `page` shows the active tab's page, or the ground while none is active; the view takes it.
  MainUDFStudioView(UDFStudioViewModel &viewModel, QWidget *page, VelkProductPalette palette = VelkProductPalette::deepIndigo,
                    QWidget *parent = nullptr);

  // The palette of the ground the view paints.
  VelkProductPalette palette() const { return m_palette; }
  UDFStudioHeaderBar *headerBar() const { return m_header; }
  UDFStudioStatusStrip *statusStrip() const { return m_statusStrip; }
  UDFDocumentTabStrip *tabStrip() const { return m_tabStrip; }
  UDFStudioStatusBar *statusBar() const { return m_statusBar; }
  UDFSignedDocumentBanner *signedDocumentBanner() const { return m_banner; }
  UDFFindReplaceBar *findBar() const { return m_findBar; }
  UDFFormattingToolbarView *formattingToolbar() const { return m_toolbar; }
  UDFDropOverlay *dropOverlay() const { return m_dropOverlay; }
  // The start page, shown in place of the page while no document is shown.
  UDFWelcomeAndTemplatesView *welcomeView() const { return m_welcome; }
  // The inspector beside the page; none while it is hidden or no document is shown, and none
  // until the event loop has turned once after the window has been painted with its place.
  UDFInspectorSidebarView *inspector() const { return m_inspector; }
  UDFStudioSheetPresenter *sheetPresenter() const { return m_sheets; }
  // Shows the drop overlay while files are dragged over the window.
  void setDropTargeted(bool targeted);
  bool isDropTargeted() const { return m_isDropTargeted; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void showTabs();
  void showWorkspace();
  void showFindBar();
  void showInspector();
  bool inspectorWanted() const;
  void buildInspector();

  UDFStudioViewModel &m_viewModel;
  VelkProductPalette m_palette;
  UDFStudioHeaderBar *m_header;
  UDFStudioStatusStrip *m_statusStrip;
  UDFDocumentTabStrip *m_tabStrip;
  UDFHairline *m_tabStripLine;
  UDFFormattingToolbarView *m_toolbar;
  UDFHairline *m_toolbarLine;
  UDFSignedDocumentBanner *m_banner;
  UDFHairline *m_bannerLine;
  UDFFindReplaceBar *m_findBar;
  UDFHairline *m_findBarLine;
  QHBoxLayout *m_editorRow;
  UDFHairline *m_inspectorLine;
  UDFInspectorSidebarView *m_inspector = nullptr;
  // Holds the inspector's width from the moment it is asked for until it is built.
  QWidget *m_inspectorPlace;
  // Brought forward to the next turn by the window's paint.
  QTimer m_inspectorBuild;
  static constexpr int kInspectorBuildUnpaintedMs = 100;
  UDFHairline *m_statusBarLine;
  UDFStudioStatusBar *m_statusBar;
  UDFIdlePrepaint *m_prepaint;
  UDFDropOverlay *m_dropOverlay;
  QWidget *m_page;
  UDFWelcomeAndTemplatesView *m_welcome;
  UDFStudioSheetPresenter *m_sheets;
  QVBoxLayout *m_column = nullptr;
  bool m_isDropTargeted = false;
};
