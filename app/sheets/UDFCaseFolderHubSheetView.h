// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QSize>
#include <QTimer>
#include <QWidget>

class CaseFolderExportTab;
class CaseFolderHubUIState;
class CaseFolderPathLabel;
class CaseFolderSearchTab;
class CaseFolderVerifyTab;
class QCheckBox;
class QLabel;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class UDFSheetState;
class UDFStudioViewModel;
class VelkGlassLabelButton;
class VelkSegmentedPicker;

// The case-folder hub: a sheet that searches, audits and exports every UDF document of one
// folder without opening them. The frame (header with the tab bar, folder bar, progress and
// error strips) is shared by the three tabs; each showing has a state of its own.
class UDFCaseFolderHubSheetView final : public QWidget {
  Q_OBJECT
public:
  static constexpr QSize kSheetSize{780, 600};

  UDFCaseFolderHubSheetView(UDFStudioViewModel &viewModel, UDFSheetState &sheetState, QWidget *parent = nullptr);

  CaseFolderHubUIState &state() const { return *m_state; }
  VelkSegmentedPicker *tabBar() const { return m_tabBar; }
  QToolButton *closeButton() const { return m_close; }
  VelkGlassLabelButton *folderButton() const { return m_folderButton; }
  QLabel *folderHint() const { return m_folderHint; }
  CaseFolderPathLabel *folderPath() const { return m_folderPath; }
  QCheckBox *subfoldersToggle() const { return m_subfolders; }
  QWidget *progressStrip() const { return m_progressStrip; }
  QLabel *progressLabel() const { return m_progressLabel; }
  QLabel *progressPercent() const { return m_progressPercent; }
  // Beside the progress of a batch export.
  VelkGlassLabelButton *stopButton() const { return m_stop; }
  QWidget *errorStrip() const { return m_errorStrip; }
  QLabel *errorLabel() const { return m_errorLabel; }
  CaseFolderSearchTab *searchTab() const { return m_searchTab; }
  CaseFolderVerifyTab *verifyTab() const { return m_verifyTab; }
  CaseFolderExportTab *exportTab() const { return m_exportTab; }
  // The tab body on screen.
  QWidget *shownBody() const;

protected:
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  QWidget *buildHeader();
  QWidget *buildFolderBar();
  QWidget *buildProgressStrip();
  QWidget *buildErrorStrip();
  void installShortcuts();
  void applyLanguage();
  void refreshFolder();
  void refreshProgress();
  // A run reports every file, thousands a second on small documents: the strip shows the first
  // report at once and then the latest at most once a frame, never leaving the last one unshown.
  void progressReported();
  void refreshError();
  void showTab();

  UDFSheetState &m_sheetState;
  CaseFolderHubUIState *m_state;
  QLabel *m_title = nullptr;
  VelkSegmentedPicker *m_tabBar = nullptr;
  QToolButton *m_close = nullptr;
  VelkGlassLabelButton *m_folderButton = nullptr;
  QLabel *m_folderHint = nullptr;
  CaseFolderPathLabel *m_folderPath = nullptr;
  QCheckBox *m_subfolders = nullptr;
  QWidget *m_progressStrip = nullptr;
  QLabel *m_progressLabel = nullptr;
  QProgressBar *m_progressBar = nullptr;
  QLabel *m_progressPercent = nullptr;
  VelkGlassLabelButton *m_stop = nullptr;
  QTimer m_progressFrame;
  bool m_progressPending = false;
  QWidget *m_errorStrip = nullptr;
  QLabel *m_errorLabel = nullptr;
  QStackedWidget *m_bodies = nullptr;
  CaseFolderSearchTab *m_searchTab = nullptr;
  CaseFolderVerifyTab *m_verifyTab = nullptr;
  QScrollArea *m_exportScroll = nullptr;
  CaseFolderExportTab *m_exportTab = nullptr;
};
