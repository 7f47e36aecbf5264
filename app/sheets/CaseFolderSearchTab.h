// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

class CaseFolderHubUIState;
class CaseFolderResultList;
class CaseFolderSearchHitDelegate;
class CaseFolderSearchHitModel;
class QLabel;
class QLineEdit;
class VelkGlassLabelButton;

// The hub's search tab: the query row, the summary of the last search and its hits as cards.
class CaseFolderSearchTab final : public QWidget {
  Q_OBJECT
public:
  CaseFolderSearchTab(CaseFolderHubUIState &state, QWidget *parent = nullptr);

  QLineEdit *queryField() const { return m_query; }
  VelkGlassLabelButton *searchButton() const { return m_search; }
  QLabel *summaryLabel() const { return m_summaryText; }
  CaseFolderResultList *results() const { return m_results; }

  void applyLanguage();

private:
  void refreshEnabled();
  void refreshResults();

  CaseFolderHubUIState &m_state;
  QLineEdit *m_query;
  VelkGlassLabelButton *m_search;
  QWidget *m_summary;
  QLabel *m_summarySymbol;
  QLabel *m_summaryText;
  CaseFolderSearchHitModel *m_model;
  CaseFolderSearchHitDelegate *m_delegate;
  CaseFolderResultList *m_results;
};
