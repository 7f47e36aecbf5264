// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "app/views/UDFTintedBand.h"

#include <QPointer>
#include <QTimer>

class QAbstractButton;
class QLabel;
class UDFDocumentTab;
class VelkDotView;
class UDFElidedLabel;
class UDFStudioViewModel;

// The bottom row under the editor: whether the shown document has unsaved changes, its live
// counts, that a copy runs, its paper and file, and at the right end the night-paper switch and
// the zoom.
// It follows the active tab, redrawing only the item whose fact changed.
class UDFStudioStatusBar final : public UDFTintedBand {
  Q_OBJECT
public:
  explicit UDFStudioStatusBar(UDFStudioViewModel &viewModel, QWidget *parent = nullptr);

  const QLabel *saveState() const { return m_saveState; }
  const QLabel *counts() const { return m_counts; }
  // "Copying…" while the page copies (shown when the copy lasts longer than a blink).
  const QLabel *copying() const { return m_copying; }
  const QLabel *paper() const { return m_paper; }
  const UDFElidedLabel *path() const { return m_path; }
  QAbstractButton *paperModeButton() const { return m_paperMode; }
  QAbstractButton *zoomOutButton() const { return m_zoomOut; }
  QAbstractButton *zoomResetButton() const { return m_zoomReset; }
  QAbstractButton *zoomInButton() const { return m_zoomIn; }

private:
  void followActiveTab();
  void showSaveState();
  void showCounts();
  void showCopying();
  void showPaper();
  void showPath();
  void showPaperMode();
  void showZoom();
  void applyLanguage();

  UDFStudioViewModel &m_viewModel;
  QPointer<UDFDocumentTab> m_tab;
  VelkDotView *m_saveDot;
  QLabel *m_saveState;
  QLabel *m_counts;
  QLabel *m_copying;
  QTimer m_copyingDelay;
  QLabel *m_paper;
  UDFElidedLabel *m_path;
  QAbstractButton *m_paperMode;
  QAbstractButton *m_zoomOut;
  QAbstractButton *m_zoomReset;
  QAbstractButton *m_zoomIn;
};
