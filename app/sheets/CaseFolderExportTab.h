// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

class CaseFolderHubUIState;
class CaseFolderPathLabel;
class QComboBox;
class QLabel;
class QListView;
class QStringListModel;
class VelkGlassCard;
class VelkGlassLabelButton;

// The hub's batch export tab: the target format, the output folder, the start button, and the
// summary of the last export with the files that failed.
class CaseFolderExportTab final : public QWidget {
  Q_OBJECT
public:
  CaseFolderExportTab(CaseFolderHubUIState &state, QWidget *parent = nullptr);

  QComboBox *formatPicker() const { return m_format; }
  VelkGlassLabelButton *outputButton() const { return m_output; }
  VelkGlassLabelButton *startButton() const { return m_start; }
  VelkGlassCard *summaryCard() const { return m_summaryCard; }
  QLabel *summarySymbol() const { return m_summarySymbol; }
  QLabel *summaryLabel() const { return m_summaryText; }
  VelkGlassLabelButton *revealButton() const { return m_reveal; }
  QListView *failureList() const { return m_failures; }
  // The design symbol the summary shows now.
  const QString &summarySymbolName() const { return m_summarySymbolName; }

  void applyLanguage();

private:
  void refreshEnabled();
  void refreshOutput();
  void refreshResult();

  CaseFolderHubUIState &m_state;
  QLabel *m_title;
  QLabel *m_formatTitle;
  QComboBox *m_format;
  VelkGlassLabelButton *m_output;
  CaseFolderPathLabel *m_outputPath;
  VelkGlassLabelButton *m_start;
  VelkGlassCard *m_summaryCard;
  QLabel *m_summarySymbol;
  QString m_summarySymbolName;
  QLabel *m_summaryText;
  VelkGlassLabelButton *m_reveal;
  QLabel *m_failuresTitle;
  QStringListModel *m_failureModel;
  QListView *m_failures;
};
